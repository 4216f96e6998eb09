// setup_chat.cpp -- the chat of the game-setup page.
//
// Draws the shared chat log into text area 105: up to seven rows from gChatOffset, each
// line shadowed in black and then in its sender's colour. A line that arrives while another
// screen shows is kept for when the page is drawn again.
#include "net/setup_chat.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "net/mplay_setup.h"
#include "net/player_slots.h"
#include "net/session.h"
#include "net/setup_messages.h"
#include "platform/text.h"
#include "screens/chat_window.h"
#include "shell/draw_context.h"
#include "shell/draw_lock.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/screen.h"
#include "shell/text_draw.h"
#include "shell/text_entry.h"

namespace {

constexpr int CHAT_AREA = 105, ENTRY_AREA = 118;
constexpr int SHOWN_LINES = 7;
constexpr int SETUP_CHAT_CHARS = 22;
constexpr int WIDE_LINE_EXTRA = 10;   // a line wider than the area takes a row more
constexpr u8 SHADOW_COLOUR = 7;

void DrawSetupChatEntryLine(const char* text)
{
  DrawMplayRecord(MPLAY_CHAT_ENTRY);
  const TextArea& a = gTextAreas[ENTRY_AREA];
  const DrawContext line{a.x1, a.y1, a.x2, a.y2, gScreenContext.surface};
  SetTextColorIndex(0);
  DrawInputText(0, text, &line);
}

}  // namespace

void AddSetupChatLine(const char* text, int sender)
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
  const size_t n = strnlen(text, CHAT_MAX_CHARS);
  std::memcpy(line.text, text, n);
  gChatOffset = s16(std::max(gChatIx - (SHOWN_LINES - 1), 0));
  ++gChatIx;
  DrawSetupChat();
}

void DrawSetupChat()
{
  if (!IsMplaySetupShown())
    return;
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  ClearTextArea(CHAT_AREA);
  const TextArea& a = gTextAreas[CHAT_AREA];
  const plat::Rect areaRect{a.x1, a.y1, a.x2 + 1, a.y2 + 1};
  static constexpr int kShadow[4][2] = {{-1, 1}, {0, -1}, {1, 0}, {0, 1}};
  int used = 0;
  for (int i = 0; i < SHOWN_LINES && gChatOffset + i < CHAT_LOG_LINES; ++i) {
    const ChatLine& line = gChatLog[gChatOffset + i];
    if (line.text[0] == 0)
      continue;
    int width = 0, height = 0, lines = 0;
    MeasureText(line.text, &width, &height, &lines, areaRect);
    if (width > a.x2 - a.x1)
      height += WIDE_LINE_EXTRA;
    const int top = a.y1 + used;
    if (top > a.y2)
      break;
    const DrawContext box{a.x1, top, a.x2, std::min(top + height, int(a.y2)), gScreenContext.surface};
    SetTextColorIndex(SHADOW_COLOUR);
    for (const auto& d : kShadow)
      PrintInContext(d[0], d[1], line.text, &box, plat::TEXT_LEFT);
    SetTextColorIndex(line.sender < NET_SLOTS ? gPlayerColours[line.sender] : 9);
    PrintInContext(0, 0, line.text, &box, plat::TEXT_LEFT);
    used += height;
  }
  SetTextColorIndex(0);
  gRedrawAll = 1;
}

void ScrollSetupChatUp()
{
  if (gChatOffset > 0)
    --gChatOffset;
  DrawSetupChat();
}

void ScrollSetupChatDown()
{
  // Down to the newest line, which the offset of the newest seven rows shows.
  if (gChatOffset + SHOWN_LINES < gChatIx)
    ++gChatOffset;
  DrawSetupChat();
}

void RunSetupChatEntry()
{
  for (;;) {
    EnterText(SETUP_CHAT_CHARS, 0, nullptr, DrawSetupChatEntryLine);
    // The game started or the session ended under the entry: nothing is sent.
    if (gGameMode != GM_MULTIPLAYER_SETUP)
      break;
    if (gEntryEndedByClick) {
      ReplayDeferredClick();
      break;
    }
    char text[CHAT_TEXT_SIZE];
    const size_t n = strnlen(gEntryText, CHAT_MAX_CHARS);
    std::memcpy(text, gEntryText, n);
    text[n] = 0;
    MessageChat(text, gIAm, CHAT_TARGET_SETUP);
    AddSetupChatLine(text, gIAm);
    if (gEntryCancelled)
      break;
  }
  DrawMplayRecord(MPLAY_CHAT_ENTRY);
}
