// game_config.h -- GM_EDIT_GAME_CONFIG: the scenario's name, description, start date, the
// three linked turn limits, climate, sky, ground, first turn by day or night, the starting
// air level and each side's offense flag. Every control writes straight into gScenario.
#pragma once

// Mode table routines of mode 40.
void EnterEditGameConfig();
void DrawEditGameConfig();
void EditGameConfigEscape();   // asks whether to leave the editor

// The steps of the date, turn and air-level buttons on gScenario, each kept inside its
// field's range: the date wraps (day within its month, month 1-12, year 0-127); the turns
// keep 1 <= brilliant <= norm <= total <= 30 with minor = total; the air level 0-100 in
// steps of 5. The page's buttons call these and redraw what changed.
void StepScenarioDay(int delta);
void StepScenarioMonth(int delta);
void StepScenarioYear(int delta);
void StepTotalTurns(int delta);
void StepBrilliantTurns(int delta);
void StepNormTurns(int delta);
void StepAirLevel(int delta);
// Offense flag of side 0/1, and every player's stance from its side's flag.
void SetSideOffense(int side, int offense);
void SyncPlayerStances();
