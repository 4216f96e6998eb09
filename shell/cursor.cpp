// cursor.cpp -- the software cursor, the hint box, the combat-odds cursor and the wait cursor.
//
// Owns the cursor globals. The areas under the cursor and the hint are saved before they
// are drawn and put back after each copy of the dirty rectangles, so the back buffer never
// keeps them; the shown page does. Their areas are marked dirty only when what the shown
// page has of them is no longer right (moved, another picture, another hint): an idle frame
// copies and presents nothing.
#include "shell/cursor.h"

#include <algorithm>
#include <mutex>

#include "game/combat_values.h"
#include "game/unit.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/text.h"
#include "shell/app_state.h"
#include "shell/dirty_rects.h"
#include "shell/display_surfaces.h"
#include "shell/draw_context.h"
#include "shell/draw_lock.h"
#include "shell/interface_shapes.h"
#include "shell/modal_loop.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

std::atomic<u16> gCursorId{CURSOR_NONE};
plat::Surface* gCursorSourceSurface = nullptr;
plat::Rect gCursorSourceRect = {};
s16 gCursorHotX = 0, gCursorHotY = 0;
u8 gCursorDrawn = 0;
u8 gHintDrawn = 0;
u32 gCursorTimer = 0;
u32 gCursorFrameTime = 0;

static plat::Rect gCursorScreenRect, gCursorSaveRect;
static bool gOddsCursorShown = false;   // id 1 is the composed odds cursor, not the bare frame
static plat::Rect gHintScreenRect, gHintSaveRect;

// One picture drawn over the screen (the cursor or the hint box): where, from what, and a
// count that changes whenever its pixels may have changed.
struct OverlayLook {
  bool drawn = false;
  plat::Rect screen{};
  const plat::Surface* source = nullptr;
  plat::Rect sourceRect{};
  u32 version = 0;
};

