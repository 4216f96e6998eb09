// text_entry.cpp -- text and number entry (GM_TEXT_ENTRY).
//
// Owns gEntryText and the entry state. Every edit keeps the text zero-terminated within
// ENTRY_MAX_CHARS characters, gEntryLength equal to its length and the caret inside it, so
// no count can drift from the text. A typed character replaces the one at the caret, or is
// appended at the end; Insert only flips gEntryLengthFollowsCaret.
#include "shell/text_entry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "net/transport.h"
#include "platform/text.h"
#include "shell/app_state.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/modal_loop.h"

char gEntryText[ENTRY_TEXT_SIZE] = {};
s16 gEntryCaret = 0;
s16 gEntryLength = 0;
s16 gEntryMaxLength = ENTRY_MAX_CHARS;
u8 gEntryNumberMode = 0;
s32 gEntryMin = 0, gEntryMax = 0;
u8 gEntryFileNameOnly = 0;
u8 gEntryRunning = 0;
u8 gEntryCancelled = 0;
u8 gEntryEndedByClick = 0;
u8 gEntryLengthFollowsCaret = 1;
s32 gDeferredClickMessage = 0;
s16 gDeferredClickX = 0, gDeferredClickY = 0;

namespace {

bool IsDigit(u8 c) { return c >= '0' && c <= '9'; }

// Letters, digits, punctuation and space. Typed text may hold '%': it is never a format.
bool IsEntryTextChar(u8 c)
{
  return plat::IsAlpha1252(c) || plat::IsDigit1252(c) || plat::IsPunct1252(c) || c == ' ';
}

// File names stay portable: ASCII letters, digits, '_' and a space that does not lead.
bool IsFileNameChar(u8 c, int caret)
{
  if (c == ' ')
    return caret > 0;
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c) || c == '_';
}

void SetEntryText(const char* text, int maxChars)
{
  std::memset(gEntryText, 0, sizeof gEntryText);
  if (text != nullptr)
    std::strncpy(gEntryText, text, static_cast<size_t>(std::clamp(maxChars, 0, ENTRY_MAX_CHARS)));
  gEntryLength = static_cast<s16>(std::strlen(gEntryText));
}

// The decimal value of the text, saturated: a long run of digits cannot overflow.
s64 GetEntryNumber()
{
  s64 value = 0;
  int i = 0;
  const bool negative = gEntryText[0] == '-';
  if (negative)
    i = 1;
  for (; IsDigit(static_cast<u8>(gEntryText[i])); ++i)
    value = std::min<s64>(value * 10 + (gEntryText[i] - '0'), s64(1) << 40);
  return negative ? -value : value;
}

void SetEntryNumberText(s32 value)
{
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
  SetEntryText(digits, ENTRY_MAX_CHARS);
}

// Above the maximum the text becomes the maximum, with the caret at its end.
void ClampEntryNumber()
{
  if (GetEntryNumber() <= gEntryMax)
    return;
  SetEntryNumberText(gEntryMax);
  gEntryCaret = gEntryLength;
}

void RemoveEntryChar(int index)
{
  if (index < 0 || index >= gEntryLength)
    return;
  std::memmove(gEntryText + index, gEntryText + index + 1, static_cast<size_t>(gEntryLength - index));
  --gEntryLength;
}

// Writes c at the caret (replacing, or appending at the end) and moves the caret on.
void PutEntryChar(u8 c)
{
  if (gEntryCaret >= ENTRY_MAX_CHARS || gEntryCaret >= gEntryMaxLength || gEntryCaret > gEntryLength)
    return;
  gEntryText[gEntryCaret] = static_cast<char>(c);
  if (gEntryCaret == gEntryLength) {
    ++gEntryLength;
    gEntryText[gEntryLength] = 0;
  }
  ++gEntryCaret;
}

void OnEntryKey(u32 key)
{
  switch (key) {
    case plat::KEY_BACKSPACE:
      if (gEntryLength <= 0)
        return;
      // Inside the text the character at the caret goes; at the end the last one.
      RemoveEntryChar(gEntryCaret < gEntryLength ? gEntryCaret : gEntryLength - 1);
      gEntryCaret = static_cast<s16>(std::max(0, gEntryCaret - 1));
      break;
    case plat::KEY_DELETE:
      if (gEntryLength > 0 && gEntryCaret < gEntryLength - 1)
        RemoveEntryChar(gEntryCaret);
      break;
    case plat::KEY_HOME:
      gEntryCaret = 0;
      return;
    case plat::KEY_END:
      gEntryCaret = static_cast<s16>(std::max(0, gEntryLength - 1));
      return;
    case plat::KEY_INSERT:
      gEntryLengthFollowsCaret = !gEntryLengthFollowsCaret;
      return;
    case plat::KEY_ESCAPE:
      gEntryCancelled = 1;
      gEntryRunning = 0;
      return;
    case plat::KEY_RETURN:
    case plat::KEY_PAD_ENTER:
      gEntryRunning = 0;
      return;
    default:
      return;
  }
  gEntryCaret = static_cast<s16>(std::min<int>(gEntryCaret, gEntryLength));
  if (gEntryNumberMode)
    ClampEntryNumber();
}

