// unit_screen_test.cpp -- the unit information and inspection screens walked with clicks:
// the values and their colours, the action buttons and what they do, rename, the hints,
// and every way in and back out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/equipment.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/save_game.h"
#include "game/scenario.h"
#include "game/player.h"
#include "game/spotting.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "platform/headless/harness.h"
#include "screens/inspect_unit.h"
#include "screens/main_map.h"
#include "screens/unit_screen.h"
#include "shell/app_state.h"
#include "shell/command.h"
#include "shell/display_surfaces.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/map_surface.h"
#include "shell/interface_shapes.h"
#include "shell/shape.h"
#include "shell/shape_writer.h"
#include "shell/text_draw.h"
#include "tests/screens/screens_fixture.h"
#include "tests/support/combat_fixture.h"
#include "tests/support/surface_pixels.h"

namespace {

// Button centres: air lift, resupply, replacements, rename, inspect, close; the card.
constexpr int BUTTON_Y = 508;
constexpr int AIR_LIFT_X = 283, RESUPPLY_X = 367, REPLACE_X = 325, RENAME_X = 409, INSPECT_X = 451,
              CLOSE_X = 493;
constexpr int CARD_X = 390, CARD_Y = 140;
constexpr int BACK_X = 451;   // the inspection's back button, where unit info's inspect is

class UnitScreenTest : public ScreensTest {
 protected:
  void SetUp() override
  {
    ScreensTest::SetUp();
    SetUpCombatFixture(14, 10);
    LoadTexts();
    gFogOfWar = 0;
    gViewSide = 0;
    gCurrentPlayer = 0;
    gMapPixelWidth = gMapPixelHeight = MAP_SURFACE_SIDE;
    gViewLeft = 0, gViewTop = 22, gViewRight = 799, gViewBottom = 571;
    gScrollX = gScrollY = 0;
    gMapSurface->Fill(nullptr, 0);   // a black map: only the screen's texts have colour
    gPrestige[0] = 1000;
    mTank = PlaceCombatUnit(0, CF_TANK, 2, 2);
    SetGameMode(GM_MAIN_MAP, 1);
  }
  void TearDown() override
  {
    gGiftUnitPending = 0;
    gUnitScreenUnit = gInspectUnitPtr = nullptr;
    gMapPixelWidth = gMapPixelHeight = 0;
    gCurrentPlayer = -1;
    ScreensTest::TearDown();
  }
  static void LoadTexts()
  {
    std::vector<std::string> lines(600, "-");
    lines[20] = "Cav";
    lines[26] = "CSU";
    lines[271] = "Tank power";
    lines[274] = "Range plus one";
    lines[575] = "Strength: %d (up to %d)";
    lines[580] = "Experience: %d";
    lines[581] = "Veteran crews: %d";
    std::string image;
    for (const std::string& line : lines)
      image += line + "\n";
    ReadTextImage(TEXT_GUI, reinterpret_cast<const u8*>(image.data()), image.size());
  }
  static bool IsActive(int record) { return (gHotspotList[record].flags & HS_ACTIVE) != 0; }
  // Whether any pixel of the rectangle (inclusive) has the text colour n.
  static bool RectHasColour(int left, int top, int right, int bottom, int n)
  {
    const std::vector<u16> pixels = ReadPixels(gBackSurface);
    const u16 colour = GetTextColor16(n);
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x)
        if (pixels[size_t(y) * 800 + size_t(x)] == colour)
          return true;
    return false;
  }
  Unit* mTank = nullptr;
};

void GiveLeader(Unit* unit, int ability, int classPower)
{
  gLeaders[unit->owner][0] = Leader{LEADER_IN_USE, {}, 0, u8(ability), u8(classPower)};
  unit->leader = 1;
}

