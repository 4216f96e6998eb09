// hex_tools_test.cpp -- the player editor's hex tools on the scenario's cells, and the page's
// map clicks that apply them.
#include <gtest/gtest.h>

#include "editor/hex_tools.h"
#include "editor/player_editor.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/unit.h"
#include "shell/game_mode.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/fixture_scenario.h"

namespace {

// Western hexes carry both bits, the current side and the side at the start; on eastern hexes both
// are 0.
constexpr u32 WEST = HEX_SIDE | HEX_START_SIDE;
// The trigger bits are ordered by side number: side 0, the eastern, has the base bit and side 1
// the next one.
constexpr u32 TRIGGER_WEST = HEX_TRIGGER_SIDE0 << 1;
constexpr u32 REACTION_EAST = HEX_REACTION_SIDE0;

// Player 0 is western with nation 1 (and 6 in its second slot), player 1 eastern with 3.
u32 Owned(int player, int nation)
{
  // The owner field holds the player number plus one, so that 0 can mean a neutral hex. Owned(1,
  // 3) is thus 2 in the owner field and 3 in the nation bits, without side bits.
  return (u32(player + 1) << HEX_OWNER_SHIFT) | u32(nation) | (player == 0 ? WEST : 0);
}

class HexToolTest : public EditorTest {
 protected:
  void SetUp() override
  {
    EditorTest::SetUp();
    StartNewScenario();
    // Gives player 0 a second nation, so that a hex can change nation without changing its player.
    gScenario.players[0].nations[1] = 6;
  }
};

// Each row writes a hex's bits, applies one tool once and compares the whole word, so a mark left
// behind or lost by mistake fails as well as a wrong owner.
TEST_F(HexToolTest, EachToolClaimsMarksOrReleasesAsItsRulesSay)
{
  // Three kinds of terrain, because the rules differ: neutral water is refused, and a city keeps
  // its owner where a clear hex would be released.
  constexpr int CLEAR_X = 5, CLEAR_Y = 5, CITY_X = 3, CITY_Y = 3, OCEAN_X = 4, OCEAN_Y = 4;
  struct Case {
    const char* what;
    int tool, player, nation, x, y;
    u32 before, after;
    // The tool's return value. False does not mean that nothing changed: claiming a neutral hex or
    // adding a trigger also returns false. True comes when something already on the hex is
    // replaced or removed.
    bool rebuild;
  };
  // Taking a mark off releases the hex unless a city or another mark holds it. A released hex
  // loses owner, nation, trigger and reaction bits but keeps its side bits, so a western hex ends
  // as WEST and an eastern one as 0.
  const Case cases[] = {
      {"victory: neutral water is refused", HEX_TOOL_VICTORY, 0, 1, OCEAN_X, OCEAN_Y, 0, 0, false},
      {"victory: neutral clear is claimed", HEX_TOOL_VICTORY, 0, 1, CLEAR_X, CLEAR_Y, 0, Owned(0, 1) | HEX_VICTORY, false},
      {"victory: another player's supply hex is taken", HEX_TOOL_VICTORY, 0, 1, CLEAR_X, CLEAR_Y,
       Owned(1, 3) | HEX_SUPPLY, Owned(0, 1) | HEX_VICTORY, true},
      {"victory: an own hex takes the chosen nation", HEX_TOOL_VICTORY, 0, 6, CLEAR_X, CLEAR_Y, Owned(0, 1),
       Owned(0, 6) | HEX_VICTORY, true},
      {"victory: off an own clear hex, neutral again", HEX_TOOL_VICTORY, 0, 1, CLEAR_X, CLEAR_Y,
       Owned(0, 1) | HEX_VICTORY | TRIGGER_WEST | REACTION_EAST, WEST, true},
      {"victory: off an own city, still owned", HEX_TOOL_VICTORY, 0, 1, CITY_X, CITY_Y, Owned(0, 1) | HEX_VICTORY,
       Owned(0, 1), true},
      {"victory: off a supply hex, still owned", HEX_TOOL_VICTORY, 0, 1, CLEAR_X, CLEAR_Y,
       Owned(0, 1) | HEX_VICTORY | HEX_SUPPLY, Owned(0, 1) | HEX_SUPPLY, true},
      {"owner: neutral clear is not claimed", HEX_TOOL_OWNER, 0, 1, CLEAR_X, CLEAR_Y, 0, 0, false},
      {"owner: a neutral city is", HEX_TOOL_OWNER, 1, 3, CITY_X, CITY_Y, 0, Owned(1, 3), false},
      {"owner: another player's victory hex keeps its mark", HEX_TOOL_OWNER, 1, 3, CLEAR_X, CLEAR_Y,
       Owned(0, 1) | HEX_VICTORY, Owned(1, 3) | HEX_VICTORY, true},
      {"owner: another nation of the player", HEX_TOOL_OWNER, 0, 6, CLEAR_X, CLEAR_Y, Owned(0, 1), Owned(0, 6), true},
      {"owner: the own nation's plain hex is released", HEX_TOOL_OWNER, 0, 1, CLEAR_X, CLEAR_Y, Owned(0, 1), WEST, true},
      {"owner: the own nation's supply hex stays", HEX_TOOL_OWNER, 0, 1, CLEAR_X, CLEAR_Y, Owned(0, 1) | HEX_SUPPLY,
       Owned(0, 1) | HEX_SUPPLY, false},
      {"supply: neutral water is refused", HEX_TOOL_SUPPLY, 1, 3, OCEAN_X, OCEAN_Y, 0, 0, false},
      {"supply: another player's victory hex is taken", HEX_TOOL_SUPPLY, 1, 3, CLEAR_X, CLEAR_Y,
       Owned(0, 1) | HEX_VICTORY, Owned(1, 3) | HEX_SUPPLY, true},
      {"supply: off a victory hex, still owned", HEX_TOOL_SUPPLY, 1, 3, CLEAR_X, CLEAR_Y,
       Owned(1, 3) | HEX_SUPPLY | HEX_VICTORY, Owned(1, 3) | HEX_VICTORY, true},
      {"supply: off a clear hex, neutral", HEX_TOOL_SUPPLY, 1, 3, CLEAR_X, CLEAR_Y, Owned(1, 3) | HEX_SUPPLY, 0, true},
      {"trigger: not on a neutral hex", HEX_TOOL_TRIGGER, 0, 1, CLEAR_X, CLEAR_Y, 0, 0, false},
      {"trigger: the player's side's bit on an owned hex", HEX_TOOL_TRIGGER, 0, 1, CLEAR_X, CLEAR_Y, Owned(1, 3),
       Owned(1, 3) | TRIGGER_WEST, false},
      {"trigger: cleared again", HEX_TOOL_TRIGGER, 0, 1, CLEAR_X, CLEAR_Y, Owned(1, 3) | TRIGGER_WEST, Owned(1, 3), true},
      {"no tool", HEX_TOOL_NONE, 0, 1, CLEAR_X, CLEAR_Y, 0, 0, false},
  };
  for (const Case& c : cases) {
    // Overwrites the whole word, since many rows use the same clear hex and must not see the
    // result of the row before.
    gScenario.hexes[c.y][c.x].bits = c.before;
    EXPECT_EQ(ApplyHexToolAt(c.tool, c.x, c.y, c.player, c.nation), c.rebuild) << c.what;
    EXPECT_EQ(u32(gScenario.hexes[c.y][c.x].bits), c.after) << c.what;
  }
}

TEST_F(HexToolTest, TheOuterFrameIsNeverChanged)
{
  const int w = gMapWidth, h = gMapHeight;
  // The frame is one hex wide at the left, top and right but two rows deep at the bottom, so h - 2
  // belongs to it while w - 2 does not.
  for (const auto& [x, y] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{w - 1, 5}, std::pair{5, h - 2}, std::pair{5, h - 1}})
    for (int tool = HEX_TOOL_VICTORY; tool <= HEX_TOOL_TRIGGER; ++tool) {
      // The other player's hex is used because a neutral one could be refused by the ordinary tool
      // rules, and the test would then pass without any frame check.
      gScenario.hexes[y][x].bits = Owned(1, 3);
      EXPECT_FALSE(ApplyHexToolAt(tool, x, y, 0, 1));
      EXPECT_EQ(u32(gScenario.hexes[y][x].bits), Owned(1, 3)) << x << "," << y << " tool " << tool;
    }
  // These two are the opposite corners of the editable area, just inside the frame.
  EXPECT_FALSE(IsHexInEditFrame(1, 1));
  EXPECT_FALSE(IsHexInEditFrame(w - 2, h - 3));
}

