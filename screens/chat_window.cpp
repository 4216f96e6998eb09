// chat_window.cpp -- the chat log, its window over the main map and the entry loop.
//
// Owns gChatLog and the chat state. The window is drawn on gChatSurface (cleared to the
// colour key) and copied keyed to (20, 43) of the back buffer on every frame it is open.
#include "screens/chat_window.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "game/player.h"
#include "net/player_slots.h"
#include "net/session.h"
#include "net/setup_messages.h"
#include "platform/debug_log.h"
#include "platform/text.h"
#include "screens/main_map.h"
#include "shell/app_state.h"
#include "shell/dirty_rects.h"
#include "shell/display_surfaces.h"
#include "shell/draw_lock.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/screen.h"
#include "shell/sound_effects.h"
#include "shell/text_draw.h"
#include "shell/text_entry.h"

namespace {

constexpr int WINDOW_X = 20, WINDOW_Y = 43, WINDOW_W = 420, WINDOW_H = 200;
constexpr int SHOWN_LINES = 11;
constexpr int CHAT_SCREEN = 5;   // the CHAT message's target screen: the main map
constexpr int SOUND_CHAT = 2;
constexpr int SENDER_COLOURS[CHAT_SENDERS] = {1, 9, 6, 5};
constexpr int ENTRY_AREA = 9;

u8 gChatEntryRunning = 0;   // RunChatEntry's loop is active

// Cuts a typed line to what a chat line holds.
void CopyChatText(char (&out)[CHAT_TEXT_SIZE], const char* text)
{
  const size_t n = strnlen(text, CHAT_TEXT_SIZE - 1);
  std::memcpy(out, text, n);
  out[n] = 0;
}
DrawContext gChatEntryContext{10, 576, 790, 594, nullptr};   // the entry line (text area 9)

void DrawChatEntryLine(const char*)
{
  // The turn time ran out: the entry gives way to End Turn, which waits for it.
  if (gForceEndTurn) {
    CancelTextEntry();
    return;
  }
  ClearTextArea(ENTRY_AREA);
  DrawInputText(0, gEntryText, &gChatEntryContext);
}

void DrawChatText(const plat::Rect& box, const char* text)
{
  static constexpr int SHADOW[4][2] = {{-1, 1}, {0, -1}, {1, 0}, {0, 1}};
  SetTextColorIndex(7);
  for (const auto& d : SHADOW)
    DrawTextGdi(box, d[0], d[1], gChatSurface, text, plat::TEXT_LEFT);
}

}  // namespace

ChatLine gChatLog[CHAT_LOG_LINES];
s16 gChatIx = 0;
s16 gChatOffset = 0;
std::atomic<u8> gChatUnread{0};
u8 gChatEntryPending = 0;

void AddChatLine(const char* text, int sender, u8 redraw)
{
  if (text == nullptr || sender < 0 || sender >= CHAT_SENDERS)
    return;
  if (gChatIx > CHAT_LOG_LINES - 1) {
    std::memmove(&gChatLog[0], &gChatLog[1], sizeof(ChatLine) * (CHAT_LOG_LINES - 1));
    gChatIx = CHAT_LOG_LINES - 1;
  }
  ChatLine& line = gChatLog[gChatIx];
  std::memset(&line, 0, sizeof line);
  line.sender = u8(sender);
  std::strncpy(line.text, text, CHAT_MAX_CHARS);
  line.text[CHAT_MAX_CHARS] = 0;
  gChatOffset = s16(gChatIx - 10 > 0 ? gChatIx - 10 : 0);
  ++gChatIx;
  if (gChatWindowOpen) {
    if (redraw) {
      DrawChatWindow();
      if (gGameMode == GM_MAIN_MAP || (gGameMode == GM_TEXT_ENTRY && gLastGameMode == GM_MAIN_MAP))
        BlitChatWindow();
    }
  } else {
    gChatUnread = 1;
    PlaySoundEffect(SOUND_CHAT, 0);
  }
}

void ClearChatLog()
{
  std::memset(gChatLog, 0, sizeof gChatLog);
  gChatIx = 0;
  gChatOffset = 0;
}

void ReceiveChatLine(const char* text, size_t size, int sender)
{
  if (text == nullptr || size == 0 || sender < 0 || sender >= CHAT_SENDERS) {
    DebugPrint("ERROR : chat line from slot %d dropped\n", sender);
    return;
  }
  char line[CHAT_TEXT_SIZE];
  const size_t n = size < sizeof line - 1 ? size : sizeof line - 1;
  std::memcpy(line, text, n);
  line[n] = 0;
  AddChatLine(line, sender, 1);
}

void InitChatWindow()
{
  if (gChatSurface != nullptr)
    gChatSurface->Fill(nullptr, gColorKey);
}

