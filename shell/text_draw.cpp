// text_draw.cpp -- the print family, measuring, scrolled text, carets, colours, fills and hints.
//
// Owns gTextColor, gTextBuffer, the caret state and gHints. One layout (plat::LayoutText)
// serves drawing, measuring, line counts and TextFromLine, so they always agree.
#include "shell/text_draw.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string_view>
#include <vector>

#include "game/unit_values.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/text.h"
#include "screens/chat_window.h"
#include "shell/app_state.h"
#include "shell/cursor.h"
#include "shell/dirty_rects.h"
#include "shell/display_surfaces.h"
#include "shell/draw_context.h"
#include "shell/draw_lock.h"
#include "shell/game_mode.h"

// Draws, measures and scrolls game text, blinks carets and keeps the hint slots. The formatted
// prints write into gTextBuffer and pass it to PrintInContext, which draws through DrawTextGdi in
// the colour last set in gTextColor and marks the changed part of the back buffer as dirty.
// Measuring, line counts and scrolling share LayoutTextLines, so what they report fits what is
// drawn. Buffers and colour are shared state, so the drawing functions hold gDrawLock while they
// run; the lock is recursive because they call one another.
TextRgb gTextColor = {251, 251, 153};
char gTextBuffer[TEXT_BUFFER_SIZE];
Hint gHints[MAX_HINTS];
// Two carets that blink apart: the first pair belongs to PrintBlinkingCursor, the input pair to
// DrawInputText.
u8 gCaretOn = 0, gInputCaretOn = 0;
u32 gCaretTime = 0, gInputCaretTime = 0;

static const TextRgb gTextColours[TEXT_COLOUR_COUNT] = {
    {251, 251, 153}, {220, 220, 50}, {255, 128, 64}, {255, 0, 0},     {255, 219, 111},
    {128, 255, 255}, {255, 255, 255}, {0, 0, 0},     {0, 50, 0},      {125, 255, 100},
    {255, 75, 0},    {255, 255, 0},   {255, 64, 0},  {200, 200, 200},
};

// One byte longer than gTextBuffer, so a full buffer of TEXT_BUFFER_SIZE - 1 characters still has
// room for the bar and the terminator.
static char gCaretText[TEXT_BUFFER_SIZE + 1];   // a text with its caret appended

using DrawHold = std::lock_guard<std::recursive_mutex>;

// ---- colours and fills ----

void SetTextColorIndex(int n)
{
  // An index outside the table, such as -1, falls back to colour 0.
  gTextColor = gTextColours[static_cast<unsigned>(n) < TEXT_COLOUR_COUNT ? n : 0];
}

static u16 PackTextRgb(const TextRgb& c)
{
  return plat::PackRgb(plat::GetDisplayFormat(), c.r, c.g, c.b);
}

u16 GetTextColor16(int n)
{
  return PackTextRgb(gTextColours[static_cast<unsigned>(n) < TEXT_COLOUR_COUNT ? n : 0]);
}

void SetBonusColor()
{
  // The flag works once: red-orange (12) if it was set, green (9) if not, and clearing it makes
  // the next call green again unless it is set anew.
  SetTextColorIndex(gBonusApplied ? 12 : 9);
  gBonusApplied = 0;
}

void FillRect16(int x1, int y1, int x2, int y2, u16 pixel)
{
  DrawHold hold(gDrawLock);
  if (gBackSurface == nullptr)
    return;
  const plat::Rect rect{x1, y1, x2, y2};
  gBackSurface->Fill(&rect, pixel);
  AddDirtyRect(x1, y1, x2, y2);
}

// ---- the primitive and the print family ----

int DrawTextGdi(const plat::Rect& rect, int x, int y, plat::Surface* surface, const char* text, u32 alignment)
{
  DrawHold hold(gDrawLock);
  if (surface == nullptr || text == nullptr)
    return 0;
  // The whole rectangle moves by x and y and keeps its width. A context from 10 to 109 is 10 to
  // 110 here; with x = 5 it becomes 15 to 115, still 100 wide, so lines break where CountTextLines
  // expects.
  plat::Rect shifted{rect.left + x, rect.top + y, rect.right + x, rect.bottom + y};
  return plat::DrawTextOnSurface(surface, text, shifted, alignment | plat::TEXT_WORDBREAK,
                                 PackTextRgb(gTextColor));
}

// The context's inclusive rectangle as an exclusive one.
static plat::Rect ContextRect(const DrawContext* context)
{
  return plat::Rect{context->x0, context->y0, context->x1 + 1, context->y1 + 1};
}

static int ContextWidth(const DrawContext* context) { return context->x1 - context->x0 + 1; }

int PrintInContext(int x, int y, const char* text, const DrawContext* context, u32 alignment)
{
  DrawHold hold(gDrawLock);
  if (context == nullptr || text == nullptr)
    return 0;
  // A context without a surface means the back buffer; if that is missing too, DrawTextGdi returns
  // 0 and nothing is marked.
  plat::Surface* surface = context->surface != nullptr ? context->surface : gBackSurface;
  const plat::Rect rect = ContextRect(context);
  const int height = DrawTextGdi(rect, x, y, surface, text, alignment);
  if (height <= 0)
    return 0;
  // Only the lines drawn are marked: a changing value stays a small copy.
  if (surface == gBackSurface)
    AddDirtyRect(rect.left + x, rect.top + y, rect.right + x, rect.top + y + height);
  return CountTextLines(text, context);
}

