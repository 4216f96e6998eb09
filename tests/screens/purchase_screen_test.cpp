// purchase_screen_test.cpp -- the purchase, upgrade and sale screen walked with clicks: the
// cost the panel shows is what PurchaseUnit charges, refusals change nothing, a bought unit
// is placed from the deployment panel, selling pays back, and upgrading changes equipment.
#include <gtest/gtest.h>

#include <string>

#include "game/army.h"
#include "game/equipment.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/purchase.h"
#include "game/scenario.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "platform/debug_log.h"
#include "platform/headless/harness.h"
#include "screens/deploy_panel.h"
#include "screens/purchase_panel.h"
#include "screens/purchase_screen.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/display_surfaces.h"
#include "shell/screen.h"
#include "tests/screens/screens_fixture.h"
#include "tests/support/caught_messages.h"
#include "tests/support/fixture_scenario.h"

namespace {

constexpr int NATION = 3, LEVEL_TWO_NATION = 10;
// Equipment: three tanks of the player's nation (dearest first in the list), infantry,
// artillery, a helicopter, and a tank of the nation that may buy level 2.
enum : int { HEAVY = 1, MEDIUM = 2, LIGHT = 3, RIFLES = 4, GUNS = 5, GUNSHIP = 6, ELITE = 7, TYPES = 8 };
struct TypeDef {
  int id, equipClass, value, nation;
};
constexpr TypeDef kTypes[] = {
    {HEAVY, CLASS_TANK, 40, NATION},     {MEDIUM, CLASS_TANK, 30, NATION},    {LIGHT, CLASS_TANK, 20, NATION},
    {RIFLES, CLASS_INFANTRY, 10, NATION}, {GUNS, CLASS_ARTILLERY, 25, NATION}, {GUNSHIP, CLASS_HELICOPTER, 35, NATION},
    {ELITE, CLASS_TANK, 30, LEVEL_TWO_NATION},
};

// Screen points inside the records.
int ClassX() { return 55; }
int ClassY(int button) { return 165 + 58 * button; }   // 0 air defence .. 3 infantry, 5 tank, 6 helicopter
int CellX(int cell) { return 182 + 142 * (cell % 2); }
int CellY(int cell) { return 95 + 86 * (cell / 2); }
int LevelY(int level) { return 63 + 30 * level; }
constexpr int LEVEL_X = 42;
int AttachmentX(int attachment)
{
  constexpr int kX[9] = {127, 160, 193, 226, 259, 292, 323, 358, 391};
  return kX[attachment - 1] + 13;
}
constexpr int ATTACHMENT_Y = 516;
int OwnCardY(int k) { return 95 + 72 * k; }
constexpr int OWN_X = 691;
constexpr int BUY_X = 582, BUY_Y = 527, SELL_X = 648, DONE_X = 736, BUTTON_Y = 527;
constexpr int LIST_DOWN_X = 397, LIST_DOWN_Y = 460, LIST_UP_Y = 75;
constexpr int YES_X = 510, NO_X = 550, YES_Y = 300;
constexpr int TANK_BUTTON = 5, INFANTRY_BUTTON = 3, ARTILLERY_BUTTON = 2, HELICOPTER_BUTTON = 6;

class PurchaseScreenTest : public ScreensTest {
 protected:
  void SetUp() override
  {
    ScreensTest::SetUp();
    SetUpScenarioFixture(12, 10, TERRAIN_CLEAR);
    ClearMapObjects();
    for (const TypeDef& t : kTypes)
      DefineType(t.id, t.equipClass, t.value, t.nation);
    AddFixturePlayer(0, 0);
    AddFixturePlayer(1, 1, true);
    SetFixtureScenarioPlayer(0, NATION);
    SetFixtureScenarioPlayer(1, 8);
    gScenario.startYear = 94;
    gScenario.startMonth = 6;
    // A supply hex of player 0 at (2, 2): its hex and neighbours take bought units.
    SetFixtureHexOwner(2, 2, 0);
    ScenarioCellPtr(2, 2)->bits |= HEX_SUPPLY;
    gCurrentPlayer = 0;
    gViewSide = 0;
    gPrestige[0] = 2000;
    gScrollX = gScrollY = 0;
    gDeployWholeZone = 0;
    gDeployPanelOpen = 0;
    gMapPixelWidth = gMapPixelHeight = MAP_SURFACE_SIDE;
    SetGameMode(GM_MAIN_MAP, 1);
    StartLogCapture();
  }
  void TearDown() override
  {
    StopLogCapture();
    gDeployPanelOpen = 0;
    gPlaceCount = 0;
    gRosterPurchasePhase = 0;
    ClearMapObjects();
    SetViewport(0, 22, 799, 571, 0);
    gMapPixelWidth = gMapPixelHeight = 0;
    ScreensTest::TearDown();
  }
  static void DefineType(int id, int equipClass, int value, int nation)
  {
    FixtureEquipment desc;
    desc.equipClass = u8(equipClass);
    DefineFixtureEquipment(id, desc);
    Equipment& e = gEquipment[id];
    e.value = u8(value);
    e.nation = u8(nation);
    e.iconShape = -1;
    e.maxAmmo = 8;
    e.startYear = 90;
    e.startMonth = 1;
  }
  static int Bought(int equipment)
  {
    int count = 0;
    for (const Unit& unit : gUnitTable[0])
      if (unit.status == US_RESERVE && unit.ownEquipment == equipment)
        ++count;
    return count;
  }
  static Unit* FirstOf(int equipment)
  {
    for (Unit& unit : gUnitTable[0])
      if (unit.status != US_FREE && unit.ownEquipment == equipment)
        return &unit;
    return nullptr;
  }
  static bool Active(int record) { return (gPurchaseHotspots[record].flags & HS_ACTIVE) != 0; }
  static void ClickHex(int x, int y)
  {
    int px = 0, py = 0;
    HexToPixel(x, y, &px, &py);
    Click(px - gScrollX + gViewLeft, py - gScrollY + gViewTop);
  }
};

TEST_F(PurchaseScreenTest, BoughtUnitCostsWhatThePanelShowsAndIsPlacedFromTheDeploymentPanel)
{
  OpenPurchaseScreen();
  ASSERT_EQ(gGameMode, GM_PURCHASE);
  // The tank class opens first, dearest first; nation 10's tank is not offered to nation 3.
  EXPECT_EQ(gBuyClass, CLASS_TANK);
  ASSERT_EQ(gEquipListCount, 3);
  EXPECT_EQ(gEquipList[0], HEAVY);
  EXPECT_FALSE(Active(PURCHASE_CELL_FIRST + 3));   // an empty cell
  // Medium tank, level 1, with Cav and Antitank: 30 x 10 x 11 / 10 + 2 x 20 = 370.
  Click(CellX(1), CellY(1));
  EXPECT_EQ(gBuyEquipment, MEDIUM);
  Click(LEVEL_X, LevelY(1));
  Click(AttachmentX(ATTACH_CAV), ATTACHMENT_Y);
  Click(AttachmentX(ATTACH_ANTITANK), ATTACHMENT_Y);
  EXPECT_EQ(gAttachmentSurcharge, 40);
  const int cost = GetPurchaseCost(MEDIUM, PRICE_ORDINARY);
  EXPECT_EQ(cost, 370);
  PurchaseRequest request{};
  request.equipment = MEDIUM;
  request.attachment1 = ATTACH_CAV;
  request.attachment2 = ATTACH_ANTITANK;
  request.level = 1;
  EXPECT_EQ(PurchaseCost(request), cost);   // the rules charge what the panel shows
  Click(BUY_X, BUY_Y);
  EXPECT_EQ(int(gPrestige[0]), 2000 - 370);
  Unit* unit = FirstOf(MEDIUM);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->status, US_RESERVE);
  EXPECT_EQ(int(unit->level), 1);
  EXPECT_TRUE(unit->flags & UF_BOUGHT_LEVEL1);
  EXPECT_TRUE(HasAttachment(unit, ATTACH_CAV) && HasAttachment(unit, ATTACH_ANTITANK));
  EXPECT_EQ(int(unit->nation), NATION);
  ASSERT_EQ(gPlaceCount, 1);
  EXPECT_EQ(int(gPlaceTable[0].slot), int(unit->slot));
  // Done with a unit waiting opens the deployment panel; it is placed next to the supply
  // hex, and refused where no supply hex is near.
  Click(DONE_X, BUTTON_Y);
  ASSERT_EQ(gGameMode, GM_DEPLOY);
  EXPECT_EQ(gPlaceSelected, unit->slot);
  ClickHex(8, 7);
  EXPECT_EQ(unit->status, US_RESERVE);
  ClickHex(2, 3);
  EXPECT_EQ(unit->status, US_ON_MAP);
  EXPECT_EQ(int(unit->x), 2);
  EXPECT_EQ(int(unit->y), 3);
  EXPECT_EQ(gPlaceCount, 0);
}

