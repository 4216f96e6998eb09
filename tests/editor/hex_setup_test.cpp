// The developer pages of a scenario's players: the hex set-up page's click modes, the
// per-turn prestige page and the unit attribute page, and the ways between them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "editor/hex_setup.h"
#include "editor/main_edit.h"
#include "editor/prestige_page.h"
#include "editor/unit_attributes.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/unit.h"
#include "platform/headless/harness.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/fixture_scenario.h"

namespace headless = plat::headless;

namespace {

struct IdleFailure : std::runtime_error {
  IdleFailure() : std::runtime_error("an entry waited for input that never came") {}
};

class HexSetupTest : public EditorTest {
 protected:
  void SetUp() override
  {
    EditorTest::SetUp();
    headless::SetIdleLimit(20000);
    headless::SetIdleFailHook([] { throw IdleFailure(); });
    AddFixturePlayer(0, 1);
    AddFixturePlayer(1, 0);
    SetFixtureScenarioPlayer(0, 1);
    SetFixtureScenarioPlayer(1, 3);
    ASSERT_TRUE(LoadMap("plain", true));
    gHexSetupPlayer = 0;
    gInEditor = 1;
    gGameMode = GM_EDIT_PLAYER;
    ASSERT_TRUE(OpenMainEditMode());
    Click(774, 42 + 30 * MAINED_HEX_SETUP);
    ASSERT_EQ(gGameMode, GM_EDIT_HEX_SETUP);
  }
  void TearDown() override
  {
    headless::SetIdleFailHook(nullptr);
    EditorTest::TearDown();
  }
  static void Press(const Hotspot* h)
  {
    ASSERT_NE(h, nullptr);
    Click((h->left + h->right) / 2, (h->top + h->bottom) / 2);
  }
  static void ChooseMode(int mode) { Press(GetHexSetupButton(HEXSETUP_MODE_FIRST + mode - 1)); }
  static u32 Bits(int x, int y) { return ScenarioCellPtr(x, y)->bits; }
};

TEST_F(HexSetupTest, ClickModesClaimToggleAndClearHexes)
{
  EXPECT_EQ(gHexSetupMode, HEX_SETUP_OWNER);   // on entry
  // Ownership: a neutral hex is claimed with the player's nation and side; clicked again it
  // is nobody's.
  HexSetupClickAt(3, 3);
  EXPECT_EQ(GetHexOwner(ScenarioCellPtr(3, 3)), 0);
  EXPECT_EQ(Bits(3, 3) & HEX_NATION_MASK, 1u);
  EXPECT_EQ(Bits(3, 3) & (HEX_SIDE | HEX_START_SIDE), HEX_SIDE | HEX_START_SIDE);
  HexSetupClickAt(3, 3);
  EXPECT_EQ(GetHexOwner(ScenarioCellPtr(3, 3)), -1);
  EXPECT_EQ(Bits(3, 3) & HEX_NATION_MASK, 0u);

  // Victory: another player's hex is cleared instead of taken; a neutral one is taken.
  SetFixtureHexOwner(5, 5, 1);
  ScenarioCellPtr(5, 5)->bits |= HEX_SUPPLY | 3;
  ChooseMode(HEX_SETUP_VICTORY);
  HexSetupClickAt(5, 5);
  EXPECT_EQ(GetHexOwner(ScenarioCellPtr(5, 5)), -1);
  EXPECT_EQ(Bits(5, 5) & (HEX_SUPPLY | HEX_VICTORY | HEX_NATION_MASK), 0u);
  HexSetupClickAt(6, 6);
  EXPECT_EQ(GetHexOwner(ScenarioCellPtr(6, 6)), 0);
  EXPECT_NE(Bits(6, 6) & HEX_VICTORY, 0u);

  // Deployment: an owned hex of the own side toggles, a neutral hex is set, the other
  // side's hex is cleared.
  ChooseMode(HEX_SETUP_DEPLOY);
  HexSetupClickAt(6, 6);
  EXPECT_EQ(GetHexDeployPlayer(ScenarioCellPtr(6, 6)), 0);
  HexSetupClickAt(6, 6);
  EXPECT_EQ(GetHexDeployPlayer(ScenarioCellPtr(6, 6)), -1);
  HexSetupClickAt(7, 2);
  EXPECT_EQ(GetHexDeployPlayer(ScenarioCellPtr(7, 2)), 0);
  SetFixtureHexOwner(8, 2, 1);
  HexSetupClickAt(8, 2);
  EXPECT_EQ(GetHexOwner(ScenarioCellPtr(8, 2)), -1);
  EXPECT_EQ(GetHexDeployPlayer(ScenarioCellPtr(8, 2)), -1);

  // The other player, for whom the supply click claims with its own nation.
  Press(GetHexSetupButton(HEXSETUP_NEXT_PLAYER));
  EXPECT_EQ(int(gHexSetupPlayer), 1);
  ChooseMode(HEX_SETUP_SUPPLY);
  HexSetupClickAt(9, 3);
  EXPECT_EQ(GetHexOwner(ScenarioCellPtr(9, 3)), 1);
  EXPECT_EQ(Bits(9, 3) & (HEX_SUPPLY | HEX_NATION_MASK | HEX_SIDE), HEX_SUPPLY | 3u);
}

TEST_F(HexSetupTest, PrestigePerTurnStaysWithinItsRangeAndSetAllFillsEveryTurn)
{
  gCurrentPlayer = 1;
  Press(GetHexSetupButton(HEXSETUP_PRESTIGE));
  ASSERT_EQ(gGameMode, GM_EDIT_PRESTIGE_BUCKETS);
  ScenarioPlayer& player = gScenario.players[1];
  player.turnPrestige[4] = 9985;
  player.turnPrestige[5] = 5;
  Press(GetPrestigePageButton(PRESTIGE_UP_FIRST + 4));
  Press(GetPrestigePageButton(PRESTIGE_UP_FIRST + 4));
  Press(GetPrestigePageButton(PRESTIGE_DOWN_FIRST + 5));
  EXPECT_EQ(int(player.turnPrestige[4]), 9990);
  EXPECT_EQ(int(player.turnPrestige[5]), 0);
  Press(GetPrestigePageButton(PRESTIGE_SET_ALL_DOWN));   // stays 0
  Press(GetPrestigePageButton(PRESTIGE_SET_ALL_UP));
  Press(GetPrestigePageButton(PRESTIGE_SET_ALL_UP));
  for (int turn = 0; turn < SCEN_PRESTIGE_TURNS; ++turn)
    ASSERT_EQ(int(player.turnPrestige[turn]), 20) << turn;
  EXPECT_EQ(int(gScenario.players[0].turnPrestige[0]), 0);   // another player's are apart
  Press(GetPrestigePageButton(PRESTIGE_BACK));
  EXPECT_EQ(gGameMode, GM_EDIT_HEX_SETUP);
}

TEST_F(HexSetupTest, UnitAttributesWrapTheirValuesAndDefaultsReachEveryUnit)
{
  Unit* first = PlaceFixtureUnit(0, EF_TANK, 2, 2);
  Unit* second = PlaceFixtureUnit(0, EF_TANK, 3, 2);
  first->level = 5;
  first->strength = first->maxStrength = 1;
  Press(GetHexSetupButton(HEXSETUP_ATTRIBUTES));
  ASSERT_EQ(gGameMode, GM_EDIT_UNIT_ATTRIBUTES);
  // Row 0 is the first unit: level past 5 goes to 1, with its experience; strength below 1
  // goes to 10, the maximum with it.
  Press(GetAttributePageButton(ATTR_LEVEL_UP_FIRST));
  Press(GetAttributePageButton(ATTR_STRENGTH_DOWN_FIRST));
  EXPECT_EQ(int(first->level), 1);
  EXPECT_EQ(int(first->experience), 100);
  EXPECT_EQ(int(first->strength), 10);
  EXPECT_EQ(int(first->maxStrength), 10);
  EXPECT_EQ(int(second->level), 0);
  // The defaults: level below 0 goes to 5, strength past 10 to 1, and every unit follows.
  gScenario.players[0].defaultStrength = 10;
  Press(GetAttributePageButton(ATTR_DEFAULT_LEVEL_DOWN));
  Press(GetAttributePageButton(ATTR_DEFAULT_STRENGTH_UP));
  EXPECT_EQ(int(gScenario.players[0].defaultLevel), 5);
  EXPECT_EQ(int(gScenario.players[0].defaultStrength), 1);
  for (const Unit* unit : {first, second}) {
    EXPECT_EQ(int(unit->level), 5);
    EXPECT_EQ(int(unit->experience), 500);
    EXPECT_EQ(int(unit->strength), 1);
  }
  // A name typed into row 1.
  headless::PushText("Lancers");
  headless::PushKey(plat::KEY_RETURN);
  Press(GetAttributePageButton(ATTR_NAME_FIRST + 1));
  EXPECT_STREQ(GetUnitName(second), "Lancers");
  EXPECT_TRUE(second->flags & UF_SCENARIO_NAME);
  Press(GetAttributePageButton(ATTR_BACK));
  EXPECT_EQ(gGameMode, GM_EDIT_HEX_SETUP);
  Press(GetHexSetupButton(HEXSETUP_BACK));
  EXPECT_EQ(gGameMode, GM_EDIT_SCENARIO_LIST);
}

}  // namespace