void DrawChatWindow()
{
  if (gChatSurface == nullptr)
    return;
  std::lock_guard<std::recursive_mutex> lock(gDrawLock);
  gChatSurface->Fill(nullptr, gColorKey);
  const plat::Rect measureBox{1, 1, WINDOW_W - 2, WINDOW_H - 2};
  int y = 0, rows = 0;
  for (int i = 0; i < SHOWN_LINES && gChatOffset + i < CHAT_LOG_LINES && rows < SHOWN_LINES; ++i) {
    const ChatLine& line = gChatLog[gChatOffset + i];
    if (line.text[0] == 0)
      continue;
    char text[CHAT_TEXT_SIZE + 64];
    std::snprintf(text, sizeof text, "<%s> %s", NetworkPlayerName(line.sender), line.text);
    int width = 0, height = 0, lines = 0;
    MeasureText(line.text, &width, &height, &lines, measureBox);
    if (width > WINDOW_W - 2)
      height += 10;
    const int top = y + 1;
    if (top > WINDOW_H - 2)
      break;
    const plat::Rect box{0, top, WINDOW_W, top + height < WINDOW_H - 2 ? top + height : WINDOW_H - 2};
    rows += height / 10;
    y += height;
    DrawChatText(box, text);
    SetTextColorIndex(SENDER_COLOURS[line.sender < CHAT_SENDERS ? line.sender : 0]);
    DrawTextGdi(box, 0, 0, gChatSurface, text, plat::TEXT_LEFT);
  }
  SetTextColorIndex(0);
  gRedrawAll = 1;
}

plat::Rect ChatWindowRect()
{
  // The blit's own dirty rectangle: one column and row more than the window.
  return plat::Rect{WINDOW_X, WINDOW_Y, WINDOW_X + WINDOW_W + 1, WINDOW_Y + WINDOW_H + 1};
}

void BlitChatWindow()
{
  if (gChatSurface == nullptr || gBackSurface == nullptr)
    return;
  std::lock_guard<std::recursive_mutex> lock(gDrawLock);
  const plat::Rect source{0, 0, WINDOW_W, WINDOW_H};
  if (gBackSurface->BlitAt(WINDOW_X, WINDOW_Y, gChatSurface, &source, plat::BLIT_KEY_SRC) != plat::DISPLAY_OK) {
    DebugPrint("ERROR chat blit failed \n");
    return;
  }
  AddDirtyRect(WINDOW_X, WINDOW_Y, WINDOW_X + WINDOW_W, WINDOW_Y + WINDOW_H);
}

void ToggleChatWindow()
{
  gChatWindowOpen = 1 - gChatWindowOpen;
  Hotspot* list = gMainMapHotspots;
  if (gChatWindowOpen) {
    gChatUnread = 0;
    DrawChatWindow();
    list[MAIN_CHAT].flags |= HS_CHECKED;
  } else {
    list[MAIN_CHAT].flags &= u16(~HS_CHECKED);
  }
  for (int i : {MAIN_CHAT_TITLE, MAIN_CHAT_ENTRY}) {
    if (gChatWindowOpen)
      list[i].flags.Change(HS_SHOWN, HS_TRANSPARENT);
    else
      list[i].flags.Change(HS_TRANSPARENT, HS_SHOWN);
  }
  SetListButtonActive(list, MAIN_CHAT_TITLE, 1);
  SetListButtonActive(list, MAIN_CHAT_ENTRY, gChatWindowOpen ? 1 : 0);
  RequestRedraw(1);
  if (gChatWindowOpen)
    RunChatEntry();
}

void RunChatEntry()
{
  if (gChatEntryRunning)
    return;
  gChatEntryRunning = 1;
  const s32 mode = gGameMode;
  char initial[CHAT_TEXT_SIZE] = "";
  if (gChatEntryPending) {
    CopyChatText(initial, gEntryText);
    gChatEntryPending = 0;
  }
  bool first = true;
  for (;;) {
    EnterText(CHAT_MAX_CHARS, 0, first ? initial : nullptr, DrawChatEntryLine);
    first = false;
    // The turn time ran out under the entry: the line is kept, as when a turn ends over
    // the network, and the window comes back with it once the turn has changed.
    if (gForceEndTurn) {
      gChatUnread = 0;
      if (gChatWindowOpen)
        ToggleChatWindow();
      gChatEntryPending = 1;
      break;
    }
    // The window closed or the screen changed under the entry (a turn ended over the
    // network): keep the typed text for later instead of sending half a line.
    if (!gChatWindowOpen || gGameMode != mode) {
      gChatEntryPending = gEntryText[0] != 0;
      break;
    }
    if (gEntryEndedByClick) {
      ReplayDeferredClick();
      break;
    }
    char text[CHAT_TEXT_SIZE];
    CopyChatText(text, gEntryText);
    MessageChat(text, gIAm, CHAT_SCREEN);
    AddChatLine(text, gIAm, 1);
    if (gEntryCancelled)
      break;
  }
  gChatEntryRunning = 0;
  RequestRedraw(1);
}

void ResumePendingChatEntry()
{
  // A turn that ran out ends first.
  if (gForceEndTurn)
    return;
  if (gChatEntryPending && !gChatEntryRunning) {
    if (!gChatWindowOpen)
      ToggleChatWindow();
    else
      RunChatEntry();
  }
}