TEST_F(UnitScreenTest, ValuesAreTheRulesValuesWithRaisedOnesInColourTwelve)
{
  // The fixture tank: soft 8, hard 9, air 0, helicopter 2, close 4, ground 9, air defence
  // 8, indirect 9, range 1, move 6, spotting 2, profile 2, ammunition 10.
  struct Case {
    const char* name;
    u8 attachments[2];
    int ability, classPower;   // the leader's; 0 none
    int expected[UNIT_SCREEN_VALUE_COUNT];
    std::vector<int> raised;
  };
  const Case cases[] = {
      {"plain", {0, 0}, 0, 0, {5, 2, 2, 6, 1, 8, 4, 2, 9, 0, 4, 9, 8, 9}, {}},
      {"munition and antitank", {ATTACH_MUNITION, ATTACH_ANTITANK}, 0, 0,
       {5, 2, 2, 6, 1, 10, 4, 2, 15, 0, 4, 9, 8, 9}, {VALUE_SOFT_ATTACK, VALUE_HARD_ATTACK}},
      {"cav and csu", {ATTACH_CAV, ATTACH_CSU}, 0, 0, {5, 3, 1, 6, 1, 8, 4, 2, 9, 0, 4, 9, 8, 9},
       {VALUE_AMMO, VALUE_SPOTTING, VALUE_PROFILE}},
      {"air defense and engineers", {ATTACH_AIR_DEFENSE, ATTACH_COMBAT_ENG}, 0, 0,
       {5, 2, 2, 6, 1, 8, 6, 4, 9, 0, 6, 9, 10, 9},
       {VALUE_CLOSE_COMBAT, VALUE_HELI_ATTACK, VALUE_CLOSE_DEFENCE, VALUE_AIR_DEFENCE}},
      {"leader: range and the tank's movement", {0, 0}, 5, 2, {5, 2, 2, 7, 2, 8, 4, 2, 9, 0, 4, 9, 8, 9},
       {VALUE_MOVE, VALUE_RANGE}},
      {"leader: spotting", {0, 0}, 3, 0, {5, 4, 2, 6, 1, 8, 4, 2, 9, 0, 4, 9, 8, 9}, {VALUE_SPOTTING}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mTank->ammo = 10;
    mTank->attachments[0] = c.attachments[0];
    mTank->attachments[1] = c.attachments[1];
    mTank->leader = 0;
    if (c.ability != 0)
      GiveLeader(mTank, c.ability, c.classPower);
    OpenUnitScreen(mTank);
    ASSERT_EQ(gGameMode, GM_UNIT_INFO);
    UnitScreenValue values[UNIT_SCREEN_VALUE_COUNT];
    GetUnitScreenValues(mTank, values);
    EXPECT_EQ(values[VALUE_AMMO].maximum, HasAttachment(mTank, ATTACH_CSU) ? 13 : 10);
    for (int i = 0; i < UNIT_SCREEN_VALUE_COUNT; ++i) {
      const bool raised = std::find(c.raised.begin(), c.raised.end(), i) != c.raised.end();
      EXPECT_EQ(values[i].value, c.expected[i]) << "value " << i;
      EXPECT_EQ(values[i].raised, raised) << "value " << i;
    }
    // Drawn: the soft attack's and the move's places carry the colour they should.
    const bool softRaised = values[VALUE_SOFT_ATTACK].raised, moveRaised = values[VALUE_MOVE].raised;
    EXPECT_EQ(RectHasColour(453, 310, 496, 324, 12), softRaised);
    EXPECT_EQ(RectHasColour(453, 310, 496, 324, 9), !softRaised);
    EXPECT_EQ(RectHasColour(341, 310, 384, 322, 12), moveRaised);
    Click(CLOSE_X, BUTTON_Y);
    ASSERT_EQ(gGameMode, GM_MAIN_MAP);
  }

  // A value the equipment uses only in defence is bracketed.
  gEquipment[CF_TANK].flags |= EQUIP_DEF_SOFT_ATTACK;
  UnitScreenValue values[UNIT_SCREEN_VALUE_COUNT];
  GetUnitScreenValues(mTank, values);
  EXPECT_TRUE(values[VALUE_SOFT_ATTACK].defensiveOnly);
  EXPECT_FALSE(values[VALUE_HARD_ATTACK].defensiveOnly);
}

TEST_F(UnitScreenTest, ActionsAreOfferedOnlyForTheCurrentPlayersUnitFromTheMap)
{
  // Own unit from the map: resupply and replacements by their rules, rename and inspect;
  // air lift stays disabled by its own rule.
  mTank->ammo = 4;
  mTank->strength = 6;
  OpenUnitScreen(mTank);
  EXPECT_FALSE(IsActive(0));
  EXPECT_TRUE(IsActive(1));
  EXPECT_TRUE(IsActive(2));
  EXPECT_TRUE(IsActive(3));
  EXPECT_TRUE(IsActive(4));
  EXPECT_TRUE(gHotspotList[0].flags & HS_SHOWN);
  Click(CLOSE_X, BUTTON_Y);

  // Another player's unit, and any unit seen from the deployment panel: none of the five.
  Unit* enemy = PlaceCombatUnit(1, CF_TANK, 9, 5);
  OpenUnitScreen(enemy);
  for (int b = 0; b <= 4; ++b)
    EXPECT_FALSE(IsActive(b)) << b;
  EXPECT_TRUE(IsActive(5));
  Click(CLOSE_X, BUTTON_Y);
  gUnitScreenUnit = mTank;
  SetGameModeReturningTo(GM_UNIT_INFO, GM_DEPLOY, 1);
  for (int b = 0; b <= 4; ++b)
    EXPECT_FALSE(IsActive(b)) << b;
}

TEST_F(UnitScreenTest, ResupplyAndReplacementsChangeTheUnitAsTheRulesSay)
{
  // Resupply: the full load, and that was the unit's turn; back to the map.
  mTank->ammo = 6;
  OpenUnitScreen(mTank);
  Click(RESUPPLY_X, BUTTON_Y);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
  EXPECT_EQ(int(mTank->ammo), 20);
  EXPECT_TRUE(mTank->flags & UF_FINISHED);
  EXPECT_TRUE(mTank->flags & UF_FIRED);

  // Replacements: strength back for 12 prestige a step, experience diluted by green crews.
  Unit* worn = PlaceCombatUnit(0, CF_TANK, 6, 6);
  worn->strength = 6;
  worn->experience = 300;
  worn->level = 3;
  OpenUnitScreen(worn);
  Click(REPLACE_X, BUTTON_Y);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
  EXPECT_EQ(int(worn->strength), 10);
  EXPECT_EQ(int(gPrestige[0]), 1000 - 4 * 12);
  EXPECT_EQ(int(worn->experience), 180);
  EXPECT_EQ(int(worn->level), 1);
  EXPECT_EQ(int(worn->replacementsTaken), 1);
  EXPECT_TRUE(worn->flags & UF_FINISHED);

  // The same keys on the map act on the current unit.
  Unit* other = PlaceCombatUnit(0, CF_TANK, 10, 2);
  other->ammo = 2;
  gCurrentUnit = other->slot;
  HandleCommand(CMD_RESUPPLY);
  EXPECT_EQ(int(other->ammo), 20);
}

TEST_F(UnitScreenTest, ResupplyAndReplacementsAreRefusedWhereTheRulesRefuse)
{
  struct Case {
    const char* name;
    void (*spoil)(Unit* unit);
  };
  const Case cases[] = {
      {"an enemy next to it", [](Unit* unit) { PlaceCombatUnit(1, CF_TANK, unit->x + 1, unit->y); }},
      {"it has fired", [](Unit* unit) { unit->flags |= UF_FIRED; }},
      {"it moved with no supply unit near", [](Unit* unit) { unit->flags |= UF_MOVED; }},
  };
  int column = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Unit* unit = PlaceCombatUnit(0, CF_TANK, column, 6);
    column += 4;
    unit->ammo = 6;
    unit->strength = 5;
    c.spoil(unit);
    const u32 flags = unit->flags;   // copies: a packed field binds to no reference
    OpenUnitScreen(unit);
    EXPECT_FALSE(IsActive(1));
    EXPECT_FALSE(IsActive(2));
    Click(RESUPPLY_X, BUTTON_Y);
    Click(REPLACE_X, BUTTON_Y);
    UnitScreenResupply();   // the keys' way in asks the rules too
    UnitScreenReplace();
    EXPECT_EQ(gGameMode, GM_UNIT_INFO);
    EXPECT_EQ(int(unit->ammo), 6);
    EXPECT_EQ(int(unit->strength), 5);
    EXPECT_EQ(u32(unit->flags), flags);
    EXPECT_EQ(int(gPrestige[0]), 1000);
    Click(CLOSE_X, BUTTON_Y);
  }
}

