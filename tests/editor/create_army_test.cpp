// The Create Army dialog: units added, replaced, renamed and deleted in the unit table, the
// dialog's values clamped to their fields, and the equipment filters.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "editor/create_army.h"
#include "game/equipment.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "platform/headless/harness.h"
#include "platform/window.h"
#include "shell/dialog.h"
#include "shell/game_mode.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/fixture_scenario.h"

namespace headless = plat::headless;

namespace {

struct IdleFailure : std::runtime_error {
  IdleFailure() : std::runtime_error("a dialog waited for input that never came") {}
};

constexpr int RU_TANK_A = 6, RU_TANK_OLD = 7, RU_TANK_B = 8, RU_INFANTRY = 9;

class CreateArmyTest : public EditorTest {
 protected:
  void SetUp() override
  {
    EditorTest::SetUp();
    headless::SetIdleLimit(20000);
    headless::SetIdleFailHook([] { throw IdleFailure(); });
    // Russian types beside the fixture's nation-1 ones; one of them no valid record.
    for (int id : {RU_TANK_A, RU_TANK_OLD, RU_TANK_B, RU_INFANTRY}) {
      gEquipment[id] = gEquipment[id == RU_INFANTRY ? EF_INFANTRY : EF_TANK];
      gEquipment[id].equipIndex = s16(id);
      gEquipment[id].nation = 2;
    }
    gEquipment[RU_TANK_OLD].flags &= ~u32(EQUIP_VALID);
    gEquipmentCount = 10;
    AddFixturePlayer(0, 1);
    AddFixturePlayer(1, 0);
    SetFixtureScenarioPlayer(0, 1);
    SetFixtureScenarioPlayer(1, 2);
    ASSERT_TRUE(LoadMap("plain", true));
    gGameMode = GM_EDIT_HEX_DATA;
    gCurrentPlayer = 0;
  }
  void TearDown() override
  {
    headless::SetIdleFailHook(nullptr);
    EditorTest::TearDown();
  }
  static plat::Rect RectOf(int id)
  {
    plat::Rect r;
    EXPECT_TRUE(GetDialogControlRect(GetCreateArmyDialogTemplate(), id, 0, &r)) << id;
    return r;
  }
  static void PushClickOn(int id)
  {
    const plat::Rect r = RectOf(id);
    headless::PushClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  static void PushField(int id, const char* text)
  {
    PushClickOn(id);
    for (int k = 0; k < 4; ++k)
      headless::PushKey(plat::KEY_BACKSPACE);
    headless::PushText(text);
  }
  // A combo's row: opened, from its first row down, closed.
  static void PushComboRow(int id, int row)
  {
    PushClickOn(id);
    headless::PushKey(plat::KEY_HOME);
    for (int k = 0; k < row; ++k)
      headless::PushKey(plat::KEY_DOWN);
    headless::PushKey(plat::KEY_RETURN);
  }
  static void PushUnitRow(int row)
  {
    const plat::Rect r = RectOf(ARMY_UNITS);
    headless::PushClick(r.left + 30, r.top + 1 + row * DLG_ROW_HEIGHT + 8);
  }
  static void RunDialogUntilQuit()
  {
    PushClickOn(ARMY_QUIT);
    OpenCreateArmyDialog();
    EXPECT_EQ(CountOpenDialogs(), 0);
  }
  static int UnitsOf(int player)
  {
    int n = 0;
    for (int slot = 0; slot < MAX_UNITS; ++slot)
      n += IsUnitSlotInUse(GetUnitPtr(player, slot)) ? 1 : 0;
    return n;
  }
};

TEST_F(CreateArmyTest, AddsReplacesAndDeletesUnits)
{
  // 1. Added with the second type of the list and the dialog's values.
  PushField(ARMY_STRENGTH, "7");
  PushComboRow(ARMY_ATTACHMENT_1, 2);
  PushComboRow(ARMY_LEADER, 36);   // a random leader
  PushField(ARMY_LEVEL, "3");
  PushClickOn(ARMY_ADD);
  RunDialogUntilQuit();
  ASSERT_EQ(UnitsOf(0), 1);
  const Unit* unit = GetUnitPtr(0, 0);
  EXPECT_EQ(unit->ownEquipment, EF_INFANTRY);
  EXPECT_EQ(unit->strength, 7);
  EXPECT_EQ(unit->maxStrength, 7);
  EXPECT_EQ(unit->level, 3);
  EXPECT_EQ(unit->experience, 300);
  EXPECT_EQ(unit->attachments[0], 2);
  EXPECT_EQ(unit->leaderRequest, 127);
  EXPECT_TRUE(unit->flags & UF_SCENARIO);
  EXPECT_TRUE(unit->flags & UF_BOUGHT_LEVEL1);

  // 2. Chosen in the list, given the first type at the type's level 1: replaced, and the
  // level-2 mark goes.
  gEquipment[EF_TANK].experience = 1;
  PushUnitRow(0);
  PushComboRow(ARMY_EQUIPMENT, 0);
  PushClickOn(ARMY_REPLACE);
  RunDialogUntilQuit();
  EXPECT_EQ(unit->ownEquipment, EF_TANK);
  EXPECT_EQ(unit->currentEquipment, EF_TANK);
  EXPECT_EQ(unit->level, 1);
  EXPECT_FALSE(unit->flags & UF_BOUGHT_LEVEL1);
  EXPECT_EQ(unit->attachments[0], 2);   // the list choice loaded the unit's own values

  // 3. A second one added, then the first deleted; the other player's army is apart.
  PushClickOn(ARMY_ADD);
  PushUnitRow(0);
  PushClickOn(ARMY_DELETE);
  PushClickOn(ARMY_PLAYER_FIRST + 1);
  PushClickOn(ARMY_ADD);
  RunDialogUntilQuit();
  EXPECT_FALSE(IsUnitSlotInUse(GetUnitPtr(0, 0)));
  EXPECT_EQ(UnitsOf(0), 1);
  EXPECT_EQ(UnitsOf(1), 1);
  EXPECT_EQ(gCurrentPlayer, 1);

  // 4. The whole army of player 2 goes.
  PushClickOn(ARMY_DELETE_ARMY);
  RunDialogUntilQuit();
  EXPECT_EQ(UnitsOf(1), 0);
  EXPECT_EQ(UnitsOf(0), 1);
}

TEST_F(CreateArmyTest, ValuesAreClampedToTheirFields)
{
  PushField(ARMY_LEVEL, "9");      // levels go to 6
  PushField(ARMY_STRENGTH, "99");  // strength to 10 + level
  PushField(ARMY_TURN, "300");     // a turn is one byte
  PushField(ARMY_X, "88");         // the hex stays inside the editor's frame
  PushField(ARMY_Y, "0");
  PushClickOn(ARMY_ADD);
  RunDialogUntilQuit();
  const Unit* unit = GetUnitPtr(0, 0);
  ASSERT_TRUE(IsUnitSlotInUse(unit));
  EXPECT_EQ(unit->level, 6);
  EXPECT_EQ(unit->strength, 16);
  EXPECT_EQ(unit->arrivalTurn, 255);
  EXPECT_EQ(unit->x, gMapWidth - 2);
  EXPECT_EQ(unit->y, 1);
}

TEST_F(CreateArmyTest, NationAndClassFiltersListOnlyValidMatchingTypesAndTakeTheSecond)
{
  PushComboRow(ARMY_NATION_FILTER, 2);   // Russia
  PushComboRow(ARMY_CLASS_FILTER, CLASS_TANK);
  PushClickOn(ARMY_ADD);
  RunDialogUntilQuit();
  EXPECT_EQ(GetUnitPtr(0, 0)->ownEquipment, RU_TANK_B);
  EXPECT_EQ(gDialogEquipment, RU_TANK_B);
}

TEST_F(CreateArmyTest, RenameNeedsAChosenUnit)
{
  PushClickOn(ARMY_ADD);
  PushClickOn(ARMY_ADD);
  PushClickOn(ARMY_DELETE);        // the unit just added is the chosen one
  PushClickOn(ARMY_DELETE);        // then none is chosen: nothing more goes
  PushClickOn(ARMY_RENAME);        // nor renamed: the error message, closed with Enter
  headless::PushKey(plat::KEY_RETURN);
  PushUnitRow(0);
  PushClickOn(ARMY_RENAME);
  headless::PushText("Iron Guard");
  headless::PushKey(plat::KEY_RETURN);
  RunDialogUntilQuit();
  ASSERT_EQ(UnitsOf(0), 1);
  const Unit* unit = GetUnitPtr(0, 0);
  EXPECT_STREQ(GetUnitName(unit), "Iron Guard");
  EXPECT_TRUE(unit->flags & UF_SCENARIO_NAME);
}

}  // namespace
