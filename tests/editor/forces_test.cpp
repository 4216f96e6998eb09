// forces_test.cpp -- the forces and leader pages: strength and level limits, scenario
// names, leaders, and the two pages walked with clicks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/edit_unit_panel.h"
#include "editor/editor_scenario.h"
#include "editor/forces_page.h"
#include "editor/leader_page.h"
#include "editor/unit_edits.h"
#include "game/army.h"
#include "game/leaders.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "platform/headless/harness.h"
#include "platform/window.h"
#include "shell/game_mode.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/fixture_scenario.h"

namespace {

// Adds one player with ample prestige to the editor fixture. Most tests call the editing rules
// directly on bought units; the last one reaches them through the pages.
class ForcesTest : public EditorTest {
 protected:
  void SetUp() override
  {
    // The base must come first: it clears the players and the scenario and sets gInEditor to 0,
    // which would undo the lines below.
    EditorTest::SetUp();
    AddFixturePlayer(0, 1);
    SetFixtureScenarioPlayer(0, 1);
    gPrestige[0] = 5000;
    gScenario.players[0].prestige = 5000;
    gInEditor = 1;
  }
  // Returns the unit's own table entry, not a copy, so edits made later through the pages show
  // through the same pointer.
  Unit* Bought(int equipment)
  {
    const int slot = BuyUnit(0, equipment);
    return GetUnitPtr(0, slot);
  }
};

TEST_F(ForcesTest, StrengthFollowsTheLevelAndTheBudget)
{
  Unit* tank = Bought(EF_TANK);
  ASSERT_NE(tank, nullptr);
  // Level and experience are written together because they go in step, 100 points to a level.
  tank->level = 2;
  tank->experience = 200;
  ASSERT_EQ(tank->maxStrength, 10);
  // At level 2 the limit is 10 + 2, so two steps from 10 reach 12 and the third is refused.
  EXPECT_TRUE(RaiseEditedStrength(tank));
  EXPECT_TRUE(RaiseEditedStrength(tank));
  EXPECT_FALSE(RaiseEditedStrength(tank)) << "no more than 10 + level";
  EXPECT_EQ(int(tank->maxStrength), 12);
  EXPECT_EQ(int(tank->strength), 12);
  // Each level step down cuts the strength back to the new limit.
  EXPECT_TRUE(LowerEditedLevel(tank));
  EXPECT_EQ(int(tank->maxStrength), 11);
  EXPECT_EQ(int(tank->experience), 100);
  EXPECT_TRUE(LowerEditedLevel(tank));
  EXPECT_EQ(int(tank->maxStrength), 10);
  EXPECT_EQ(int(tank->strength), 10);
  // The unit is now at level 0, which has no step down.
  EXPECT_FALSE(LowerEditedLevel(tank));
  // Six steps lead from level 0 to 6. They raise only the limit, not the strength, which is still
  // 10; that is why nine steps down afterwards end at 1.
  for (int i = 0; i < 6; ++i)
    EXPECT_TRUE(RaiseEditedLevel(tank));
  EXPECT_FALSE(RaiseEditedLevel(tank)) << "level 6 at most";
  EXPECT_EQ(int(tank->experience), 600);
  // Down to one, never below.
  for (int i = 0; i < 9; ++i)
    EXPECT_TRUE(LowerEditedStrength(tank));
  EXPECT_FALSE(LowerEditedStrength(tank));
  EXPECT_EQ(int(tank->maxStrength), 1);
  EXPECT_EQ(int(tank->strength), 1);
  // A step above the ordinary strength must be paid for.
  Unit* infantry = Bought(EF_INFANTRY);
  infantry->level = 1;
  // One point short of the price. Level 1 would allow strength 11, so only the budget can refuse
  // the step. The prestige has to be set before SetEditorBudget is called.
  gScenario.players[0].prestige = GetReinforceCost(infantry) - 1;
  SetEditorBudget(0);
  EXPECT_FALSE(RaiseEditedStrength(infantry));
  EXPECT_EQ(int(infantry->maxStrength), 10);
}

TEST_F(ForcesTest, ANewNameIsAScenarioNameOfAtMostTwentyCharacters)
{
  // A name read from a file holds just its own length.
  const std::string names = "dummy\nTank\n";
  // Two lines make entries 0 and 1, so nameId 1 below means "Tank".
  ReadTextImage(TEXT_SCEN_UNITS, reinterpret_cast<const u8*>(names.data()), names.size());
  Unit* tank = Bought(EF_TANK);
  tank->nameId = 1;
  tank->flags |= UF_SCENARIO_NAME;
  EXPECT_TRUE(SetScenarioUnitName(tank, "First Guards Armoured Battalion"));
  EXPECT_EQ(int(tank->nameId), 1) << "its entry is reused";
  // Twenty characters end just before the "d" of "Armoured".
  EXPECT_STREQ(GetUnitName(tank), "First Guards Armoure");
  // A player-given name gives way to a scenario name in an entry of its own.
  Unit* infantry = Bought(EF_INFANTRY);
  infantry->flags |= UF_PLAYER_NAME;
  EXPECT_TRUE(SetScenarioUnitName(infantry, "Rifles"));
  // Masking both flags and comparing for equality checks two things at once: the player mark is
  // gone and the scenario mark is set.
  EXPECT_EQ(infantry->flags & (UF_PLAYER_NAME | UF_SCENARIO_NAME), u32(UF_SCENARIO_NAME));
  // Entries 0 and 1 are taken, so a new entry has to be 2 or higher.
  EXPECT_GE(int(infantry->nameId), 2);
  EXPECT_STREQ(GetUnitName(infantry), "Rifles");
  // An empty name is refused and leaves the old one in place.
  EXPECT_FALSE(SetScenarioUnitName(infantry, ""));
  EXPECT_STREQ(GetUnitName(infantry), "Rifles");
}

TEST_F(ForcesTest, LeadersAreOfferedOnlyWhereTheyFitAndTheRandomOneHasAbilityNine)
{
  Unit* tank = Bought(EF_TANK);
  Unit* fort = Bought(EF_FORT);
  Unit* supply = Bought(EF_SUPPLY);
  Unit* fighter = Bought(EF_FIGHTER);
  EXPECT_TRUE(UnitMayHaveLeader(tank));
  EXPECT_FALSE(UnitMayHaveLeader(fort));
  EXPECT_FALSE(UnitMayHaveLeader(supply));
  EXPECT_FALSE(UnitMayHaveLeader(fighter));

  s32 offers[MAX_LEADER_OFFERS];
  const int count = BuildLeaderOffers(tank, offers);
  // Two offers are there for any unit that gets a list, no leader and the random one; the count is
  // asserted before both are read.
  ASSERT_GE(count, 2);
  EXPECT_EQ(offers[0], 0);
  EXPECT_EQ(offers[1], LEADER_REQUEST_RANDOM);
  for (int i = 2; i < count; ++i)
    EXPECT_TRUE(LeaderAbilityFits(offers[i], tank)) << offers[i];

  ASSERT_TRUE(ChooseUnitLeader(tank, LEADER_REQUEST_RANDOM));
  const Leader* leader = GetUnitLeader(tank);
  ASSERT_NE(leader, nullptr);
  // The random choice gives a real leader at once, with the first ability, while leaderRequest
  // goes on recording that a random one was asked for.
  EXPECT_EQ(int(leader->ability), LEADER_ABILITY_FIRST);
  EXPECT_EQ(int(leader->classPower), int(gLeaderClassPower[CLASS_TANK]));
  EXPECT_EQ(int(tank->leaderRequest), LEADER_REQUEST_RANDOM);
  EXPECT_TRUE(UnitMayHaveLeader(tank)) << "a unit with a leader keeps the page";

  // No leader slot left: nothing changes.
  Unit* second = Bought(EF_TANK);
  for (Leader& l : gLeaders[0])
    l.flags |= LEADER_IN_USE;
  // Besides the in-use flag, each leader slot gets a unit holding it, so none looks free by either
  // sign. Slots from 20 up keep these holders apart from the units bought above.
  for (int slot = 0; slot < MAX_LEADERS; ++slot) {
    Unit* holder = GetUnitPtr(0, 20 + slot);
    *holder = *second;
    // The struct copy brought along the slot of the original, so it is corrected. unit->leader
    // counts from 1, with 0 for none, hence slot + 1.
    holder->slot = s16(20 + slot);
    holder->leader = u8(slot + 1);
  }
  EXPECT_FALSE(UnitMayHaveLeader(second));
  EXPECT_FALSE(ChooseUnitLeader(second, 12));
  // A refused choice must leave no trace, neither a leader nor a recorded request.
  EXPECT_EQ(int(second->leader), 0);
  EXPECT_EQ(int(second->leaderRequest), 0);

  // No leader: the slot goes.
  EXPECT_TRUE(ChooseUnitLeader(tank, 0));
  EXPECT_EQ(int(tank->leader), 0);
  EXPECT_EQ(int(tank->leaderRequest), 0);
}

TEST_F(ForcesTest, TheForcesAndLeaderPagesEditTheSelectedUnit)
{
  StartNewScenario();
  // The units are bought only after the new scenario has started, so that they belong to the one
  // the pages show.
  gPrestige[0] = 5000;
  Unit* tank = Bought(EF_TANK);
  Bought(EF_FIGHTER);   // not listed on the roster
  Unit* infantry = Bought(EF_INFANTRY);
  // Level 1 lifts the limit to 11, which leaves room for the single strength step clicked below.
  tank->level = 1;
  Click(768, 560);   // settings: continue
  Click(645, 492);   // players: continue
  ASSERT_EQ(gGameMode, GM_EDIT_PLAYER);
  Click(774, 394);   // forces
  ASSERT_EQ(gGameMode, GM_EDIT_FORCES);
  // Three units were bought but two are listed, as the fighter is left out.
  ASSERT_EQ(gEditRosterCount, 2);
  EXPECT_EQ(GetEditRosterSlot(0), tank->slot) << "tanks first";
  EXPECT_EQ(GetEditRosterSlot(1), infantry->slot);

  // The strength, level, name and leader buttons act on the selected card, so this click has to
  // come first.
  Click(378, 92);    // card 0
  ASSERT_EQ(GetEditRosterUnit(), tank);
  Click(480, 512);   // strength up
  EXPECT_EQ(int(tank->maxStrength), 11);
  // The panel draws from a separate copy of the unit, which each edit has to refresh.
  EXPECT_EQ(int(gEditPreviewUnit.maxStrength), 11) << "the panel's copy follows";
  Click(533, 512);   // level up
  EXPECT_EQ(int(tank->level), 2);

  // The text and Enter are queued before the click because the click opens the name entry, which
  // reads its input before Click returns.
  plat::headless::PushText("Lions");
  plat::headless::PushKey(plat::KEY_RETURN);
  Click(250, 521);   // the name
  EXPECT_STREQ(GetUnitName(tank), "Lions");
  EXPECT_TRUE(tank->flags & UF_SCENARIO_NAME);

  Click(422, 521);   // the leader page
  ASSERT_EQ(gGameMode, GM_EDIT_LEADERS);
  EXPECT_EQ(gAbilitySel, 0);
  // The rows follow the order of the leader offers: row 0 is no leader, row 1 the random one.
  Click(444, 115);   // row 1: a random leader
  EXPECT_EQ(int(tank->leaderRequest), LEADER_REQUEST_RANDOM);
  EXPECT_NE(GetUnitLeader(tank), nullptr);
  Click(566, 521);   // back: the roster keeps its selection
  ASSERT_EQ(gGameMode, GM_EDIT_FORCES);
  EXPECT_EQ(GetEditRosterUnit(), tank);
  RightClick(300, 300);
  EXPECT_EQ(gGameMode, GM_EDIT_PLAYER);
}

}  // namespace
