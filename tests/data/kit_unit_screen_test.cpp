// kit_unit_screen_test.cpp -- a kit unit on the unit information screen: from the map of
// the first kit scenario, a right click on one of the player's units shows its values as
// the rules compute them, the ones its attachments and leader raise in colour 12. And the
// army roster's panel, whose strength line sits just above its first row of value icons.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/equipment.h"
#include "game/hex.h"
#include "game/leaders.h"
#include "game/player.h"
#include "game/unit.h"
#include "game/unit_values.h"
#include "game/text_table.h"
#include "editor/edit_unit_panel.h"
#include "screens/purchase_screen.h"
#include "screens/scenario_select.h"
#include "screens/screen_text.h"
#include "screens/unit_screen.h"
#include "shell/app_state.h"
#include "shell/display_surfaces.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/screen.h"
#include "shell/text_draw.h"
#include "tests/data/kit_folder.h"
#include "tests/support/surface_pixels.h"

namespace {

void Click(int x, int y) { ClickOnKitScreen(x, y); }

// Whether a pixel of the rectangle (inclusive) has text colour n.
bool RectHasColour(const std::vector<u16>& screen, int left, int top, int right, int bottom, int n)
{
  const u16 colour = GetTextColor16(n);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (screen[size_t(y) * 800 + size_t(x)] == colour)
        return true;
  return false;
}

// The first unit of the player on the map whose equipment has a soft attack and a range.
Unit* FirstArmedUnitOnMap(int player)
{
  for (int slot = 0; slot < MAX_UNITS; ++slot) {
    Unit* unit = GetUnitPtr(player, slot);
    const Equipment& e = GetUnitEquipmentOrNone(unit);
    if (unit->status == US_ON_MAP && e.attack[TARGET_SOFT] != 0 && e.range != 0
        && gLeaderClassPower[e.equipClass] != 0)
      return unit;
  }
  return nullptr;
}

TEST(KitUnitScreen, AKitUnitShowsItsValuesWithTheRaisedOnesInColourTwelve)
{
  ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
  ASSERT_EQ(StartProgramOnKit(), 1);
  gAppActive = 1;   // no window activation arrives headless: frames are drawn
  Click(382, 555);   // the scenario list, the first one, start
  ASSERT_EQ(gGameMode, GM_SCENARIO_SELECT);
  Click(100, 50);
  Click(253, 556);
  ASSERT_EQ(gGameMode, GM_BRIEFING);
  Click(400, 300);
  if (gGameMode == GM_DEPLOY)
    Click(770, 535);   // deployment done
  ASSERT_EQ(gGameMode, GM_MAIN_MAP);

  // A unit of the player with a MUNITION attachment and a leader who adds range.
  Unit* unit = FirstArmedUnitOnMap(gCurrentPlayer);
  ASSERT_NE(unit, nullptr);
  const Equipment& e = GetUnitEquipmentOrNone(unit);
  unit->attachments[0] = ATTACH_MUNITION;
  const int slot = AllocLeaderSlot(unit->owner);
  ASSERT_GE(slot, 0);
  gLeaders[unit->owner][slot].ability = 5;
  gLeaders[unit->owner][slot].classPower = gLeaderClassPower[e.equipClass];
  unit->leader = u8(slot + 1);

  // The right click on it, in view.
  CentreViewOnHex(unit->x, unit->y);
  RedrawScreenNow();
  int px = 0, py = 0;
  HexToPixel(unit->x, unit->y, &px, &py);
  gMouseX = s16(px - gScrollX + gViewLeft);
  gMouseY = s16(py - gScrollY + gViewTop);
  ScanButtons(plat::MSG_RBUTTON_DOWN, gMouseX, gMouseY);
  ASSERT_EQ(gGameMode, GM_UNIT_INFO);
  ASSERT_EQ(gUnitScreenUnit, unit);

  UnitScreenValue values[UNIT_SCREEN_VALUE_COUNT];
  GetUnitScreenValues(unit, values);
  EXPECT_EQ(values[VALUE_SOFT_ATTACK].value, e.attack[TARGET_SOFT] + 2);
  EXPECT_TRUE(values[VALUE_SOFT_ATTACK].raised);
  EXPECT_EQ(values[VALUE_RANGE].value, e.range + 1);
  EXPECT_TRUE(values[VALUE_RANGE].raised);
  EXPECT_EQ(values[VALUE_GROUND_DEFENCE].value, e.groundDefense);
  EXPECT_FALSE(values[VALUE_GROUND_DEFENCE].raised);
  EXPECT_EQ(values[VALUE_AMMO].maximum, e.maxAmmo);
  const std::vector<u16> screen = ReadPixels(gBackSurface);
  EXPECT_TRUE(RectHasColour(screen, 453, 310, 496, 324, 12));   // soft attack
  EXPECT_TRUE(RectHasColour(screen, 397, 310, 440, 322, 12));   // range
  EXPECT_TRUE(RectHasColour(screen, 341, 425, 384, 437, 9));    // ground defence
  EXPECT_FALSE(RectHasColour(screen, 341, 425, 384, 437, 12));

  // Closed, the map is back.
  Click(493, 508);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
  gAppActive = 0;
  StopProgramOnKit();
}

// The army roster and the editor's forces page print the strength line of the chosen unit,
// then draw the value icons below it, restoring the ground under each first. Printing the
// line again changes no pixel: the icons' ground ends below its letters, and the line's own
// ground above the icons.
TEST(KitUnitScreen, TheStrengthLineAndTheIconsBelowItLeaveEachOtherWhole)
{
  struct Page {
    const char* name;
    std::vector<std::pair<int, int>> clicks;   // from the start menu to the page, its first card chosen
    s32 mode;
    const Unit* shown;
  };
  const Page pages[] = {
      {"army roster", {{382, 555}, {100, 85}, {253, 556}, {400, 300}, {774, 234}, {378, 92}}, GM_FORCES, &gPreviewUnit},
      {"editor forces", {{572, 555}, {200, 231}, {676, 539}, {768, 559}, {644, 492}, {774, 395}, {378, 92}},
       GM_EDIT_FORCES, &gEditPreviewUnit},
  };
  for (const Page& page : pages) {
    SCOPED_TRACE(page.name);
    ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
    ASSERT_EQ(StartProgramOnKit(), 1);
    gAppActive = 1;
    for (const auto& [x, y] : page.clicks)
      Click(x, y);
    ASSERT_EQ(gGameMode, page.mode);
    ASSERT_NE(page.shown->ownEquipment, 0) << "no unit in the panel";
    const std::vector<u16> drawn = ReadPixels(gBackSurface);
    char line[160];
    SetTextColorIndex(9);
    PrintInArea(80, "%s", FormatText(line, sizeof line, TEXT_GUI, 575, "dd", int(page.shown->strength),
                                     int(page.shown->strength) + GetReplacementCount(page.shown)));
    SetTextColorIndex(0);
    const std::vector<u16> again = ReadPixels(gBackSurface);
    int changed = 0;
    for (size_t i = 0; i < drawn.size(); ++i)
      changed += drawn[i] != again[i] ? 1 : 0;
    EXPECT_EQ(changed, 0) << "pixels changed by printing the strength line again";
    gAppActive = 0;
    StopProgramOnKit();
  }
}

}  // namespace
