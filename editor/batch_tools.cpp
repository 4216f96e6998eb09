// batch_tools.cpp -- the two batch fix-ups over the scenario folder and the unit report.
#include "editor/batch_tools.h"

#include <cstdio>
#include <cstring>

#include "game/equipment.h"
#include "game/game_files.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/turn.h"
#include "game/unit.h"
#include "platform/debug_log.h"
#include "shell/yes_no_box.h"

namespace {

// Applies one change to each scenario file of the scenario folder, and separately writes a text
// listing of the units in memory. RunBatch owns the loop: it loads a file into the game's global
// tables, calls a step that takes no arguments and edits those tables, then saves to the same
// path. A step therefore relies on the load just before it and hands nothing back.
constexpr int NATION_CHINA = 3, NATION_NORTH_KOREA = 5, NATION_MONGOLIA = 15;
constexpr const char* kBatchQuestion = "Change every scenario file in SCENZR? The scenario being edited closes unsaved.";

FileListEntry gBatchFiles[MAX_SCENARIO_LIST];

using BatchStep = void (*)();

// Loads each scenario file, changes it and saves it back in place; files that do not load
// are skipped. The number saved, or -1 when the user said No.
int RunBatch(BatchStep step)
{
  if (!AskYesNo(kBatchQuestion, 1))
    return -1;
  gScenarioCount = 0;
  const int count = ListFiles(gBatchFiles, MAX_SCENARIO_LIST, gScenDir, "*.scn", false);
  if (count == 0) {
    DebugPrint("ERROR : No *.scn files in current directory!\n");
    return 0;
  }
  int saved = 0;
  for (int k = 0; k < count; ++k) {
    char path[GAME_PATH_SIZE];
    // snprintf returns the length the whole path needs, so a result of at least the buffer size
    // means it was cut; that file is skipped before LoadScenario sees a wrong name.
    if (std::snprintf(path, sizeof path, "%s%s", gScenDir, gBatchFiles[k].name) >= int(sizeof path)
        || !LoadScenario(path, false, false))
      continue;
    step();
    // A failed save is not counted and the loop goes on, so the result can be lower than the
    // number of files listed.
    saved += SaveScenario(path, false) ? 1 : 0;
  }
  FreeFileList(gBatchFiles, count);
  return saved;
}

void FixInfantryOfScenario()
{
  for (int p = 0; p < MAX_PLAYERS; ++p)
    for (int slot = 0; slot < MAX_UNITS; ++slot) {
      Unit* unit = GetUnitPtr(p, slot);
      const int nation = unit->nation;
      if (nation != NATION_CHINA && nation != NATION_MONGOLIA && nation != NATION_NORTH_KOREA)
        continue;
      // Only a current strength of exactly 10 qualifies; a unit at 9 keeps its maximum.
      if (GetUnitEquipmentOrNone(unit).equipClass == CLASS_INFANTRY && unit->strength == 10)
        unit->maxStrength = 10;
    }
}

void ResetEntrenchmentsOfScenario()
{
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!gPlayerTable[p].inGame)
      continue;
    for (int slot = 0; slot < MAX_UNITS; ++slot) {
      Unit* unit = GetUnitPtr(p, slot);
      if (unit->status != US_ON_MAP)
        continue;
      unit->entrenchment = 0;
      unit->entrenchPoints = 0;
      UpdateEntrenchment(unit);
    }
  }
}

bool WriteLine(int file, const char* line) { return WriteGameFile(file, line, std::strlen(line)); }

}  // namespace

int FixInfantryStrength() { return RunBatch(FixInfantryOfScenario); }

int ResetEntrenchments() { return RunBatch(ResetEntrenchmentsOfScenario); }

bool WriteUnitReport()
{
  char path[GAME_PATH_SIZE];
  if (!MakeExePath("report.txt", path))
    return false;
  const int file = CreateGameFile(path);
  if (file < 0)
    return false;
  static const char kRule[] = "====================================================\n";
  char line[200];
  bool ok = true;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    std::snprintf(line, sizeof line, "PLAYER %d\n", p);
    // Once a write fails, ok stays false and && skips the later writes, though the loop still runs
    // out.
    ok = ok && WriteLine(file, kRule) && WriteLine(file, line) && WriteLine(file, kRule);
    std::snprintf(line, sizeof line, "%-30s%-30s%-5s%-5s%-10s\n", "UNIT NAME", "EQUIPMENT NAME", "X", "Y", "STRENGTH");
    ok = ok && WriteLine(file, line);
    for (int slot = 0; slot < MAX_UNITS; ++slot) {
      const Unit* unit = GetUnitPtr(p, slot);
      if (unit->status == US_FREE)
        continue;
      // The widths add up to 80 characters before the newline; a longer name pushes its row's
      // columns right.
      std::snprintf(line, sizeof line, "%-30s%-30s%-5d%-5d%-10d\n", GetUnitName(unit), GetEquipmentName(unit),
                    int(unit->x), int(unit->y), int(unit->strength));
      ok = ok && WriteLine(file, line);
    }
    ok = ok && WriteLine(file, "\n\n");
  }
  // CommitGameFile stands left of && so that it runs even after a failed write.
  return CommitGameFile(file) && ok;
}