TEST_F(UnitScreenTest, RenameKeepsAtMostTwentyCharactersReusesItsEntryAndSurvivesASave)
{
  OpenUnitScreen(mTank);
  auto rename = [](const std::string& typed, u32 endKey) {
    for (int i = 0; i < 30; ++i)
      plat::headless::PushKey(plat::KEY_BACKSPACE);
    plat::headless::PushText(typed.c_str());
    plat::headless::PushKey(endKey);
    Click(RENAME_X, BUTTON_Y);
  };
  rename("Iron Fist", plat::KEY_RETURN);
  EXPECT_STREQ(GetUnitName(mTank), "Iron Fist");
  ASSERT_TRUE(mTank->flags & UF_PLAYER_NAME);
  const u16 id = mTank->nameId;
  // Back from the entry the actions are still offered.
  EXPECT_EQ(gGameMode, GM_UNIT_INFO);
  EXPECT_TRUE(IsActive(1));
  EXPECT_TRUE(IsActive(3));

  rename("Twenty-five characters!!!", plat::KEY_RETURN);
  EXPECT_STREQ(GetUnitName(mTank), "Twenty-five characte");
  EXPECT_EQ(int(mTank->nameId), int(id));   // the same entry

  rename("", plat::KEY_RETURN);          // empty: the name stays
  rename("Zed", plat::KEY_ESCAPE);       // cancelled: the name stays
  EXPECT_STREQ(GetUnitName(mTank), "Twenty-five characte");

  // A click that ends the entry keeps the text and then acts: here it closes the screen.
  for (int i = 0; i < 30; ++i)
    plat::headless::PushKey(plat::KEY_BACKSPACE);
  plat::headless::PushText("Ace");
  plat::headless::PushClick(CLOSE_X, BUTTON_Y);
  Click(RENAME_X, BUTTON_Y);
  EXPECT_STREQ(GetUnitName(mTank), "Ace");
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);

  // Saved and loaded, the name given here comes back with its unit.
  std::snprintf(gScenario.mapName, sizeof gScenario.mapName, "plain");
  ASSERT_TRUE(WriteMapFile(mFolder.Join("SCENZR/plain.map").c_str()));
  mFolder.Put("SAVE/keep", std::string());
  const std::string save = mFolder.Join("SAVE/renamed.sav");
  ASSERT_TRUE(SaveGameToFile(save.c_str(), false, false));
  const int slot = mTank->slot;
  std::strcpy(gTextTable[TEXT_UNIT_NAMES][mTank->nameId], "Changed");
  ASSERT_TRUE(LoadGameFromFile(save.c_str(), false));
  mTank = GetUnitPtr(0, slot);
  EXPECT_STREQ(GetUnitName(mTank), "Ace");
  SetGameMode(GM_MAIN_MAP, 1);

  // A name id from a file that lies past the slot takes a new entry instead.
  Unit* odd = PlaceCombatUnit(0, CF_TANK, 6, 6);
  odd->flags |= UF_PLAYER_NAME;
  odd->nameId = 5000;
  OpenUnitScreen(odd);
  rename("Odd", plat::KEY_RETURN);
  EXPECT_LT(int(odd->nameId), TEXTS_PER_SLOT);
  EXPECT_STREQ(GetUnitName(odd), "Odd");
}

