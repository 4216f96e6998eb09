// popup_menu.cpp -- the popup menu (GM_POPUP_MENU), built at run time.
//
// Owns gPopupMenuItems, gPopupMenuList and the popup state. gPopupMenuList always ends in
// an end record: records past the items are end records too.
#include "shell/popup_menu.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "shell/app_state.h"
#include "shell/cursor.h"
#include "shell/game_mode.h"
#include "shell/modal_loop.h"
#include "shell/dirty_rects.h"
#include "shell/draw_context.h"
#include "shell/screen.h"
#include "shell/text_draw.h"
#include "shell/yes_no_box.h"

PopupMenuItem gPopupMenuItems[POPUP_MAX_ITEMS] = {};
// Empty from the start: every record is an end record until an item is added.
Hotspot gPopupMenuList[POPUP_MAX_ITEMS + 1] = {
    {.flags = HS_END},
    {.flags = HS_END},
    {.flags = HS_END},
    {.flags = HS_END},
    {.flags = HS_END},
    {.flags = HS_END},
    {.flags = HS_END},
    {.flags = HS_END},
    {.flags = HS_END},
    {.flags = HS_END},
    {.flags = HS_END},
    {.flags = HS_END},
    {.flags = HS_END},
    {.flags = HS_END},
    {.flags = HS_END},
    {.flags = HS_END},
};
static_assert(POPUP_MAX_ITEMS + 1 == 16);
s16 gPopupItemCount = 0;
u8 gPopupRunning = 0;
s16 gPopupResult = -1;

namespace {

constexpr int POPUP_ROW_HEIGHT = 20;
constexpr int POPUP_MARGIN = 20;
constexpr int POPUP_PANEL_COLOUR = 0, POPUP_EDGE_COLOUR = 9, POPUP_TEXT_COLOUR = 9;

s32 gPopupReturnMode = 0;

// Lays the item records out in rows of a box centred on (x, y), or on (320,240) for -1.
void LayOutPopupMenu(int x, int y)
{
  int widest = 0;
  for (int i = 0; i < gPopupItemCount; ++i)
    widest = std::max<int>(widest, gPopupMenuItems[i].width);
  const int width = widest + 2 * POPUP_MARGIN;
  const int height = POPUP_ROW_HEIGHT * gPopupItemCount + POPUP_MARGIN;
  if (x == -1 && y == -1) {
    x = 320;
    y = 240;
  }
  const int left = std::clamp(x - width / 2, 0, std::max(0, 799 - width));
  const int top = std::clamp(y - height / 2, 0, std::max(0, 599 - height));
  for (int i = 0; i < gPopupItemCount; ++i) {
    Hotspot& row = gPopupMenuList[i];
    row.left = static_cast<s16>(left);
    row.right = static_cast<s16>(left + width - 1);
    row.top = static_cast<s16>(top + POPUP_MARGIN / 2 + i * POPUP_ROW_HEIGHT);
    row.bottom = static_cast<s16>(row.top + POPUP_ROW_HEIGHT - 1);
  }
}

// The box: a dark panel with a light edge, each item centred in its row; then shown.
void DrawPopupMenu()
{
  if (gPopupItemCount == 0)
    return;
  const int left = gPopupMenuList[0].left;
  const int right = gPopupMenuList[0].right;
  const int top = gPopupMenuList[0].top - POPUP_MARGIN / 2;
  const int bottom = gPopupMenuList[gPopupItemCount - 1].bottom + POPUP_MARGIN / 2;
  FillRect16(left, top, right + 1, bottom + 1, GetTextColor16(POPUP_EDGE_COLOUR));
  FillRect16(left + 1, top + 1, right, bottom, GetTextColor16(POPUP_PANEL_COLOUR));
  SetTextColorIndex(POPUP_TEXT_COLOUR);
  for (int i = 0; i < gPopupItemCount; ++i) {
    const Hotspot& row = gPopupMenuList[i];
    PrintCentredInRect(row.left, row.top + 3, row.right, row.bottom, &gScreenContext, "%s",
                       gPopupMenuItems[i].text);
  }
  SetTextColorIndex(0);
  FlipSurface();
}

// Every mouse message goes to the hotspots, moves included: the rows highlight as they hover.
void OnPopupMouse(const plat::Message& message)
{
  gMouseX = static_cast<s16>(message.x);
  gMouseY = static_cast<s16>(message.y);
  if (message.type == plat::MSG_LBUTTON_DOWN || message.type == plat::MSG_LBUTTON_UP)
    gLeftButtonDown = message.type == plat::MSG_LBUTTON_DOWN;
  if (message.type == plat::MSG_RBUTTON_DOWN || message.type == plat::MSG_RBUTTON_UP)
    gRightButtonDown = message.type == plat::MSG_RBUTTON_DOWN;
  ScanButtons(message.type, gMouseX, gMouseY);
}

}  // namespace