// Formats into gTextBuffer; false for a null format.
static bool FormatText(const char* format, va_list args)
{
  if (format == nullptr)
    return false;
  std::vsnprintf(gTextBuffer, sizeof gTextBuffer, format, args);
  return true;
}

void PrintXY(int x, int y, const DrawContext* context, const char* format, ...)
{
  // Taken before formatting: another thread's print could otherwise replace gTextBuffer before
  // PrintInContext has read it.
  DrawHold hold(gDrawLock);
  if (format == nullptr) {
    DebugPrint("ERROR : PrintXY %d %s \n", __LINE__, __FILE__);
    return;
  }
  va_list args;
  va_start(args, format);
  FormatText(format, args);
  va_end(args);
  PrintInContext(x, y, gTextBuffer, context, plat::TEXT_LEFT);
}

// The rectangle relative to the context's origin, as a context of its own.
static void PrintInRect(int left, int top, int right, int bottom, const DrawContext* context, u32 alignment,
                        const char* format, va_list args)
{
  if (context == nullptr || !FormatText(format, args))
    return;
  // The corners stay inclusive: with a context at x0 = 100, left 20 and right 59 give 120 to 159,
  // which is 40 pixels wide.
  const DrawContext rect{context->x0 + left, context->y0 + top, context->x0 + right, context->y0 + bottom,
                         context->surface};
  PrintInContext(0, 0, gTextBuffer, &rect, alignment);
}

void PrintCentredInRect(int left, int top, int right, int bottom, const DrawContext* context, const char* format, ...)
{
  DrawHold hold(gDrawLock);
  va_list args;
  va_start(args, format);
  PrintInRect(left, top, right, bottom, context, plat::TEXT_CENTRE, format, args);
  va_end(args);
}

void PrintRightInRect(int left, int top, int right, int bottom, const DrawContext* context, const char* format, ...)
{
  DrawHold hold(gDrawLock);
  va_list args;
  va_start(args, format);
  PrintInRect(left, top, right, bottom, context, plat::TEXT_RIGHT, format, args);
  va_end(args);
}

// ---- measuring ----

// Lines of text wrapped at width; lines[] gets the first maxLines.
static int LayoutTextLines(const char* text, int width, plat::TextLine* lines, int maxLines)
{
  if (text == nullptr || text[0] == 0)
    return 0;
  plat::TextLine unused;
  if (lines == nullptr) {
    // A caller that wants just the count passes null; the layout then gets a valid address with
    // room for 0 lines.
    lines = &unused;
    maxLines = 0;
  }
  return plat::LayoutText(text, std::max(width, 1), true, lines, maxLines);
}

void MeasureText(const char* text, int* width, int* height, int* lines, const plat::Rect& rect)
{
  // Two passes over the same text: the first counts the lines, the second fills an array made to
  // fit them. An empty text gives width 0, height 3 and 0 lines.
  const int count = LayoutTextLines(text, rect.right - rect.left, nullptr, 0);
  std::vector<plat::TextLine> laid(size_t(std::max(count, 1)));
  LayoutTextLines(text, rect.right - rect.left, laid.data(), count);
  int widest = 0;
  for (int i = 0; i < count; ++i)
    widest = std::max(widest, int(laid[size_t(i)].width));
  const int raw = count * plat::TEXT_LINE_HEIGHT;
  if (width != nullptr)
    *width = widest;
  if (height != nullptr)
    *height = raw + 3;
  if (lines != nullptr)
    *lines = raw / plat::TEXT_LINE_HEIGHT;
}

int MeasureTextWidth(const char* text)
{
  int width = 0;
  MeasureText(text, &width, nullptr, nullptr, plat::Rect{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT});
  return width;
}

int CountTextLines(const char* text, const DrawContext* context)
{
  if (context == nullptr)
    return 0;
  return LayoutTextLines(text, ContextWidth(context), nullptr, 0);
}

const char* TextFromLine(const char* text, int firstLine, const DrawContext* context)
{
  if (text == nullptr || context == nullptr)
    return text;
  const int total = CountTextLines(text, context);
  // A line past the end gives the whole text, not an empty one: with 5 lines, both 0 and 5 return
  // the start.
  if (firstLine <= 0 || firstLine >= total)
    return text;
  // The start of that line in the very layout the drawing uses, never inside a word.
  std::vector<plat::TextLine> lines(size_t(firstLine) + 1);
  LayoutTextLines(text, ContextWidth(context), lines.data(), firstLine + 1);
  return text + lines[size_t(firstLine)].begin;
}

// ---- carets ----