TEST_F(UnitScreenTest, IconsFollowTheEquipmentShownAndNoneIsLeftFromTheLastUnit)
{
  // Five ability flags: the first four in their order fill the four places.
  Equipment& tank = gEquipment[CF_TANK];
  tank.flags |= EQUIP_ENGINEER_1 | EQUIP_BRIDGING | EQUIP_PARATROOP | EQUIP_SUPPLY | EQUIP_RIVER_CROSSING;
  tank.transportType = TRANSPORT_NAVAL;
  tank.moveMode = 14;   // past the known modes: shown as tracked
  OpenUnitScreen(mTank);
  const s16 shapes[4] = {121, 124, 127, 128};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(gHotspotList[29 + i].flags & HS_SHOWN) << i;
    EXPECT_EQ(gHotspotList[29 + i].shapeId, shapes[i]) << i;
  }
  EXPECT_EQ(gHotspotList[13].shapeId, 221);
  EXPECT_TRUE(gHotspotList[13].flags & HS_SHOWN);
  EXPECT_EQ(gHotspotList[18].shapeId, 228);
  EXPECT_EQ(gHotspotList[18].textId, 584);
  Click(CLOSE_X, BUTTON_Y);

  // An airborne infantry next: no transport icon, no abilities but its own.
  Unit* infantry = PlaceCombatUnit(0, CF_INFANTRY, 6, 6);
  gEquipment[CF_INFANTRY].transportType = TRANSPORT_AIRBORNE;
  gEquipment[CF_INFANTRY].flags |= EQUIP_LIGHT_INFANTRY;
  OpenUnitScreen(infantry);
  EXPECT_FALSE(gHotspotList[13].flags & HS_SHOWN);
  EXPECT_EQ(gHotspotList[13].textId, -1);
  EXPECT_EQ(gHotspotList[29].shapeId, 123);
  for (int i = 1; i < 4; ++i)
    EXPECT_FALSE(gHotspotList[29 + i].flags & HS_SHOWN) << i;
  EXPECT_EQ(gHotspotList[18].shapeId, 231);   // on foot
}

TEST_F(UnitScreenTest, CardHintsShowExperienceLeaderAndAttachments)
{
  mTank->experience = 240;
  mTank->flags |= UF_BOUGHT_LEVEL1;
  mTank->attachments[0] = ATTACH_CAV;
  GiveLeader(mTank, 5, 2);
  OpenUnitScreen(mTank);
  const struct {
    int x, y;
    const char* hint;
  } cases[] = {
      {345, 110, "Veteran crews: 240"},
      {345, 134, "Tank power/Range plus one"},
      {436, 110, "Cav"},
  };
  for (const auto& c : cases) {
    Hover(c.x, c.y);
    EXPECT_TRUE(gHints[0].shown) << c.hint;
    EXPECT_STREQ(gHints[0].text, c.hint);
  }
  Hover(436, 134);   // no second attachment: no hint
  EXPECT_FALSE(gHints[0].shown);
}