static bool SameRect(const plat::Rect& a, const plat::Rect& b)
{
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

static bool SameLook(const OverlayLook& a, const OverlayLook& b)
{
  if (!a.drawn || !b.drawn)
    return a.drawn == b.drawn;
  return SameRect(a.screen, b.screen) && a.source == b.source && SameRect(a.sourceRect, b.sourceRect)
         && a.version == b.version;
}
static u32 gCursorVersion = 0;   // the odds cursor composed anew, another frame
static u32 gHintVersion = 0;     // a hint text rendered
// What the back buffer has now (between DrawCursor and EraseCursor) and what the shown page
// has since the last copy.
static OverlayLook gCursorLook, gHintLook;
static OverlayLook gCursorShown, gHintShown;
static const plat::Rect gHintSourceRect{0, 0, HINT_BOX_WIDTH, HINT_BOX_HEIGHT};

constexpr int HINT_OUTLINE_COLOUR = 7;
constexpr int ODDS_WIDTH = 60;
constexpr int ODDS_HEIGHT = 50;
constexpr int LOSS_DIGIT_FRAME = 13;
constexpr int MAX_SHOWN_LOSS = 15;

using DrawHold = std::lock_guard<std::recursive_mutex>;

static bool IsWaitCursor(int id) { return id >= CURSOR_WAIT_FIRST && id <= CURSOR_WAIT_LAST; }

static bool HasCentredHotSpot(int id)
{
  return id == 1 || id == 11 || id == 12 || (id >= 29 && id <= 34);
}

void SetCursorShape(int id)
{
  DrawHold hold(gDrawLock);
  if (id == gCursorId)
    return;
  if (!IsWaitCursor(id))
    StopCursorTimer();
  const ShapeItem* item = GetShapeItem(&gMouseShapes, id);
  if (item == nullptr || !item->surface) {
    if (gMouseShapes.count > 0)
      DebugPrint("ERROR : SetCursorShape %d has no frame \n", id);
    return;
  }
  // The frame's last column and row are not drawn.
  gCursorSourceRect = {0, 0, item->width - 1, item->height - 1};
  gCursorSourceSurface = item->surface.get();
  gOddsCursorContext.surface = gCursorSourceSurface;
  gOddsCursorShown = false;
  ++gCursorVersion;
  gCursorId = u16(id);
  gCursorHotX = s16(HasCentredHotSpot(id) ? item->width / 2 : 0);
  gCursorHotY = s16(HasCentredHotSpot(id) ? item->height / 2 : 0);
}

// The w x h area at (x, y) cut to the screen: where it lies, and which part of a w x h save
// surface holds it. False when nothing of it is on the screen.
static bool ClipSaveArea(int x, int y, int w, int h, plat::Rect* screen, plat::Rect* save)
{
  *screen = {std::max(x, 0), std::max(y, 0), std::min(x + w, SCREEN_WIDTH), std::min(y + h, SCREEN_HEIGHT)};
  *save = {screen->left - x, screen->top - y, screen->right - x, screen->bottom - y};
  return screen->left < screen->right && screen->top < screen->bottom;
}

static bool SaveScreenArea(plat::Surface* saveSurface, const plat::Rect& screen, const plat::Rect& save)
{
  return saveSurface != nullptr && gBackSurface != nullptr
         && saveSurface->BlitAt(save.left, save.top, gBackSurface, &screen, 0) == plat::DISPLAY_OK;
}

static void MarkScreenRect(const plat::Rect& r)
{
  AddDirtyRect(r.left, r.top, r.right - 1, r.bottom - 1);
}

// The shown page must change where it has the overlay and where it will have it, unless
// both are the same picture in the same place.
static void MarkOverlayChange(const OverlayLook& now, const OverlayLook& shown)
{
  if (SameLook(now, shown))
    return;
  if (shown.drawn)
    MarkScreenRect(shown.screen);
  if (now.drawn)
    MarkScreenRect(now.screen);
}

static void DrawHintBox()
{
  const Hint& hint = gHints[0];
  if (gHintDrawn)
    return;
  gHintLook = OverlayLook{};
  if (!hint.shown || gHintSurface == nullptr)
    return;
  if (!ClipSaveArea(hint.x, hint.y, HINT_BOX_WIDTH, HINT_BOX_HEIGHT, &gHintScreenRect, &gHintSaveRect))
    return;
  if (!SaveScreenArea(gHintSaveSurface, gHintScreenRect, gHintSaveRect))
    return;
  plat::Rect source = gHintSaveRect;   // the hint surface is laid out like its save area
  gBackSurface->BlitAt(gHintScreenRect.left, gHintScreenRect.top, gHintSurface, &source, plat::BLIT_KEY_SRC);
  gHintLook = OverlayLook{true, gHintScreenRect, gHintSurface, gHintSaveRect, gHintVersion};
  gHintDrawn = 1;
}

// The visible part of the cursor: its source rectangle cut to the save area, so a large
// frame can never draw where nothing was saved.
static void DrawCursorShape(int x, int y)
{
  if (gCursorSourceSurface == nullptr)
    return;
  const plat::Rect source{std::max(gCursorSourceRect.left, gCursorSaveRect.left),
                          std::max(gCursorSourceRect.top, gCursorSaveRect.top),
                          std::min(gCursorSourceRect.right, gCursorSaveRect.right),
                          std::min(gCursorSourceRect.bottom, gCursorSaveRect.bottom)};
  if (source.left >= source.right || source.top >= source.bottom)
    return;
  gBackSurface->BlitAt(x + source.left, y + source.top, gCursorSourceSurface, &source, plat::BLIT_KEY_SRC);
}

// The surface the cursor is drawn from, looked up afresh: the mouse shapes may have been
// freed or reloaded since the cursor was chosen.
static void ResolveCursorSource()
{
  if (gOddsCursorShown) {
    gCursorSourceSurface = gOddsCursorSurface;
    return;
  }
  const ShapeItem* item = gCursorId == CURSOR_NONE ? nullptr : GetShapeItem(&gMouseShapes, gCursorId);
  gCursorSourceSurface = item != nullptr ? item->surface.get() : nullptr;
  if (item != nullptr)
    gCursorSourceRect = {0, 0, item->width - 1, item->height - 1};
}

void DrawCursor()
{
  DrawHold hold(gDrawLock);
  if (!gAppActive || gBackSurface == nullptr)
    return;
  ResolveCursorSource();
  const bool cursorWasDrawn = gCursorDrawn != 0;
  const int x = gMouseX - gCursorHotX, y = gMouseY - gCursorHotY;
  bool saved = false;
  // No cursor shape yet: nothing is drawn, so nothing is saved or erased.
  if (!cursorWasDrawn && gCursorSourceSurface != nullptr && ClipSaveArea(x, y, CURSOR_SAVE_WIDTH, CURSOR_SAVE_HEIGHT, &gCursorScreenRect, &gCursorSaveRect))
    saved = SaveScreenArea(gCursorSaveSurface, gCursorScreenRect, gCursorSaveRect);
  DrawHintBox();
  if (saved) {
    DrawCursorShape(x, y);
    gCursorLook = OverlayLook{true, gCursorScreenRect, gCursorSourceSurface, gCursorSourceRect, gCursorVersion};
    gCursorDrawn = 1;
  } else if (!cursorWasDrawn) {
    gCursorLook = OverlayLook{};
  }
  // What changed under an unmoved cursor is in the dirty list already, and the cursor is
  // in the back buffer over it before the copy.
  MarkOverlayChange(gHintLook, gHintShown);
  MarkOverlayChange(gCursorLook, gCursorShown);
}

// Puts back what the hint box covers; the shown page keeps the box until a copy.
static void RestoreUnderHint()
{
  if (!gHintDrawn)
    return;
  plat::Rect source = gHintSaveRect;
  if (gBackSurface != nullptr && gHintSaveSurface != nullptr)
    gBackSurface->BlitAt(gHintScreenRect.left, gHintScreenRect.top, gHintSaveSurface, &source, 0);
  gHintDrawn = 0;
}

void EraseHint()
{
  DrawHold hold(gDrawLock);
  RestoreUnderHint();
  gHintShown = gHintLook;
}

void CoverShownCursor()
{
  DrawHold hold(gDrawLock);
  if (!gCursorDrawn && gCursorShown.drawn) {
    MarkScreenRect(gCursorShown.screen);
    gCursorLook = OverlayLook{};
  }
  if (!gHintDrawn && gHintShown.drawn) {
    MarkScreenRect(gHintShown.screen);
    gHintLook = OverlayLook{};
  }
}

void EraseCursor()
{
  DrawHold hold(gDrawLock);
  // The copy just made shows what DrawCursor drew (or nothing).
  gCursorShown = gCursorLook;
  gHintShown = gHintLook;
  if (!gAppActive)
    return;
  RestoreUnderHint();
  if (!gCursorDrawn)
    return;
  plat::Rect source = gCursorSaveRect;
  if (gBackSurface != nullptr && gCursorSaveSurface != nullptr)
    gBackSurface->BlitAt(gCursorScreenRect.left, gCursorScreenRect.top, gCursorSaveSurface, &source, 0);
  gCursorDrawn = 0;
}

void ForgetShownCursor()
{
  DrawHold hold(gDrawLock);
  gCursorShown = OverlayLook{};
  gHintShown = OverlayLook{};
  gCursorLook = OverlayLook{};
  gHintLook = OverlayLook{};
}

int RenderHintText()
{
  DrawHold hold(gDrawLock);
  // A hint in the back buffer gives way; the shown one is replaced at the next frame.
  RestoreUnderHint();
  ++gHintVersion;
  Hint& hint = gHints[0];
  if (gHintSurface == nullptr)
    return 1;
  gHintSurface->Fill(nullptr, gColorKey);
  const plat::Rect box = gHintSourceRect;
  const TextRgb current = gTextColor;
  SetTextColorIndex(HINT_OUTLINE_COLOUR);
  const int outline[4][2] = {{1, 0}, {2, 1}, {1, 2}, {0, 1}};
  for (const auto& offset : outline)
    DrawTextGdi(box, offset[0], offset[1], gHintSurface, hint.text, plat::TEXT_LEFT | plat::TEXT_WORDBREAK);
  gTextColor = current;
  DrawTextGdi(box, 1, 1, gHintSurface, hint.text, plat::TEXT_LEFT | plat::TEXT_WORDBREAK);
  int width = 0, height = 0;
  MeasureText(hint.text, &width, &height, nullptr, box);
  hint.width = s16(width);
  hint.height = s16(height);
  return 1;
}

// The flag of a nation at (x, y) of the odds cursor, when FLAGS.S16 has its frame.
static void DrawOddsFlag(int nation, int x, int y)
{
  if (nation > 0 && GetShapeItem(&gFlagShapes, nation - 1) != nullptr)
    BltShapeClipped(&gOddsCursorContext, &gFlagShapes, nation - 1, x, y, plat::BLIT_KEY_SRC);
}

// The loss the last prediction gives the unit of combatant slot 0 or 1.
static void DrawOddsLoss(const Unit* unit, int combatant, int x, int y)
{
  const int loss = unit->strength - gCombatants[combatant].unit.strength;
  if (loss >= 0 && loss <= MAX_SHOWN_LOSS && GetShapeItem(&gMouseShapes, LOSS_DIGIT_FRAME + loss) != nullptr)
    BltShapeClipped(&gOddsCursorContext, &gMouseShapes, LOSS_DIGIT_FRAME + loss, x, y, plat::BLIT_KEY_SRC);
}

u8 SetCombatOddsCursor(const Unit* attacker, const Unit* defender)
{
  DrawHold hold(gDrawLock);
  const ShapeItem* base = GetShapeItem(&gMouseShapes, CURSOR_ODDS);
  if (attacker == nullptr || defender == nullptr || base == nullptr || gOddsCursorSurface == nullptr)
    return 0;
  // 1. A clean odds surface.
  gOddsCursorContext = DrawContext{0, 0, 89, 69, gOddsCursorSurface};
  gCursorSourceSurface = gOddsCursorSurface;
  gOddsCursorSurface->Fill(nullptr, gColorKey);
  // 2. Flags and predicted losses, only for a defender fully seen.
  if ((defender->visibility & 0x0F) >= 4) {
    DrawOddsFlag(attacker->nation, 4, 9);
    DrawOddsFlag(defender->nation, 34, 9);
    DrawOddsLoss(attacker, 0, 10, 27);
    DrawOddsLoss(defender, 1, 41, 27);
  }
  // 3. The frame over them, at its own offsets.
  BltShapeClipped(&gOddsCursorContext, &gMouseShapes, CURSOR_ODDS, base->xOffset, base->yOffset, plat::BLIT_KEY_SRC);
  gCursorSourceRect = {0, 0, ODDS_WIDTH, ODDS_HEIGHT};
  gOddsCursorShown = true;
  ++gCursorVersion;
  gCursorHotX = s16(base->width / 2);
  gCursorHotY = s16(base->height / 2);
  gCursorId = CURSOR_ODDS;
  return 1;
}

void StartWaitCursor()
{
  if (IsWaitCursor(gCursorId))
    return;
  gMouseX = 400;
  gMouseY = 300;
  FlipToGDI();
  SetCursorShape(CURSOR_WAIT_FIRST);
  StartCursorTimer();
}

bool StartCursorTimer()
{
  DrawHold hold(gDrawLock);
  if (gCursorTimer == 0)
    gCursorTimer = plat::StartPeriodicCallback(CURSOR_TIMER_MS, CursorTimerProc, nullptr);
  return gCursorTimer != 0;
}

void StopCursorTimer()
{
  DrawHold hold(gDrawLock);
  if (gCursorTimer == 0)
    return;
  plat::StopPeriodicCallback(gCursorTimer);
  gCursorTimer = 0;
  HideSystemCursor();
}

void CursorTimerProc(void*)
{
  DrawHold hold(gDrawLock);
  const int id = gCursorId;
  if (!IsWaitCursor(id))
    return;
  const u32 now = plat::TimeMs();
  if (now > gCursorFrameTime) {
    gCursorFrameTime = now;
    SetCursorShape(id == CURSOR_WAIT_LAST ? CURSOR_WAIT_FIRST : id + 1);
  }
  // Only the cursor and the changed rectangles: the screens' draw routines belong to the
  // main thread, which may be rebuilding what they read.
  DrawCursor();
  UpdateDirtyRects(0);
}
