// yes_no_box.cpp -- the yes/no box (GM_YES_NO) and its loop.
//
// Owns gYesNoTwoButtons, gYesNoResult and gYesNoText. A two-button box answers Yes only
// when Yes was clicked: a box that closes any other way (No, a network message or a button
// procedure changing the mode under it, MSG_QUIT) answers No.
#include "shell/yes_no_box.h"

#include "net/transport.h"
#include "platform/text.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/modal_loop.h"
#include "shell/app_state.h"
#include "shell/draw_context.h"
#include "shell/frame_loop.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/text_draw.h"
#include "shell/popup_menu.h"

u8 gYesNoTwoButtons = 1;
u8 gYesNoResult = 0;
char gYesNoText[100] = {};

namespace {

enum { YESNO_BTN_YES, YESNO_BTN_NO, YESNO_BTN_SCREEN, YESNO_BTN_COUNT };

constexpr int YESNO_BOX_X = 194, YESNO_BOX_Y = 184;   // frame 0 of gamefunc.s16
constexpr int YESNO_TEXT_LEFT = 224, YESNO_TEXT_WIDTH = 337;
constexpr int YESNO_TEXT_COLOUR = 9;

void OnYesNoClick();
void OnYesNoHover();
void OnYesNoPreDraw(int) {}   // the box is redrawn whole; nothing to restore under a button

constexpr u16 YESNO_BUTTON_FLAGS = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW;

Hotspot gYesNoHotspots[] = {
    {.flags = YESNO_BUTTON_FLAGS, .left = 501, .top = 287, .right = 526, .bottom = 322,
     .shapeId = 98, .textId = -1, .preDraw = OnYesNoPreDraw, .click = OnYesNoClick,
     .rightClick = OnYesNoClick, .hover = OnYesNoHover},
    {.flags = YESNO_BUTTON_FLAGS, .left = 540, .top = 287, .right = 565, .bottom = 322,
     .shapeId = 88, .textId = -1, .preDraw = OnYesNoPreDraw, .click = OnYesNoClick,
     .rightClick = OnYesNoClick, .hover = OnYesNoHover},
    {.flags = HS_ACTIVE, .left = 0, .top = 0, .right = 800, .bottom = 600, .shapeId = -1,
     .textId = -1, .click = OnYesNoClick, .rightClick = OnYesNoClick, .hover = OnYesNoHover},
    {.flags = HS_END},
};
static_assert(std::size(gYesNoHotspots) == YESNO_BTN_COUNT + 1);

void OnYesNoClick()
{
  switch (gActiveButton) {
    case YESNO_BTN_YES:
      gYesNoResult = 1;
      gPopupRunning = 0;
      break;
    case YESNO_BTN_NO:
      gYesNoResult = 0;
      gPopupRunning = 0;
      break;
    default:
      if (!gYesNoTwoButtons) {   // a message: any click closes it
        gYesNoResult = 1;
        gPopupRunning = 0;
      }
      break;
  }
}

void OnYesNoHover()
{
  if (!gYesNoTwoButtons || gActiveButton == gHelpButton)
    return;
  if (gHelpButton >= 0)
    DrawHotspot(gHelpButton);
  if (gActiveButton == YESNO_BTN_YES || gActiveButton == YESNO_BTN_NO)
    DrawHotspotHighlight();
  gHelpButton = gActiveButton;
}

// The main window only records mouse moves; as in the frame loop, the last one reaches the
// buttons on an idle pass, so that Yes and No highlight under the mouse.
void OfferYesNoHover()
{
  if (gLastWindowMessage != static_cast<s32>(plat::MSG_MOUSE_MOVE))
    return;
  gLastWindowMessage = 0;
  HandleMouseHover(plat::MSG_MOUSE_MOVE);
}

}  // namespace

void DrawYesNoText(const char* text, int left, int top, int right, int bottom)
{
  int width = 0, height = 0, lines = 0;
  MeasureText(text, &width, &height, &lines, plat::Rect{left, top, right, bottom});
  const int textHeight = lines * plat::TEXT_LINE_HEIGHT;
  const int y = top + std::max(0, (bottom - top + 1 - textHeight) / 2);
  PrintCentredInRect(left, y, right, bottom, &gScreenContext, "%s", text);
}

u8 AskYesNo(const char* text, u8 twoButtons)
{
  if (text == nullptr || text[0] == 0)
    return 1;
  // 1. Set up and switch; the screen underneath keeps its own previous mode.
  gYesNoTwoButtons = twoButtons;
  std::strncpy(gYesNoText, text, sizeof gYesNoText - 1);
  gYesNoText[sizeof gYesNoText - 1] = 0;
  const s32 returnMode = gLastGameMode;
  gModalReturnMode = returnMode;
  gPopupRunning = 1;
  SetGameMode(GM_YES_NO, 1);
  // 2. Frames go on until an answer or a mode change.
  bool quit = false;
  while (gPopupRunning && gGameMode == GM_YES_NO) {
    const ModalStep step = RunModalStep(MODAL_BOX_WAIT_MS);
    if (step == MODAL_QUIT) {
      quit = true;
      break;
    }
    if (step == MODAL_IDLE) {
      OfferYesNoHover();
      PollNetwork();
      DrawModalFrame();
    }
  }
  const bool changedUnder = gGameMode != GM_YES_NO;
  // 3. Back to the screen, unless something else already took over.
  if (!changedUnder) {
    RestoreLastGameMode();
    gLastGameMode = returnMode;
  }
  gPopupRunning = 0;
  if (quit || (changedUnder && gYesNoTwoButtons))
    return 0;
  return gYesNoResult;
}

void EnterYesNoBox()
{
  SetHotspotList(gYesNoHotspots);
  for (int button : {YESNO_BTN_YES, YESNO_BTN_NO}) {
    SetButtonActive(button, gYesNoTwoButtons);
    SetButtonVisible(button, gYesNoTwoButtons);
  }
  gHelpButton = -1;
  // Only a Yes click makes a question's answer Yes; a message answers 1 when closed.
  gYesNoResult = gYesNoTwoButtons ? 0 : 1;
}

void DrawYesNoBox()
{
  // 1. The box.
  DrawShape(&gScreenContext, &gGameFuncShapes, 0, YESNO_BOX_X, YESNO_BOX_Y);
  // 2. The text, centred both ways in its box (lower when there are no buttons under it).
  SetTextColorIndex(YESNO_TEXT_COLOUR);
  const int top = gYesNoTwoButtons ? 187 : 211;
  const int bottom = gYesNoTwoButtons ? 284 : 310;
  DrawYesNoText(gYesNoText, YESNO_TEXT_LEFT, top, YESNO_TEXT_LEFT + YESNO_TEXT_WIDTH, bottom);
  SetTextColorIndex(0);
  // 3. The buttons.
  DrawHotspotTable(gYesNoHotspots);
}