TEST_F(UnitScreenTest, EveryWayInReachesTheScreensAndLeadsBack)
{
  // Key V on the map, for the current unit.
  gCurrentUnit = mTank->slot;
  HandleCommand(CMD_UNIT_INFO);
  ASSERT_EQ(gGameMode, GM_UNIT_INFO);
  EXPECT_EQ(gUnitScreenUnit, mTank);

  // Inspect from it, back to it, inspect again and close: the map it came from.
  Click(INSPECT_X, BUTTON_Y);
  ASSERT_EQ(gGameMode, GM_INSPECT_UNIT);
  EXPECT_EQ(gInspectUnitPtr, mTank);
  Click(BACK_X, BUTTON_Y);
  ASSERT_EQ(gGameMode, GM_UNIT_INFO);
  EXPECT_TRUE(IsActive(3));   // still opened from the map
  Click(CARD_X, CARD_Y);      // the card inspects too
  ASSERT_EQ(gGameMode, GM_INSPECT_UNIT);
  Click(CLOSE_X, BUTTON_Y);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);

  // Key B, then a right click anywhere and Esc close.
  HandleCommand(CMD_INSPECT_UNIT);
  ASSERT_EQ(gGameMode, GM_INSPECT_UNIT);
  ScanButtons(plat::MSG_RBUTTON_DOWN, 700, 300);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
  HandleCommand(CMD_UNIT_INFO);
  ASSERT_TRUE(RunGameModeEscape());
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);

  // The campaign's gift: shown with its notice, no actions, and its inspection comes back
  // to it; closing goes on with the campaign and forgets the gift.
  gGiftUnitPending = 1;
  OpenUnitScreen(mTank);
  ASSERT_EQ(gGameMode, GM_UNIT_INFO);
  for (int b = 0; b <= 4; ++b)
    EXPECT_FALSE(IsActive(b)) << b;
  Click(CARD_X, CARD_Y);
  ASSERT_EQ(gGameMode, GM_INSPECT_UNIT);
  Click(CLOSE_X, BUTTON_Y);
  EXPECT_EQ(gGameMode, GM_UNIT_INFO);
  Click(CLOSE_X, BUTTON_Y);
  EXPECT_EQ(gGiftUnitPending, 0);

  // Nothing opens on no unit.
  SetGameMode(GM_MAIN_MAP, 1);
  OpenUnitScreen(nullptr);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
}

TEST_F(UnitScreenTest, InspectionDrawsEachKillCategoryFullOrEmpty)
{
  // The level-icon table: frame f is a 4 x 4 square of colour 0x1000 + f.
  std::vector<std::vector<u16>> pixels;
  std::vector<ShapeFrameSource> frames;
  for (int f = 0; f < 17; ++f)
    pixels.emplace_back(16, u16(0x1000 + f));
  for (int f = 0; f < 17; ++f)
    frames.push_back({4, 4, 0, 0, 0, 0, pixels[size_t(f)].data(), false});
  std::vector<u8> image;
  ASSERT_TRUE(WriteShapeImage(frames.data(), int(frames.size()), image));
  ASSERT_EQ(LoadShapesFromMemory(image.data(), image.size(), gInspectShapes), 1);

  mTank->kills[0] = 2;
  mTank->kills[5] = 1;
  gInspectUnitPtr = mTank;
  SetGameMode(GM_INSPECT_UNIT, 1);
  const std::vector<u16> screen = ReadPixels(gBackSurface);
  for (int i = 0; i < 8; ++i) {
    const int x = 268 + 68 * (i % 4), y = i < 4 ? 393 : 433;
    const bool kills = i == 0 || i == 5;
    EXPECT_EQ(int(screen[size_t(y) * 800 + size_t(x)]), 0x1000 + (kills ? 1 : 9) + i) << "category " << i;
    EXPECT_TRUE(RectHasColour(x, y + 27, x + 37, y + 40, 9)) << "count of " << i;
  }
  FreeShapes(&gInspectShapes);

  // The whole screen's record explains the right click.
  Hover(700, 300);
  EXPECT_TRUE(gHints[0].shown);
  EXPECT_EQ(int(gHelpButton), 16);
}

}  // namespace
