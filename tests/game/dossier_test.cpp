// dossier_test.cpp -- kills, losses and captures counted into the dossiers by the rules,
// and the dossiers through a saved game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "game/air_missions.h"
#include "game/combat.h"
#include "game/dossier.h"
#include "game/game_files.h"
#include "game/hex_capture.h"
#include "game/map.h"
#include "game/player.h"
#include "game/save_game.h"
#include "game/scenario.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "shell/map_objects.h"
#include "tests/support/combat_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// Drives the dossier counters and reads the results back from gDossiers, from the kill counts in
// the units and from the captured log. The dossiers, gMissionCargo and the log capture are global,
// so they are reset before and after each test. Four tests call the counters directly; the last
// one reaches them through an attack and a hex capture, then sends them through a save file.
class DossierTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    SetUpCombatFixture(10, 10);
    ClearDossiers();
    gMissionCargo = nullptr;
    StartLogCapture();
  }
  void TearDown() override
  {
    StopLogCapture();
    gMissionCargo = nullptr;
    ClearDossiers();
  }
};

struct CategoryCase {
  int equipClass;
  int category;   // -1: counted nowhere
};

TEST_F(DossierTest, EachClassCountsInItsCategoryForBothSides)
{
  const CategoryCase cases[] = {
      {CLASS_AIR_DEFENSE, 0}, {CLASS_ANTITANK, 1}, {CLASS_ARTILLERY, 2}, {CLASS_INFANTRY, 3},
      {CLASS_RECON, 4},       {CLASS_TANK, 5},     {CLASS_FIGHTER, 6},   {CLASS_HELICOPTER, 6},
      {CLASS_TAC_BOMBER, 7},  {CLASS_TRUCK, -1},   {CLASS_FORT, -1},
  };
  Unit* killer = PlaceCombatUnit(0, CF_TANK, 2, 2);
  Unit* victim = PlaceCombatUnit(1, CF_INFANTRY, 3, 3);
  for (const CategoryCase& c : cases) {
    ClearDossiers();
    // Without this, the error logged for the truck would still be found when the fort is checked.
    ClearLogCapture();
    // The unit keeps its own kill counts beside the dossiers. Fighter and helicopter share
    // category 6, so without the reset the second of them would read 2.
    std::fill(std::begin(killer->kills), std::end(killer->kills), 0);
    // The class is changed in the victim's equipment type, which lets one placed unit stand for
    // all the classes.
    gEquipment[CF_INFANTRY].equipClass = u8(c.equipClass);
    UpdateDossier(killer, victim);
    for (int k = 0; k < DOSSIER_CATEGORIES; ++k) {
      // All categories are compared, so a kill that is also counted in a second place fails too.
      const int want = k == c.category ? 1 : 0;
      EXPECT_EQ(gDossiers[0].kills[k], want) << c.equipClass << " category " << k;
      EXPECT_EQ(gDossiers[1].losses[k], want) << c.equipClass << " category " << k;
      EXPECT_EQ(int(killer->kills[k]), want) << c.equipClass << " category " << k;
    }
    EXPECT_EQ(LogContains("dossier error 3"), c.category < 0) << c.equipClass;
  }
}

TEST_F(DossierTest, KillBytesStopAt255AndBadUnitsCountNothing)
{
  Unit* killer = PlaceCombatUnit(0, CF_TANK, 2, 2);
  Unit* victim = PlaceCombatUnit(1, CF_TANK, 3, 3);
  killer->kills[5] = 255;
  UpdateDossier(killer, victim);
  // One more kill would wrap a byte from 255 to 0. The dossier's own count is separate and still
  // goes up.
  EXPECT_EQ(int(killer->kills[5]), 255);
  EXPECT_EQ(gDossiers[0].kills[5], 1);
  // Owner 4 has no dossier: nothing is written past the four.
  victim->owner = 4;
  UpdateDossier(killer, victim);
  EXPECT_TRUE(LogContains("dossier error 2"));
  UpdateDossier(nullptr, victim);
  EXPECT_TRUE(LogContains("dossier error 1"));
  // Still 1: with a bad victim or killer the whole call counts nothing, even for a side whose
  // dossier is valid.
  EXPECT_EQ(gDossiers[0].kills[5], 1);
}

