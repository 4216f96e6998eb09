// text_draw.h -- all text on screen: the print family, the 271 screen text areas, text
// measuring and scrolling, the blinking carets, hints and the chat overlay refresh.
//
// Text is drawn with the game font (14-pixel lines) in gTextColor on a transparent
// background, word-wrapped. Formats come from the code, never from data files: a text from
// a file is printed through "%s". Every print, clear and fill holds gDrawLock for its whole
// run, formatting and colour included, so the clock thread's prints cannot mix with the
// main thread's.
#pragma once

#include "platform/display.h"
#include "platform/types.h"
#include "shell/shape.h"

constexpr int MAX_TEXT_AREAS = 271;
constexpr int TEXT_BUFFER_SIZE = 1500;   // formatted texts are cut at 1499 characters
constexpr int TEXT_COLOUR_COUNT = 14;
constexpr int MAX_HINTS = 10;
constexpr int HINT_TEXT_SIZE = 127;
constexpr int CARET_BLINK_MS = 100;

// TextArea::background: a GUI shape id (0 or more), or one of these.
enum : s16 {
  AREA_BG_FILL = -1,    // a fill in colour index `colour`
  AREA_BG_MAP = -2,     // the map picture under the area
  AREA_BG_SAVED = -3,   // the saved screen background
};
// TextArea::mode: the low three bits give the alignment (2 centred, 3 right, else left);
// bit 2 wraps the text over the area's lines.
enum : u32 { AREA_LEFT = 1, AREA_CENTRED = 2, AREA_RIGHT = 3, AREA_WRAPPED = 4 };

#pragma pack(push, 1)
struct TextArea {
  s16 x1, y1, x2, y2;   // screen rectangle, inclusive
  s16 background;       // AREA_BG_* or a GUI shape id
  u8 colour;            // fill colour index, or the background group of a shape
  u32 mode;
};
struct Hint {
  u8 shown;
  s16 x, y;
  s16 width, height;    // of the text, as measured when shown
  char text[HINT_TEXT_SIZE];
};
#pragma pack(pop)
static_assert(sizeof(TextArea) == 15);
static_assert(sizeof(Hint) == 136);

struct TextRgb {
  u8 r, g, b;
};

extern TextArea gTextAreas[MAX_TEXT_AREAS];   // screens may move an area by writing it
extern TextRgb gTextColor;
extern char gTextBuffer[TEXT_BUFFER_SIZE];
extern Hint gHints[MAX_HINTS];                // only slot 0 is drawn (by the cursor, on any
                                              // drawing thread): written under gDrawLock
extern u8 gCaretOn, gInputCaretOn;
extern u32 gCaretTime, gInputCaretTime;

// ---- printing, relative to a draw context ----
// Left-aligned at (x, y), wrapped at the context's width. A null format logs and draws nothing.
void PrintXY(int x, int y, const DrawContext* context, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Centred (right-aligned) on each line inside the rectangle, relative to the context's origin.
void PrintCentredInRect(int left, int top, int right, int bottom, const DrawContext* context,
                        const char* format, ...) __attribute__((format(printf, 6, 7)));
void PrintRightInRect(int left, int top, int right, int bottom, const DrawContext* context,
                      const char* format, ...) __attribute__((format(printf, 6, 7)));
// Draws text in the context's rectangle shifted by (x, y) with plat TEXT_LEFT, TEXT_CENTRE or
// TEXT_RIGHT (the back buffer when the context has no surface) and marks what it drew dirty.
// Returns the text's line count in the context's width, 0 when nothing was drawn.
int PrintInContext(int x, int y, const char* text, const DrawContext* context, u32 alignment);
// The primitive: text in rect shifted by (x, y) on surface, in gTextColor, wrapped.
// Returns the height drawn (lines x 14).
int DrawTextGdi(const plat::Rect& rect, int x, int y, plat::Surface* surface, const char* text, u32 alignment);

// ---- text areas ----
// Clears area n (0-270) and prints the text in it with a black shadow at (+1, +1). An area
// with a negative corner, or a null format, gets nothing.
void PrintInArea(int area, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Restores the area's background; nothing while gRedrawScreen is set.
void ClearTextArea(int area);
// PrintInArea with the blinking caret "|" after the text.
void PrintBlinkingCursor(int area, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The text from its line firstLine, with "|" after it when caret is set, left-aligned.
void DrawTextWithCursor(int firstLine, const char* text, const DrawContext* context, u8 caret);
// DrawTextWithCursor with the input caret's blink state.
void DrawInputText(int firstLine, const char* text, const DrawContext* context);

// ---- measuring ----
// Lays the text out wrapped at rect's width: the widest line, the height + 3, the lines.
void MeasureText(const char* text, int* width, int* height, int* lines, const plat::Rect& rect);
int MeasureTextWidth(const char* text);   // the widest line, wrapped at 800
int CountTextLines(const char* text, const DrawContext* context);   // lines in the context's width
// Where line firstLine of the text wrapped at the context's width begins; the whole text
// for firstLine <= 0 or past the last line.
const char* TextFromLine(const char* text, int firstLine, const DrawContext* context);

// ---- colours and fills ----
void SetTextColorIndex(int n);   // an index outside 0-13 gives colour 0
u16 GetTextColor16(int n);       // the colour as a display pixel
// Colour 12 when the last value read had a bonus (gBonusApplied), else 9; clears the flag.
void SetBonusColor();
// Fills (x1, y1)-(x2, y2) of the back buffer (right and bottom exclusive) and marks it dirty.
void FillRect16(int x1, int y1, int x2, int y2, u16 pixel);

// ---- hints and the chat overlay ----
// Shows a hint at (max(x, 2), max(y, 2)) in slot (a free one when slot is negative or past
// the slots). Returns the hint rendering's result, 0 for a null format or no free slot.
int ShowHint(int x, int y, int slot, const char* format, ...) __attribute__((format(printf, 4, 5)));
void HideHint();      // slot 0 no longer shown
int FindFreeHint();   // the first slot not shown, now cleared and marked shown; -1 none
// The chat window over the main map (also under a timed wait or text entry there).
void RefreshChatOverlay();
// The same in a partial frame: only when something drawn since touches the window.
void RefreshChatOverlayOverChanges();
// Closes the game font (shutdown); the next print opens it again.
void FreeTextFont();
