// dossier.h -- each player's dossier: the commander's name, captures, kills and losses by
// category and the campaign's results.
//
// gDossiers travels in saved games as four raw records. The combat rules count kills and
// losses into it (UpdateDossier), hex capture counts captures, campaign progression adds
// the results; the dossier and high-score screens show it. Main thread only.
#pragma once

#include <cstddef>

#include "game/unit.h"   // MAX_PLAYERS, Unit
#include "platform/types.h"

constexpr int DOSSIER_NAME_SIZE = 50;
constexpr int DOSSIER_CATEGORIES = 8;
constexpr int DOSSIER_RESULTS = 20;
constexpr u8 DOSSIER_RESULT_FREE = 3;   // a result slot not yet used

#pragma pack(push, 1)
struct Dossier {
  char commanderName[DOSSIER_NAME_SIZE];
  u8 reserved1[2];
  u8 nation;                              // high-score entries only
  u8 reserved2[31];
  s32 campaignCaptures;                   // hexes taken in the campaign's earlier scenarios
  s32 scenarioCaptures;                   // hexes taken in the current scenario
  s32 losses[DOSSIER_CATEGORIES];         // own units lost, by category
  s32 kills[DOSSIER_CATEGORIES];          // enemy units destroyed, by category
  s16 resultCounts[4];                    // brilliant victories, victories, minor victories, losses
  u8 results[DOSSIER_RESULTS];            // 0-2 per scenario won in order, DOSSIER_RESULT_FREE unused
  char resultTitles[DOSSIER_RESULTS][DOSSIER_NAME_SIZE];
};
#pragma pack(pop)
static_assert(sizeof(Dossier) == 1184);
static_assert(offsetof(Dossier, nation) == 52);
static_assert(offsetof(Dossier, campaignCaptures) == 84);
static_assert(offsetof(Dossier, losses) == 92);
static_assert(offsetof(Dossier, kills) == 124);
static_assert(offsetof(Dossier, resultCounts) == 156);
static_assert(offsetof(Dossier, results) == 164);
static_assert(offsetof(Dossier, resultTitles) == 184);

extern Dossier gDossiers[MAX_PLAYERS];

// All four records zeroed (a new scenario outside a campaign).
void ClearDossiers();

// The player's commander name: at most 49 characters, so the field keeps its terminator.
// Nothing for a player outside 0-3 or a null name.
void SetDossierLeaderName(int player, const char* name);

// The dossier category 0-7 of an equipment class, -1 for a class counted nowhere.
int GetDossierCategory(int equipClass);

// A unit destroyed: the killer's owner counts a kill and the destroyed unit's owner a loss
// in the destroyed unit's category, and the killer's kill byte rises (not past 255). A
// mission aircraft shot down with a unit aboard counts itself first, then its cargo. Only
// a log line for a missing unit, an owner outside 0-3 or a class without a category.
void UpdateDossier(Unit* killer, const Unit* destroyed);

// kind 0: the player took a hex this scenario; kind 1: a capture undone (not below 0).
void AddCaptureCount(int kind, int player);
// Hexes the player took this scenario; 0 for a player outside 0-3.
int GetScenarioCaptures(int player);