void OnEntryChar(u8 c)
{
  if (gEntryNumberMode) {
    if (!IsDigit(c))
      return;
    PutEntryChar(c);
    ClampEntryNumber();
    return;
  }
  const bool taken = gEntryFileNameOnly ? IsFileNameChar(c, gEntryCaret) : IsEntryTextChar(c);
  if (taken && gEntryCaret < gEntryMaxLength)
    PutEntryChar(c);
}

void OnEntryButtonUp(const plat::Message& message)
{
  if (message.type == plat::MSG_LBUTTON_UP)
    gLeftButtonDown = 0;
  else
    gRightButtonDown = 0;
  gEntryEndedByClick = 1;
  gEntryRunning = 0;
  gDeferredClickMessage = static_cast<s32>(message.type);
  gDeferredClickX = static_cast<s16>(message.x);
  gDeferredClickY = static_cast<s16>(message.y);
}

// Runs the entry loop; the callback draws the field after each message and idle pass.
void RunEntryLoop(EntryCallback callback, bool pollNetwork)
{
  while (gEntryRunning && gGameMode == GM_TEXT_ENTRY) {
    const ModalStep step = RunModalStep(MODAL_BOX_WAIT_MS);
    if (step == MODAL_QUIT) {
      gEntryCancelled = 1;   // the program ends: nobody may act on the text
      return;
    }
    if (callback != nullptr)
      callback(gEntryText);
    if (step == MODAL_IDLE) {
      if (pollNetwork)
        PollNetwork();
      DrawModalFrame();
    }
  }
}

// Back to the screen underneath; an entry whose mode was changed under it (a network
// message) is cancelled as if Esc had been pressed.
void LeaveTextEntry(s32 returnMode)
{
  if (gGameMode != GM_TEXT_ENTRY) {
    gEntryCancelled = 1;
    return;
  }
  RestoreLastGameMode();
  gLastGameMode = returnMode;
}

// The common start of both entries; returns the mode to go back to.
s32 BeginTextEntry()
{
  const s32 returnMode = gLastGameMode;
  gModalReturnMode = returnMode;
  gDeferredClickMessage = 0;   // a release kept from an earlier entry must not be replayed
  gEntryRunning = 1;
  gEntryCancelled = 0;
  gEntryEndedByClick = 0;
  SetGameMode(GM_TEXT_ENTRY, 0);
  return returnMode;
}

}  // namespace

u8 EnterText(int maxLength, u8 fileNameOnly, const char* initial, EntryCallback callback)
{
  if (callback == nullptr)
    return 0;
  // 1. The text, cut to what the field may hold.
  const int maxChars = std::clamp(maxLength, 0, ENTRY_MAX_CHARS);
  SetEntryText(initial, maxChars);
  gEntryCaret = gEntryLength;
  // 2. Switch and edit.
  gEntryNumberMode = 0;
  gEntryFileNameOnly = fileNameOnly;
  gEntryMaxLength = static_cast<s16>(maxChars);
  const s32 returnMode = BeginTextEntry();
  RunEntryLoop(callback, true);
  // 3. Back.
  LeaveTextEntry(returnMode);
  return 1;
}

s32 EnterNumber(s32 initial, s32 minimum, s32 maximum, EntryCallback callback, u8 caretAtEnd)
{
  // 1. The value as text.
  SetEntryNumberText(initial);
  gEntryCaret = caretAtEnd ? gEntryLength : static_cast<s16>(std::max(0, gEntryLength - 1));
  gEntryMin = minimum;
  gEntryMax = maximum;
  // 2. Switch and edit; idle passes only draw.
  gEntryNumberMode = 1;
  gEntryFileNameOnly = 0;
  gEntryMaxLength = ENTRY_FIELD_CHARS;
  const s32 returnMode = BeginTextEntry();
  RunEntryLoop(callback, false);
  // 3. The value, raised to the minimum.
  gEntryNumberMode = 0;
  const s64 value = std::max<s64>(GetEntryNumber(), minimum);
  LeaveTextEntry(returnMode);
  return static_cast<s32>(std::min<s64>(value, INT32_MAX));
}

void ReplayDeferredClick()
{
  if (gDeferredClickMessage == 0)
    return;
  const u32 message = static_cast<u32>(gDeferredClickMessage);
  gDeferredClickMessage = 0;
  ScanButtons(message, gDeferredClickX, gDeferredClickY);
}

void CancelTextEntry()
{
  gEntryCancelled = 1;
  gEntryRunning = 0;
}

void TextEntryProc(const plat::Message& message)
{
  switch (message.type) {
    case plat::MSG_KEY_DOWN:
      OnEntryKey(message.key);
      break;
    case plat::MSG_CHAR:
      OnEntryChar(static_cast<u8>(message.key));
      break;
    case plat::MSG_MOUSE_MOVE:
      gMouseX = static_cast<s16>(message.x);
      gMouseY = static_cast<s16>(message.y);
      break;
    case plat::MSG_LBUTTON_UP:
    case plat::MSG_RBUTTON_UP:
      OnEntryButtonUp(message);
      break;
    default:
      DefaultModeProc(message);
      break;
  }
}