void ClearPopupMenu()
{
  for (PopupMenuItem& item : gPopupMenuItems) {
    std::free(item.text);
    item = {};
  }
  for (Hotspot& record : gPopupMenuList)
    record = {.flags = HS_END};
  gPopupItemCount = 0;
}

void AddPopupMenuItem(const char* text, HotspotProc procedure)
{
  if (text == nullptr || gPopupItemCount >= POPUP_MAX_ITEMS)
    return;
  char* copy = static_cast<char*>(std::malloc(std::strlen(text) + 1));
  if (copy == nullptr)
    return;
  std::strcpy(copy, text);
  const int width = MeasureTextWidth(copy);
  PopupMenuItem& item = gPopupMenuItems[gPopupItemCount];
  item.text = copy;
  item.width = static_cast<s16>(width);
  gPopupMenuList[gPopupItemCount] = {.flags = HS_ACTIVE, .shapeId = -1, .textId = -1,
                                     .click = procedure, .rightClick = procedure};
  ++gPopupItemCount;
}

int ShowPopupMenu(int x, int y)
{
  // 1. The box.
  gPopupResult = -1;
  LayOutPopupMenu(x, y);
  DrawPopupMenu();
  // 2. The loop: only cursor and dirty rectangles on idle passes.
  gPopupReturnMode = gLastGameMode;
  gModalReturnMode = gPopupReturnMode;
  gPopupRunning = 1;
  SetGameMode(GM_POPUP_MENU, 0);
  while (gPopupRunning && gGameMode == GM_POPUP_MENU) {
    const ModalStep step = RunModalStep(MODAL_BOX_WAIT_MS);
    if (step == MODAL_QUIT)
      break;
    if (step == MODAL_IDLE) {
      DrawCursor();
      UpdateDirtyRects(0);
    }
  }
  gPopupRunning = 0;
  // 3. Back.
  if (gGameMode == GM_POPUP_MENU) {
    RestoreLastGameMode();
    gLastGameMode = gPopupReturnMode;
  }
  RequestRedraw(1);
  return gPopupResult;
}

void PopupItemClicked()
{
  gPopupResult = gActiveButton;
  gPopupRunning = 0;
}

void EnterPopupMenu()
{
  SetHotspotList(gPopupMenuList);
}

void PopupMenuProc(const plat::Message& message)
{
  switch (message.type) {
    case plat::MSG_MOUSE_MOVE:
    case plat::MSG_LBUTTON_DOWN:
    case plat::MSG_LBUTTON_UP:
    case plat::MSG_RBUTTON_DOWN:
    case plat::MSG_RBUTTON_UP:
      OnPopupMouse(message);
      break;
    case plat::MSG_KEY_DOWN:
      if (message.key == plat::KEY_ESCAPE) {
        gPopupResult = -1;
        gPopupRunning = 0;
      } else if (message.key != plat::KEY_F11 && !gYesNoTwoButtons) {
        gPopupRunning = 0;
      }
      break;
    default:
      DefaultModeProc(message);
      break;
  }
}