TEST_F(DossierTest, AircraftShotDownWithItsCargoCountsBoth)
{
  FixtureEquipment bomber;
  bomber.equipClass = CLASS_TAC_BOMBER;
  bomber.medium = MEDIUM_AIR;
  DefineFixtureEquipment(8, bomber);
  Unit* gun = PlaceCombatUnit(0, CF_AIR_DEFENSE, 2, 2);
  Unit* aircraft = PlaceCombatUnit(1, 8, 3, 3);
  Unit* cargo = PlaceCombatUnit(1, CF_INFANTRY, 0, 0);
  // The cargo is off the map, so UpdateDossier has to find it through gMissionCargo.
  cargo->status = US_RESERVE;
  for (int mission : {MISSION_TRANSPORT, MISSION_DROP, MISSION_STRIKE}) {
    ClearDossiers();
    aircraft->airMissionType = u8(mission);
    gMissionCargo = cargo;
    UpdateDossier(gun, aircraft);
    // gMissionCargo is set for the strike as well, so it is the mission type that decides whether
    // the cargo counts. The bomber falls in category 7 and the infantry in 3, which keeps the two
    // kills apart.
    const bool carried = mission != MISSION_STRIKE;
    EXPECT_EQ(gDossiers[0].kills[7], 1) << mission;
    EXPECT_EQ(gDossiers[1].losses[7], 1) << mission;
    EXPECT_EQ(gDossiers[0].kills[3], carried ? 1 : 0) << mission;
    EXPECT_EQ(gDossiers[1].losses[3], carried ? 1 : 0) << mission;
  }
  // An aircraft on a carrying mission with nothing aboard counts once.
  ClearDossiers();
  aircraft->airMissionType = MISSION_DROP;
  gMissionCargo = nullptr;
  UpdateDossier(gun, aircraft);
  EXPECT_EQ(gDossiers[0].kills[7], 1);
  EXPECT_EQ(gDossiers[0].kills[3], 0);
}

TEST_F(DossierTest, CapturesCountUpAndBackButNeverBelowZero)
{
  AddCaptureCount(0, 2);
  AddCaptureCount(0, 2);
  AddCaptureCount(1, 2);
  AddCaptureCount(7, 2);    // no such kind
  AddCaptureCount(0, 4);    // no such player
  // Kind 0 counts up and kind 1 counts down: 2 - 1 = 1. The calls with a bad kind or player change
  // nothing.
  EXPECT_EQ(GetScenarioCaptures(2), 1);
  // The first of these brings the count from 1 to 0, and the second must leave it there.
  AddCaptureCount(1, 2);
  AddCaptureCount(1, 2);
  EXPECT_EQ(GetScenarioCaptures(2), 0);
  EXPECT_EQ(GetScenarioCaptures(-1), 0);
}

// A real combat and a real capture reach the dossiers, which a saved game carries back.
TEST_F(DossierTest, KillAndCaptureInPlaySurviveASaveAndLoad)
{
  TempFolder folder;
  // The empty files bring the two folders into being; the map and the saved game are written into
  // them below.
  folder.Put("SAVE/keep", std::string());
  folder.Put("SCENZR/keep", std::string());
  plat::SetProgramFolder(folder.Path().c_str());
  ASSERT_TRUE(InitGamePaths());
  // The name has to match the map file written next.
  std::snprintf(gScenario.mapName, sizeof gScenario.mapName, "plain");
  ASSERT_TRUE(WriteMapFile(folder.Join("SCENZR/plain.map").c_str()));
  SetFixtureScenarioPlayer(0, 3);
  SetFixtureScenarioPlayer(1, 8);
  gScenario.totalTurns = 10;
  SetDossierLeaderName(0, "Mara Telling");

  Unit* tank = PlaceCombatUnit(0, CF_TANK, 4, 4);
  Unit* infantry = PlaceCombatUnit(1, CF_INFANTRY, 4, 5);
  infantry->strength = 1;   // overrun: decided without dice
  ASSERT_TRUE(PerformAttack(tank, infantry, 1, false, false, false, true, false));
  ASSERT_EQ(infantry->status, US_FREE);
  // The hex must belong to the other side for the infantry to have something to capture.
  SetFixtureHexOwner(6, 6, 1);
  Unit* taker = PlaceCombatUnit(0, CF_INFANTRY, 6, 6);
  ASSERT_TRUE(CaptureHex(taker, false));
  EXPECT_EQ(gDossiers[0].kills[3], 1);
  EXPECT_EQ(gDossiers[1].losses[3], 1);
  EXPECT_EQ(int(tank->kills[3]), 1);
  EXPECT_EQ(GetScenarioCaptures(0), 1);

  const std::string path = folder.Join("SAVE/dossier.sav");
  ASSERT_TRUE(SaveGameToFile(path.c_str(), false, false));
  // Cleared between saving and loading, so the dossier values checked below can come from nowhere
  // but the file.
  ClearDossiers();
  ASSERT_TRUE(LoadGameFromFile(path.c_str(), false));
  EXPECT_STREQ(gDossiers[0].commanderName, "Mara Telling");
  EXPECT_EQ(gDossiers[0].kills[3], 1);
  EXPECT_EQ(gDossiers[1].losses[3], 1);
  EXPECT_EQ(GetScenarioCaptures(0), 1);
  EXPECT_EQ(int(GetUnitPtr(0, tank->slot)->kills[3]), 1);
  // The program folder is a global setting, so it is reset while the temporary folder still
  // exists.
  plat::SetProgramFolder(nullptr);
  ClearMapObjects();
}

}  // namespace