TEST_F(HexToolTest, EntrenchmentRaisesGroundUnitsAndWrapsPastFive)
{
  Unit* tank = PlaceFixtureUnit(1, EF_TANK, 6, 6);
  Unit* fighter = PlaceFixtureUnit(1, EF_FIGHTER, 7, 6);
  ASSERT_TRUE(tank != nullptr && fighter != nullptr);
  // The tool gets coordinates and no unit, so the occupancy has to include the two units just
  // placed.
  RebuildOccupancy();
  struct Case {
    Unit* unit;
    int before, after;
  };
  // The tank goes from 2 to 3 and from 5 back to 0; the fighter, an air unit, keeps its 2.
  for (const Case& c : {Case{tank, 2, 3}, Case{tank, 5, 0}, Case{fighter, 2, 2}}) {
    c.unit->entrenchment = u8(c.before);
    // Applied for player 0 to units of player 1: the tool does not ask whose unit it is.
    ApplyHexToolAt(HEX_TOOL_ENTRENCH, c.unit->x, c.unit->y, 0, 1);
    EXPECT_EQ(int(c.unit->entrenchment), c.after) << GetOwnEquipmentClass(c.unit);
  }
}

TEST_F(HexToolTest, AMapClickAppliesTheChosenToolForTheEditedPlayer)
{
  // A new scenario opens on the settings page, so two pages have to be passed before the player
  // editor takes map clicks.
  Click(768, 560);   // settings: continue
  Click(645, 492);   // players: continue
  ASSERT_EQ(gGameMode, GM_EDIT_PLAYER);
  ASSERT_EQ(gCurrentPlayer, 0);
  Click(774, 105);   // the victory tool
  EXPECT_EQ(gHexTool, HEX_TOOL_VICTORY);
  int sx = 0, sy = 0;
  HexOnScreen(5, 6, &sx, &sy);
  Click(sx, sy);
  // The cells are indexed row first: the hex at x 5, y 6 is hexes[6][5].
  EXPECT_EQ(u32(gScenario.hexes[6][5].bits), Owned(0, 1) | HEX_VICTORY);
  // The tool again: none; a click then changes nothing.
  Click(774, 105);
  EXPECT_EQ(gHexTool, HEX_TOOL_NONE);
  HexOnScreen(6, 6, &sx, &sy);
  Click(sx, sy);
  EXPECT_EQ(u32(gScenario.hexes[6][6].bits), 0u);
  // The second nation slot claims for nation 6.
  Click(770, 78);    // next nation slot
  EXPECT_EQ(gNationSlot, 1);
  Click(774, 141);   // the supply tool
  // Still the screen position of hex (6, 6), which the click without a tool left neutral.
  Click(sx, sy);
  EXPECT_EQ(u32(gScenario.hexes[6][6].bits), Owned(0, 6) | HEX_SUPPLY);
  Click(770, 78);    // past the last nation: back to the first
  EXPECT_EQ(gNationSlot, 0);
}

}  // namespace