TEST_F(PurchaseScreenTest, RefusedPurchasesChangeNothing)
{
  // Too little prestige: Buy cannot be pressed, and a click on it buys nothing.
  gPrestige[0] = 299;
  OpenPurchaseScreen();
  Click(CellX(1), CellY(1));   // 300
  EXPECT_FALSE(Active(PURCHASE_BUY));
  Click(BUY_X, BUY_Y);
  EXPECT_EQ(int(gPrestige[0]), 299);
  EXPECT_EQ(Bought(MEDIUM), 0);
  Click(CellX(2), CellY(2));   // 200: affordable again
  EXPECT_TRUE(Active(PURCHASE_BUY));
  // No free slot: PurchaseUnit refuses and neither prestige nor the column change.
  gPrestige[0] = 2000;
  for (int slot = 0; slot < MAX_UNITS; ++slot)
    gUnitTable[0][slot].status = US_ON_MAP;
  Click(BUY_X, BUY_Y);
  EXPECT_EQ(int(gPrestige[0]), 2000);
  EXPECT_EQ(gPlaceCount, 0);
  EXPECT_EQ(gGameMode, GM_PURCHASE);
}

TEST_F(PurchaseScreenTest, AttachmentsAndLevelsFollowWhatTheEquipmentMayTake)
{
  OpenPurchaseScreen();
  // Two attachments lock the other seven; taking one off frees them.
  Click(CellX(0), CellY(0));
  Click(AttachmentX(ATTACH_CAV), ATTACHMENT_Y);
  Click(AttachmentX(ATTACH_MUNITION), ATTACHMENT_Y);
  for (int n = 1; n <= 9; ++n)
    EXPECT_EQ(Active(PURCHASE_ATTACHMENT_FIRST + n - 1), n == ATTACH_CAV || n == ATTACH_MUNITION) << n;
  Click(AttachmentX(ATTACH_MUNITION), ATTACHMENT_Y);
  EXPECT_TRUE(Active(PURCHASE_ATTACHMENT_FIRST + ATTACH_FIST - 1));
  Click(AttachmentX(ATTACH_FIST), ATTACHMENT_Y);
  EXPECT_EQ(gAttachmentSurcharge, 40);
  // Switching to artillery drops FIST and its surcharge; Cav stays.
  Click(ClassX(), ClassY(ARTILLERY_BUTTON));
  EXPECT_EQ(gBuyClass, CLASS_ARTILLERY);
  Click(CellX(0), CellY(0));
  EXPECT_EQ(gBuyEquipment, GUNS);
  EXPECT_FALSE(HasAttachment(&gPreviewUnit, ATTACH_FIST));
  EXPECT_TRUE(HasAttachment(&gPreviewUnit, ATTACH_CAV));
  EXPECT_EQ(gAttachmentSurcharge, 20);
  EXPECT_FALSE(Active(PURCHASE_ATTACHMENT_FIRST + ATTACH_FIST - 1));
  // A helicopter takes no Combat Eng.
  Click(ClassX(), ClassY(HELICOPTER_BUTTON));
  Click(CellX(0), CellY(0));
  EXPECT_FALSE(Active(PURCHASE_ATTACHMENT_FIRST + ATTACH_COMBAT_ENG - 1));
  // Level 2 is for nation 10 only: refused for nation 3, whose level stays at most 1.
  Click(LEVEL_X, LevelY(2));
  EXPECT_EQ(gBuyLevel, 0);
  EXPECT_FALSE(Active(PURCHASE_LEVEL_FIRST + 2));
  Click(LEVEL_X, LevelY(1));
  EXPECT_EQ(gBuyLevel, 1);
  EXPECT_EQ(int(gPreviewUnit.experience), 100);
}