// Flips the caret when its 100 ms have passed; returns its state.
static u8 StepCaret(u8* on, u32* stamp)
{
  const u32 now = plat::TimeMs();
  // The unsigned difference stays right when the millisecond counter wraps. One call flips at most
  // once, however long the gap, so the caret blinks only while it is drawn again and again.
  if (now - *stamp > CARET_BLINK_MS) {
    *on = *on ? 0 : 1;
    *stamp = now;
  }
  return *on;
}

void DrawTextWithCursor(int firstLine, const char* text, const DrawContext* context, u8 caret)
{
  DrawHold hold(gDrawLock);
  const char* start = TextFromLine(text, firstLine, context);
  if (start == nullptr)
    return;
  if (caret) {
    std::snprintf(gCaretText, sizeof gCaretText, "%s|", start);
    start = gCaretText;
  }
  PrintInContext(0, 0, start, context, plat::TEXT_LEFT);
}

void DrawInputText(int firstLine, const char* text, const DrawContext* context)
{
  DrawHold hold(gDrawLock);
  DrawTextWithCursor(firstLine, text, context, StepCaret(&gInputCaretOn, &gInputCaretTime));
}

void PrintBlinkingCursor(int area, const char* format, ...)
{
  DrawHold hold(gDrawLock);
  va_list args;
  va_start(args, format);
  const bool ok = FormatText(format, args);
  va_end(args);
  if (!ok)
    return;
  if (StepCaret(&gCaretOn, &gCaretTime)) {
    std::snprintf(gCaretText, sizeof gCaretText, "%s|", gTextBuffer);
    PrintInArea(area, "%s", gCaretText);
  } else {
    // The copy is needed without the bar too, because PrintInArea formats into gTextBuffer and
    // cannot read from it at the same time.
    std::snprintf(gCaretText, sizeof gCaretText, "%s", gTextBuffer);
    PrintInArea(area, "%s", gCaretText);
  }
}

// ---- hints ----

int FindFreeHint()
{
  DrawHold hold(gDrawLock);   // the cursor timer draws hint slot 0
  for (int i = 0; i < MAX_HINTS; ++i) {
    if (!gHints[i].shown) {
      gHints[i].text[0] = 0;
      // Marking the slot while the lock is held keeps a second caller from getting the same one;
      // it stays taken until shown is cleared.
      gHints[i].shown = 1;
      return i;
    }
  }
  return -1;
}

void HideHint()
{
  DrawHold hold(gDrawLock);
  gHints[0].shown = 0;
}

int ShowHint(int x, int y, int slot, const char* format, ...)
{
  DrawHold hold(gDrawLock);
  if (format == nullptr)
    return 0;
  // A slot past the table asks for a free one, as a negative slot does.
  if (slot < 0 || slot >= MAX_HINTS)
    slot = FindFreeHint();
  else if (gHints[slot].shown)
    HideHint();
  va_list args;
  va_start(args, format);
  FormatText(format, args);
  va_end(args);
  // No slot was free: the hint is dropped, though gTextBuffer has already been overwritten.
  if (slot < 0)
    return 0;
  Hint& hint = gHints[slot];
  hint.x = s16(std::max(x, 2));
  hint.y = s16(std::max(y, 2));
  // Cut to keep the terminator.
  const size_t length = std::min(std::strlen(gTextBuffer), sizeof hint.text - 1);
  std::memcpy(hint.text, gTextBuffer, length);
  hint.text[length] = 0;
  int width = 0, height = 0;
  // Measured after the cut, so the stored size belongs to the text that is kept, not to the full
  // one.
  MeasureText(hint.text, &width, &height, nullptr, plat::Rect{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT});
  hint.width = s16(width);
  hint.height = s16(height);
  hint.shown = 1;
  return RenderHintText();
}

void FreeTextFont() { plat::CloseGameFont(); }

static bool IsChatOverMap()
{
  // A text entry or timed wait opened from the main map still counts as the map, since the map is
  // then the last mode.
  const s32 mode = gGameMode;
  const bool overMap = mode == GM_MAIN_MAP
                       || ((mode == GM_TEXT_ENTRY || mode == GM_TIMED_WAIT) && gLastGameMode == GM_MAIN_MAP);
  return gChatWindowOpen && overMap;
}

void RefreshChatOverlay()
{
  DrawHold hold(gDrawLock);
  if (IsChatOverMap())
    BlitChatWindow();
}

// Between full frames the back buffer keeps the chat window as last blitted; it is blitted
// again only over something drawn under it, so an idle frame copies nothing.
void RefreshChatOverlayOverChanges()
{
  DrawHold hold(gDrawLock);
  if (!IsChatOverMap())
    return;
  const plat::Rect chat = ChatWindowRect();
  // When gDirtyOverflow is set the list is not searched and the window is blitted in any case.
  bool covered = gDirtyOverflow != 0;
  for (int i = 0; i < gDirtyRectCount && !covered; ++i) {
    const plat::Rect& r = gDirtyRects[i];
    // Edges that touch do not count: a rectangle ending at right = 100 leaves a window starting at
    // left = 100 alone.
    covered = r.left < chat.right && chat.left < r.right && r.top < chat.bottom && chat.top < r.bottom;
  }
  if (covered)
    BlitChatWindow();
}
