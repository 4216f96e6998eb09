// message_window.cpp -- the framed message window (GM_MESSAGE_WINDOW), timed and side
// messages.
//
// Owns gMessageRect and gMessageText. The window keeps the mode to go back to itself: a box
// opened while it shows (which rewrites gModalReturnMode) cannot lose it.
#include "shell/message_window.h"

#include <algorithm>
#include <cstring>

#include "platform/clock.h"
#include "platform/debug_log.h"
#include "shell/app_state.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/modal_loop.h"
#include "shell/dirty_rects.h"
#include "shell/interface_shapes.h"
#include "shell/music.h"
#include "shell/screen.h"
#include "shell/shape.h"
#include "shell/text_draw.h"

s32 gMessageRect[4] = {};
char gMessageText[MESSAGE_TEXT_SIZE] = {};

namespace {

constexpr int MESSAGE_MARGIN = 10;

s32 gMessageReturnMode = 0;
void (*gMessageCloseHook)() = nullptr;

constexpr int MESSAGE_FRAME_COUNT = 10;   // of BRIEF.S16
constexpr int MESSAGE_BACKDROP_FRAME = 9;
constexpr int MESSAGE_TEXT_COLOUR = 6;

s32 gMessageFrameWidth[MESSAGE_FRAME_COUNT];
s32 gMessageFrameHeight[MESSAGE_FRAME_COUNT];
bool gMessageFrameSizesCached = false;

void OnMessageClick() { CloseMessageWindow(); }

// Taken once: the shapes stay loaded for the whole run. Missing frames count as 0 x 0.
void CacheMessageFrameSizes()
{
  if (gMessageFrameSizesCached)
    return;
  for (int i = 0; i < MESSAGE_FRAME_COUNT; ++i) {
    const bool present = i < gBriefShapes.count && gBriefShapes.items != nullptr;
    gMessageFrameWidth[i] = present ? gBriefShapes.items[i].width : 0;
    gMessageFrameHeight[i] = present ? gBriefShapes.items[i].height : 0;
  }
  gMessageFrameSizesCached = gBriefShapes.count >= MESSAGE_FRAME_COUNT;
}

// Word-wrapped size of a text within a rectangle (inclusive corners).
void MeasureMessage(const char* text, int left, int top, int right, int bottom, int* width,
                    int* height)
{
  int lines = 0;
  *width = 0;
  *height = 0;
  if (text == nullptr || text[0] == 0)
    return;
  MeasureText(text, width, height, &lines, plat::Rect{left, top, right + 1, bottom + 1});
}

Hotspot gMessageHotspots[] = {
    {.flags = HS_ACTIVE, .left = 0, .top = 0, .right = 799, .bottom = 599, .shapeId = -1,
     .textId = -1, .click = OnMessageClick, .rightClick = OnMessageClick},
    {.flags = HS_END},
};

// The text rectangle grown by the margin and kept on the screen.
void SetMessageRect(int left, int top, int right, int bottom)
{
  gMessageRect[0] = std::max(0, left - MESSAGE_MARGIN);
  gMessageRect[1] = std::max(0, top - MESSAGE_MARGIN);
  gMessageRect[2] = std::min(799, right + MESSAGE_MARGIN);
  gMessageRect[3] = std::min(599, bottom + MESSAGE_MARGIN);
}

void SetMessageText(const char* text)
{
  std::memset(gMessageText, 0, sizeof gMessageText);
  if (text != nullptr)
    std::strncpy(gMessageText, text, sizeof gMessageText - 1);
}

void MarkMessageRectDirty()
{
  AddDirtyRect(static_cast<s16>(gMessageRect[0]), static_cast<s16>(gMessageRect[1]),
               static_cast<s16>(gMessageRect[2]), static_cast<s16>(gMessageRect[3]));
}

}  // namespace