TEST_F(PurchaseScreenTest, LevelTwoIsBoughtForTheNationThatMay)
{
  gScenario.players[0].nations[0] = LEVEL_TWO_NATION;
  OpenPurchaseScreen();
  ASSERT_EQ(gEquipListCount, 1);
  Click(CellX(0), CellY(0));
  EXPECT_TRUE(Active(PURCHASE_LEVEL_FIRST + 2));
  Click(LEVEL_X, LevelY(2));
  EXPECT_EQ(GetPurchaseCost(ELITE, PRICE_ORDINARY), 390);   // 300 x 13 / 10
  Click(BUY_X, BUY_Y);
  EXPECT_EQ(int(gPrestige[0]), 2000 - 390);
  const Unit* unit = FirstOf(ELITE);
  ASSERT_NE(unit, nullptr);
  EXPECT_TRUE(unit->flags & UF_BOUGHT_LEVEL2);
  EXPECT_EQ(int(unit->level), 2);
}

TEST_F(PurchaseScreenTest, BuyListPagesEndWithTheLastEntry)
{
  for (int id = TYPES; id < TYPES + 22; ++id)   // 25 tanks in all
    DefineType(id, CLASS_TANK, 5 + id, NATION);
  OpenPurchaseScreen();
  ASSERT_EQ(gEquipListCount, 25);
  Click(LIST_DOWN_X, LIST_DOWN_Y);
  EXPECT_EQ(gBuyListTop, 10);
  Click(LIST_DOWN_X, LIST_DOWN_Y);
  EXPECT_EQ(gBuyListTop, 15);
  Click(LIST_DOWN_X, LIST_DOWN_Y);
  EXPECT_EQ(gBuyListTop, 15);
  Click(LIST_DOWN_X, LIST_UP_Y);
  EXPECT_EQ(gBuyListTop, 5);
}

TEST_F(PurchaseScreenTest, SellingPaysTheUnitsValueBackButNothingForAGift)
{
  OpenPurchaseScreen();
  Click(CellX(2), CellY(2));   // light tank, 200
  Click(BUY_X, BUY_Y);
  Click(ClassX(), ClassY(INFANTRY_BUTTON));
  Click(CellX(0), CellY(0));   // rifles, 100
  Click(BUY_X, BUY_Y);
  ASSERT_EQ(gPlaceCount, 2);
  EXPECT_EQ(int(gPrestige[0]), 1700);
  // The column lists in roster order: the tank before the infantry.
  EXPECT_EQ(int(GetUnitPtr(0, gPlaceTable[0].slot)->ownEquipment), LIGHT);
  // No answers No and keeps the unit; Yes sells it for its value.
  Click(OWN_X, OwnCardY(0));
  EXPECT_TRUE(Active(PURCHASE_SELL));
  plat::headless::PushClick(NO_X, YES_Y);
  Click(SELL_X, BUTTON_Y);
  EXPECT_EQ(gPlaceCount, 2);
  plat::headless::PushClick(YES_X, YES_Y);
  Click(SELL_X, BUTTON_Y);
  EXPECT_EQ(gGameMode, GM_PURCHASE);
  EXPECT_EQ(gPlaceCount, 1);
  EXPECT_EQ(int(gPrestige[0]), 1900);
  EXPECT_EQ(FirstOf(LIGHT), nullptr);
  EXPECT_EQ(gPurchaseUnit, -1);
  // A campaign gift unit goes for nothing.
  Unit* rifles = FirstOf(RIFLES);
  ASSERT_NE(rifles, nullptr);
  rifles->flags |= UF_GIFT;
  Click(OWN_X, OwnCardY(0));
  plat::headless::PushClick(YES_X, YES_Y);
  Click(SELL_X, BUTTON_Y);
  EXPECT_EQ(gPlaceCount, 0);
  EXPECT_EQ(int(gPrestige[0]), 1900);
  // With nothing left to place, Done goes back to the map.
  Click(DONE_X, BUTTON_Y);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
}