void OpenMessageWindow(const char* text, int left, int top, int right, int bottom)
{
  // 1. Where and what.
  SetMessageRect(left, top, right, bottom);
  SetMessageText(text);
  // 2. Over the current screen; a second window over the first keeps the first's mode.
  if (gGameMode != GM_MESSAGE_WINDOW)
    gMessageReturnMode = gLastGameMode;
  gModalReturnMode = gMessageReturnMode;
  RequestRedraw(1);
  DrawMessageFrame();
  SetGameMode(GM_MESSAGE_WINDOW, 1);
  SetHotspotList(gMessageHotspots);
  MarkMessageRectDirty();
}

void CloseMessageWindow()
{
  if (gGameMode == GM_MESSAGE_WINDOW) {
    RestoreLastGameMode();
    gLastGameMode = gMessageReturnMode;
  }
  gRedrawAll = 1;
  RequestRedraw(1);
  if (gVoicePlaying)
    StopMusic();
  // Last: the hook may switch to another screen.
  if (gMessageCloseHook != nullptr) {
    void (*hook)() = gMessageCloseHook;
    gMessageCloseHook = nullptr;
    hook();
  }
}

void SetMessageWindowCloseHook(void (*hook)()) { gMessageCloseHook = hook; }

void ShowMessage(const char* text)
{
  int width = 0, height = 0;
  MeasureMessage(text, 100, 10, 700, 590, &width, &height);
  DebugPrint("DEMO dims = %d,%d \n %s", width, height, text != nullptr ? text : "");
  if (width == 0 || height == 0)
    return;
  ++width;
  const int left = 400 - width / 2;
  const int top = 300 - height / 2;
  OpenMessageWindow(text, left, top, left + width, top + height);
  DrawMessageText();
}

void ShowTimedMessage(const char* text, int seconds, u8 redrawAfter)
{
  const u32 start = plat::TimeMs();
  ShowMessage(text);
  const u32 limit = static_cast<u32>(std::max(0, seconds)) * 1000u;
  while (gGameMode == GM_MESSAGE_WINDOW) {
    if (PumpMessagesOnce() != 0)
      break;
    plat::SleepMs(1);
    if (plat::TimeMs() - start > limit) {
      CloseMessageWindow();
      break;
    }
  }
  if (redrawAfter)
    RequestRedraw(1);
}

void ShowSideMessage(const char* text)
{
  int width = 0, height = 0;
  MeasureMessage(text, 0, 0, 400, 600, &width, &height);
  if (width == 0 || height == 0)
    return;
  ++width;
  const int left = 400 - width / 2;
  const int top = 400 - height / 2;
  SetMessageRect(left, top, left + width, top + height);
  SetMessageText(text);
  MarkMessageRectDirty();
  DrawMessageFrame();
  DrawMessageText();
}

void DrawMessageFrame()
{
  CacheMessageFrameSizes();
  // The backdrop tiles the whole window, clipped to it, so that no corner stays bare.
  DrawContext window;
  InitDrawContext(&window, gMessageRect[0], gMessageRect[1], gMessageRect[2], gMessageRect[3]);
  const int tileWidth = gMessageFrameWidth[MESSAGE_BACKDROP_FRAME];
  const int tileHeight = gMessageFrameHeight[MESSAGE_BACKDROP_FRAME];
  if (tileWidth > 0 && tileHeight > 0) {
    const int width = gMessageRect[2] - gMessageRect[0] + 1;
    const int height = gMessageRect[3] - gMessageRect[1] + 1;
    for (int y = 0; y < height; y += tileHeight)
      for (int x = 0; x < width; x += tileWidth)
        DrawShapeTranslucent(&window, &gBriefShapes, MESSAGE_BACKDROP_FRAME, x, y);
  }
  SaveBackground();
}

void DrawMessageText()
{
  RestoreBackground();
  if (gMessageText[0] == 0)
    return;
  DrawContext text;
  InitDrawContext(&text, gMessageRect[0] + MESSAGE_MARGIN, gMessageRect[1] + MESSAGE_MARGIN,
                  gMessageRect[2] - MESSAGE_MARGIN, gMessageRect[3] - MESSAGE_MARGIN);
  SetTextColorIndex(MESSAGE_TEXT_COLOUR);
  DrawTextWithCursor(0, gMessageText, &text, 0);
  SetTextColorIndex(0);
}