TEST_F(PurchaseScreenTest, UpgradeChargesTheDifferenceAndPaysBackACheaperType)
{
  Unit* unit = PlaceFixtureUnit(0, MEDIUM, 4, 4);
  unit->nation = NATION;
  unit->maxStrength = 10;
  Unit* scenarioUnit = PlaceFixtureUnit(0, HEAVY, 5, 5);
  scenarioUnit->flags |= UF_SCENARIO;   // not of the core army: not offered
  gRedrawAll = 1;
  SetGameMode(GM_FORCES, 0);            // the roster opens the upgrade
  OpenUpgradeScreen(unit->slot);
  ASSERT_EQ(gGameMode, GM_UPGRADE);
  EXPECT_EQ(gPlaceCount, 1);
  EXPECT_EQ(gBuyClass, CLASS_TANK);
  EXPECT_EQ(gBuyNation, NATION);
  EXPECT_FALSE(Active(PURCHASE_CLASS_FIRST + INFANTRY_BUTTON));   // no infantry to upgrade
  EXPECT_FALSE(gPurchaseHotspots[PURCHASE_SELL].flags & HS_SHOWN);
  // To the heavy tank: 10 x (40 - 30) = 100.
  Click(CellX(0), CellY(0));
  EXPECT_EQ(GetPurchaseCost(HEAVY, PRICE_ORDINARY), GetUpgradeCost(unit, HEAVY));
  EXPECT_EQ(GetPurchaseCost(HEAVY, PRICE_ORDINARY), 100);
  Click(BUY_X, BUY_Y);
  EXPECT_EQ(int(unit->ownEquipment), HEAVY);
  EXPECT_EQ(int(unit->currentEquipment), HEAVY);
  EXPECT_EQ(int(unit->nameId), HEAVY);
  EXPECT_EQ(int(gPrestige[0]), 1900);
  // Down to the light tank with no prestige at all: the upgrade pays 200 back.
  gPrestige[0] = 0;
  Click(CellX(2), CellY(2));
  EXPECT_EQ(GetPurchaseCost(LIGHT, PRICE_ORDINARY), -200);
  EXPECT_TRUE(Active(PURCHASE_BUY));
  Click(BUY_X, BUY_Y);
  EXPECT_EQ(int(unit->ownEquipment), LIGHT);
  EXPECT_EQ(int(gPrestige[0]), 200);
  // Done goes back to the roster.
  Click(DONE_X, BUTTON_Y);
  EXPECT_EQ(gGameMode, GM_FORCES);
}

TEST_F(PurchaseScreenTest, UpgradeWithNoCoreUnitLeavesAtOnce)
{
  PlaceFixtureUnit(0, MEDIUM, 4, 4)->flags |= UF_SCENARIO;
  SetGameMode(GM_FORCES, 0);
  OpenUpgradeScreen(-1);
  EXPECT_EQ(gGameMode, GM_FORCES);
  EXPECT_TRUE(LogContains("ERROR: Went to Upgrade with no units!"));
  EXPECT_EQ(gSuppressButtonDrawing, 0);
}

TEST_F(PurchaseScreenTest, EditorPurchaseSendsNothingAndLeadsToTheEditorsDeployment)
{
  gInEditor = 1;
  gGameMode = GM_EDIT_PLAYER;   // the player editor's buy button
  OpenEditorPurchaseScreen();
  ASSERT_EQ(gGameMode, GM_PURCHASE_EDITOR);
  EXPECT_EQ(int(gPurchaseHotspots[PURCHASE_SCREEN].textId), 456);
  StartCatchingMessages();
  Click(CellX(2), CellY(2));
  Click(BUY_X, BUY_Y);
  EXPECT_EQ(Bought(LIGHT), 1);
  EXPECT_EQ(int(gPrestige[0]), 1800);
  EXPECT_TRUE(CaughtMessageTypes().empty());   // the editor's purchases stay on this machine
  StopCatchingMessages();
  Click(DONE_X, BUTTON_Y);
  EXPECT_EQ(gGameMode, GM_EDIT_DEPLOY);
  gInEditor = 0;
}

}  // namespace
