// dialog.cpp -- the dialog kit: the open dialogs, their controls, their loop, their drawing.
//
// Owns the stack of open dialogs (gDialogs, gOpenDialogCount). A dialog is drawn whole into
// the back buffer whenever something in it changed; a full frame of the screen underneath
// (DrawScreen) draws every open dialog again over it. Closing a dialog repaints the screen
// underneath whole, as after any box that covered it.
#include "shell/dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/text.h"
#include "platform/window.h"
#include "shell/app_state.h"
#include "shell/cursor.h"
#include "shell/dirty_rects.h"
#include "shell/display_surfaces.h"
#include "shell/draw_lock.h"
#include "shell/modal_loop.h"
#include "shell/screen.h"
#include "shell/screen_capture.h"
#include "shell/text_draw.h"

namespace {

using DrawHold = std::lock_guard<std::recursive_mutex>;

constexpr int SCREEN_W = 800, SCREEN_H = 600;
constexpr int BORDER = 6, TITLE_H = 22;
constexpr int NEST_OFFSET = 16;        // each nested dialog sits this much lower and righter
constexpr int SCROLL_W = 14;           // the scroll column of lists and drop-downs
constexpr int BOX = 12;                // check box and radio marker
constexpr int COMBO_ARROW_W = 16;
constexpr int COMBO_TEXT_INSET = 3;   // the row's text starts this far into the box
constexpr u32 DOUBLE_CLICK_MS = 500;

struct Rgb {
  u8 r, g, b;
};
constexpr Rgb kFace = {70, 76, 58};
constexpr Rgb kLight = {150, 158, 118};
constexpr Rgb kDark = {24, 28, 18};
constexpr Rgb kTitleBar = {36, 44, 26};
constexpr Rgb kField = {20, 24, 16};
constexpr Rgb kButton = {96, 104, 76};
constexpr Rgb kSelected = {118, 126, 70};
constexpr Rgb kText = {251, 251, 153};
constexpr Rgb kTitleText = {255, 255, 255};
constexpr Rgb kDim = {128, 128, 110};

// One row of a list or combo. The value is a number the dialog's owner keeps beside the text;
// drawing and selection ignore it, and GetDialogRowValue hands it back.
struct DialogRow {
  std::string text;
  s32 value = 0;
};

// The live state of one control. The definition is pointed to, not copied, so the template's
// control array must stay alive until the dialog has closed.
struct DialogItem {
  const DialogControlDef* def = nullptr;
  std::string text;
  bool checked = false, shown = true, enabled = true;
  std::vector<DialogRow> rows;
  // Index into rows, or -1 when none is chosen. Code that removes rows has to move it along.
  int selection = -1;
  int top = 0;     // first row in view (lists)
  int caret = 0;   // edits
};

}  // namespace

// One slot of the dialog stack. The fields that hold an item index use -1 for none, and those
// indexes follow the order of the template's controls.
struct Dialog {
  const DialogTemplate* dialogTemplate = nullptr;
  DialogProc proc = nullptr;
  void* context = nullptr;
  int depth = 0;
  plat::Rect box;          // the whole dialog on the screen
  int clientX = 0, clientY = 0;
  DialogItem items[MAX_DIALOG_CONTROLS];
  int itemCount = 0;
  int focus = -1;          // item with the keyboard
  int pressed = -1;        // button held down
  int drop = -1;           // combo whose list is open
  // First row in view of the open drop-down; OpenDrop sets it afresh each time, so it means
  // nothing while drop is -1.
  int dropTop = 0;
  bool ended = false;
  int result = 0;
  // Set by whatever changes the dialog's look and cleared by DrawDialogFrame just before it draws.
  bool dirty = false;
  u32 lastClickTime = 0;
  int lastClickItem = -1, lastClickRow = -1;
};

// The width left for a combo's text between the inset and the arrow box. A combo 100 wide gives
// 100 - 3 - 16 - 2 = 79, so the text ends one pixel short of the arrow, which starts 17 from the
// right edge.
int GetComboTextWidth(const DialogControlDef& def) { return def.w - COMBO_TEXT_INSET - COMBO_ARROW_W - 2; }

namespace {

// A fixed array, so a Dialog pointer stays valid while its procedure opens further dialogs above
// it.
Dialog gDialogs[MAX_OPEN_DIALOGS];
int gOpenDialogCount = 0;

// ---- geometry ----

plat::Rect DialogBoxRect(const DialogTemplate* t, int depth)
{
  // The template gives the client size; border and title come on top. A 300 x 200 template becomes
  // 312 x 228, which at depth 0 lies at (244, 186) and at depth 1 at (260, 202).
  const int w = t->width + 2 * BORDER, h = t->height + TITLE_H + BORDER;
  const int left = std::max(0, (SCREEN_W - w) / 2 + NEST_OFFSET * depth);
  const int top = std::max(0, (SCREEN_H - h) / 2 + NEST_OFFSET * depth);
  return plat::Rect{left, top, std::min(SCREEN_W, left + w), std::min(SCREEN_H, top + h)};
}

plat::Rect DefRect(const DialogControlDef& def, int clientX, int clientY)
{
  return plat::Rect{clientX + def.x, clientY + def.y, clientX + def.x + def.w, clientY + def.y + def.h};
}

plat::Rect ItemRect(const Dialog* d, int i) { return DefRect(*d->items[i].def, d->clientX, d->clientY); }

// Right and bottom are exclusive, so a point on the seam of two adjoining controls belongs to one
// of them only.
bool Inside(const plat::Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The 2 is the border's top and bottom line. Only whole rows count, and at least one is reported
// so that paging always moves.
int VisibleRows(const DialogItem& item) { return std::max(1, (item.def->h - 2) / DLG_ROW_HEIGHT); }
int DropRows(const DialogItem& item) { return std::max(1, std::min<int>(DLG_DROP_ROWS, int(item.rows.size()))); }

// The open list of a combo: below it, or above it when it would leave the screen.
plat::Rect DropRect(const Dialog* d, int i)
{
  const plat::Rect combo = ItemRect(d, i);
  const int h = DropRows(d->items[i]) * DLG_ROW_HEIGHT + 2;
  int top = combo.bottom;
  // The list flips above the combo when it would pass the screen's bottom. Drawing and hit testing
  // both take the rectangle from here, so they agree on where it went.
  if (top + h > SCREEN_H)
    top = std::max(0, combo.top - h);
  return plat::Rect{combo.left, top, combo.right, top + h};
}

int MaxChars(const DialogItem& item)
{
  const int bound = item.def->maxChars;
  // A bound of 0, or one too large for a DLG_TEXT_SIZE buffer, falls back to the largest text that
  // still leaves room for the terminator.
  return (bound > 0 && bound < DLG_TEXT_SIZE) ? bound : DLG_TEXT_SIZE - 1;
}

// ---- drawing primitives (back buffer, dirty marked) ----

u16 Pixel(const Rgb& c) { return plat::PackRgb(plat::GetDisplayFormat(), c.r, c.g, c.b); }

void Fill(const plat::Rect& r, const Rgb& c) { FillRect16(r.left, r.top, r.right, r.bottom, Pixel(c)); }

void Bevel(const plat::Rect& r, const Rgb& topLeft, const Rgb& bottomRight)
{
  FillRect16(r.left, r.top, r.right, r.top + 1, Pixel(topLeft));
  FillRect16(r.left, r.top, r.left + 1, r.bottom, Pixel(topLeft));
  FillRect16(r.left, r.bottom - 1, r.right, r.bottom, Pixel(bottomRight));
  FillRect16(r.right - 1, r.top, r.right, r.bottom, Pixel(bottomRight));
}

// One line of text clipped to r; alignment plat::TEXT_LEFT, TEXT_CENTRE or TEXT_RIGHT.
void Text(plat::Rect r, const char* text, const Rgb& c, u32 alignment = plat::TEXT_LEFT)
{
  if (gBackSurface == nullptr || text == nullptr || text[0] == 0)
    return;
  r.left = std::max(0, r.left);
  r.top = std::max(0, r.top);
  r.right = std::min(SCREEN_W, r.right);
  r.bottom = std::min(SCREEN_H, r.bottom);
  if (r.right <= r.left || r.bottom <= r.top)
    return;
  plat::Rect drawn = r;
  plat::DrawTextOnSurface(gBackSurface, text, drawn, alignment, Pixel(c));
  // AddDirtyRect takes an inclusive right and bottom, while the rectangles here are exclusive;
  // hence the two - 1.
  AddDirtyRect(r.left, r.top, r.right - 1, r.bottom - 1);
}

void ArrowGlyph(int cx, int cy, bool up, const Rgb& c)
{
  // Four lines, 1, 3, 5 and 7 pixels wide, growing away from the tip. The up arrow starts with its
  // tip at cy - 2, the down arrow at cy + 1, so both cover the same four lines.
  for (int k = 0; k < 4; ++k) {
    const int y = up ? cy - 2 + k : cy + 1 - k;
    FillRect16(cx - k, y, cx + k + 1, y + 1, Pixel(c));
  }
}

void ArrowBox(const plat::Rect& r, bool up)
{
  Fill(r, kButton);
  Bevel(r, kLight, kDark);
  ArrowGlyph((r.left + r.right) / 2, (r.top + r.bottom) / 2, up, kText);
}

// Rows of a list or a drop-down in r from row top, with a scroll column when they do not fit.
void DrawRows(const plat::Rect& r, const std::vector<DialogRow>& rows, int top, int visible, int selection,
              bool enabled)
{
  Fill(r, kField);
  Bevel(r, kDark, kLight);
  // The test for a scroll column, and the column's place, must match RowAt, which decides from the
  // same numbers whether a press scrolls or chooses.
  const bool scrolls = int(rows.size()) > visible;
  const int textRight = scrolls ? r.right - SCROLL_W - 1 : r.right - 1;
  for (int k = 0; k < visible && top + k < int(rows.size()); ++k) {
    const int row = top + k;
    const plat::Rect line{r.left + 1, r.top + 1 + k * DLG_ROW_HEIGHT, textRight, r.top + 1 + (k + 1) * DLG_ROW_HEIGHT};
    if (row == selection)
      Fill(line, kSelected);
    Text(plat::Rect{line.left + 3, line.top + 1, line.right - 1, line.bottom}, rows[row].text.c_str(),
         enabled ? kText : kDim);
  }
  if (!scrolls)
    return;
  const plat::Rect up{r.right - SCROLL_W - 1, r.top + 1, r.right - 1, r.top + 1 + SCROLL_W};
  const plat::Rect down{up.left, r.bottom - 1 - SCROLL_W, up.right, r.bottom - 1};
  ArrowBox(up, true);
  ArrowBox(down, false);
  const int track = down.top - up.bottom;
  const int count = int(rows.size());
  // The thumb's share of the track is the visible share of the rows, but at least 8 pixels. With a
  // track of 70, 20 rows and 5 visible it is 17 high, and at the last top row, 15, it is moved by
  // the remaining 53 and so touches the down arrow.
  const int thumbH = std::max(8, track * visible / count);
  const int range = std::max(1, count - visible);
  const int thumbTop = up.bottom + (track - thumbH) * std::min(top, range) / range;
  const plat::Rect thumb{up.left, thumbTop, up.right, thumbTop + thumbH};
  Fill(thumb, kButton);
  Bevel(thumb, kLight, kDark);
}

// The caret's x offset: the width of the text before it.
int CaretOffset(const DialogItem& item)
{
  return plat::TextWidth(std::string_view(item.text).substr(0, size_t(item.caret)));
}

void DrawEdit(const Dialog* d, int i)
{
  const DialogItem& item = d->items[i];
  const plat::Rect r = ItemRect(d, i);
  Fill(r, kField);
  Bevel(r, kDark, kLight);
  // The text scrolls left so that the caret stays in the box.
  const int inner = r.right - r.left - 6;
  const int caretX = CaretOffset(item);
  // How many pixels must vanish on the left. With 100 pixels inside and the caret at 130, the
  // shift is 32, which leaves the caret 98 from the left at most.
  const int shift = std::max(0, caretX - inner + 2);
  size_t first = 0;
  // Whole characters are dropped until their width reaches the shift, so the text never begins
  // with part of a letter.
  while (first < item.text.size() && plat::TextWidth(std::string_view(item.text).substr(0, first)) < shift)
    ++first;
  const int firstX = plat::TextWidth(std::string_view(item.text).substr(0, first));
  Text(plat::Rect{r.left + 3, r.top + 2, r.right - 2, r.bottom - 1}, item.text.c_str() + first,
       item.enabled ? kText : kDim);
  if (d->focus == i && item.enabled) {
    // The caret is placed by the width really cut off, not by the shift, since whole characters
    // may take away a little more.
    const int x = r.left + 3 + caretX - firstX;
    FillRect16(x, r.top + 3, x + 1, r.bottom - 3, Pixel(kText));
  }
}

void DrawMarker(const plat::Rect& r, bool round, bool checked)
{
  const plat::Rect box{r.left, r.top + 2, r.left + BOX, r.top + 2 + BOX};
  Fill(box, kField);
  Bevel(box, kDark, kLight);
  if (round) {   // the corners cut off: a radio button
    for (const auto& [x, y] : {std::pair{box.left, box.top}, std::pair{box.right - 1, box.top},
                               std::pair{box.left, box.bottom - 1}, std::pair{box.right - 1, box.bottom - 1}})
      FillRect16(x, y, x + 1, y + 1, Pixel(kFace));
  }
  if (checked) {
    // Out of the 12 pixel box this leaves a 4 x 4 dot for a radio button and a 6 x 6 square for a
    // check box.
    const int inset = round ? 4 : 3;
    Fill(plat::Rect{box.left + inset, box.top + inset, box.right - inset, box.bottom - inset}, kText);
  }
}

void DrawItem(const Dialog* d, int i)
{
  const DialogItem& item = d->items[i];
  const DialogControlDef& def = *item.def;
  const plat::Rect r = ItemRect(d, i);
  if (!item.shown) {
    // A hidden control still fills its rectangle, so a control sharing that place has to come
    // later in the template to be seen.
    Fill(r, kFace);
    return;
  }
  const Rgb textColour = item.enabled ? kText : kDim;
  switch (def.kind) {
    case DLG_STATIC:
      Fill(r, kFace);
      Text(plat::Rect{r.left, r.top + 1, r.right, r.bottom}, item.text.c_str(), textColour,
           plat::TEXT_LEFT | plat::TEXT_WORDBREAK);
      break;
    case DLG_GROUP: {
      // The frame begins 7 pixels down so that the label sits across its top line. The inside is
      // not filled, so controls placed within the group are not wiped when the group comes after
      // them.
      const plat::Rect frame{r.left, r.top + 7, r.right, r.bottom};
      Bevel(frame, kDark, kLight);
      Bevel(plat::Rect{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1}, kLight, kDark);
      const int w = plat::TextWidth(item.text) + 6;
      const plat::Rect label{r.left + 8, r.top, std::min<int>(r.right - 2, r.left + 8 + w), r.top + 15};
      Fill(label, kFace);
      Text(plat::Rect{label.left + 3, label.top, label.right, label.bottom}, item.text.c_str(), textColour);
      break;
    }
    case DLG_BUTTON: {
      const bool down = d->pressed == i;
      Fill(r, down ? kDark : kButton);
      Bevel(r, down ? kDark : kLight, down ? kLight : kDark);
      if (def.flags & DLG_DEFAULT)
        Bevel(plat::Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, kButton, kDark);
      const int textTop = r.top + std::max(0, (r.bottom - r.top - plat::TEXT_LINE_HEIGHT) / 2);
      Text(plat::Rect{r.left + 2, textTop, r.right - 2, r.bottom}, item.text.c_str(), textColour, plat::TEXT_CENTRE);
      break;
    }
    case DLG_CHECK:
    case DLG_RADIO:
      Fill(r, kFace);
      DrawMarker(r, def.kind == DLG_RADIO, item.checked);
      Text(plat::Rect{r.left + BOX + 4, r.top + 1, r.right, r.bottom}, item.text.c_str(), textColour);
      break;
    case DLG_EDIT: DrawEdit(d, i); break;
    case DLG_COMBO: {
      Fill(r, kField);
      Bevel(r, kDark, kLight);
      const plat::Rect arrow{r.right - COMBO_ARROW_W - 1, r.top + 1, r.right - 1, r.bottom - 1};
      ArrowBox(arrow, false);
      // With nothing selected the combo shows an empty text rather than its first row.
      const char* shown = (item.selection >= 0 && item.selection < int(item.rows.size()))
                              ? item.rows[item.selection].text.c_str() : "";
      const int textLeft = r.left + COMBO_TEXT_INSET;
      Text(plat::Rect{textLeft, r.top + 2, textLeft + GetComboTextWidth(def), r.bottom - 1}, shown, textColour);
      break;
    }
    case DLG_LIST: DrawRows(r, item.rows, item.top, VisibleRows(item), item.selection, item.enabled); break;
  }
}

void DrawDialog(const Dialog* d)
{
  // Held for the whole drawing: the wait cursor's timer thread copies dirty rectangles under the
  // same lock and must not show a half-drawn dialog.
  DrawHold hold(gDrawLock);
  // 1. Frame, title bar and title.
  Fill(d->box, kFace);
  Bevel(d->box, kLight, kDark);
  const plat::Rect bar{d->box.left + 3, d->box.top + 3, d->box.right - 3, d->box.top + TITLE_H - 3};
  Fill(bar, kTitleBar);
  Text(plat::Rect{bar.left, bar.top + 1, bar.right, bar.bottom}, d->dialogTemplate->title, kTitleText, plat::TEXT_CENTRE);
  // 2. The controls, then an open drop-down over them.
  for (int i = 0; i < d->itemCount; ++i)
    DrawItem(d, i);
  // Drawn last because the open list lies over whatever controls are below or above its combo.
  if (d->drop >= 0) {
    const DialogItem& combo = d->items[d->drop];
    DrawRows(DropRect(d, d->drop), combo.rows, d->dropTop, DropRows(combo), combo.selection, true);
  }
}

// ---- items ----

// The item of a control id, logged when missing.
DialogItem* FindItem(Dialog* dialog, int id, const char* caller)
{
  // The first control with the id wins, so ids must be unique within a template. A null dialog
  // ends in the same log line and null result, which lets the public functions pass their argument
  // straight in.
  if (dialog != nullptr)
    for (int i = 0; i < dialog->itemCount; ++i)
      if (dialog->items[i].def->id == id)
        return &dialog->items[i];
  DebugPrint("ERROR : dialog control %d not found in %s \n", id, caller);
  return nullptr;
}

int ItemIndex(const Dialog* dialog, const DialogItem* item) { return int(item - dialog->items); }

bool TakesChar(const DialogItem& item, u8 c)
{
  const u8 flags = item.def->flags;
  // The number flag is tested first and decides alone: digits only, so neither a sign nor a space
  // gets in.
  if (flags & DLG_NUMBER)
    return c >= '0' && c <= '9';
  // A file name may hold a space but not begin with one, which is why the caret position matters
  // here.
  if (flags & DLG_FILE_NAME)
    return plat::IsAlpha1252(c) || plat::IsDigit1252(c) || c == '_' || c == '-' || c == '.'
        || (c == ' ' && item.caret > 0);
  return c >= 0x20 && c < 0x7F;   // printable: no tab or line end reaches a text file
}

// Replaces the text and leaves the caret at its end. Edits pass each character through the same
// filter as typing; other kinds are only cut to length. No command is sent, so a procedure may set
// texts while it handles one.
void SetItemText(DialogItem* item, const char* text)
{
  item->text.clear();
  if (text == nullptr)
    text = "";
  const bool edit = item->def->kind == DLG_EDIT;
  const int bound = edit ? MaxChars(*item) : DLG_TEXT_SIZE - 1;
  for (const char* p = text; *p != 0 && int(item->text.size()) < bound; ++p) {
    if (edit) {
      // TakesChar reads the caret, so it must stand where this character would go. For a file
      // name, \" a b\" becomes \"a b\": the first space meets caret 0 and is dropped, the second
      // meets caret 1 and stays.
      item->caret = int(item->text.size());
      if (!TakesChar(*item, u8(*p)))
        continue;
    }
    item->text.push_back(*p);
  }
  item->caret = int(item->text.size());
}

void SendCommand(Dialog* d, int i, int event)
{
  // Once the dialog has ended its procedure hears nothing more, even if one input would lead to
  // further commands.
  if (d->proc != nullptr && !d->ended)
    d->proc(d, DLG_COMMAND, d->items[i].def->id, event);
  // Marked after the call, so a procedure that changes what it shows is drawn without having to
  // ask for it.
  d->dirty = true;
}

void CheckRadio(Dialog* d, DialogItem* item)
{
  // The whole group is cleared first, hidden and disabled buttons included, so that exactly the
  // given one is left checked.
  for (int k = 0; k < d->itemCount; ++k)
    if (d->items[k].def->kind == DLG_RADIO && d->items[k].def->group == item->def->group)
      d->items[k].checked = false;
  item->checked = true;
}

// A row chosen by the user: a command only when it changed.
void ChooseRow(Dialog* d, int i, int row)
{
  DialogItem& item = d->items[i];
  // For an empty list this clamp yields row 0, which does not exist; the test for no rows below
  // must therefore come before the row is used.
  row = std::max(0, std::min(row, int(item.rows.size()) - 1));
  if (item.rows.empty() || row == item.selection)
    return;
  item.selection = row;
  SendCommand(d, i, DLG_SELCHANGE);
}

// ---- mouse ----

// A click on the rows of r (a list or an open drop-down): the row, or a scroll; -1 for a scroll.
int RowAt(const plat::Rect& r, DialogItem* item, int* top, int visible, int x, int y)
{
  // Returns the row pressed, -1 after a scroll, or -2 for the blank space below the last row.
  // Callers treat both negatives as no choice; only a scroll changes the top row.
  const int count = int(item->rows.size());
  if (count > visible && x >= r.right - SCROLL_W - 1) {
    // Between the arrows a press moves a page up or down by the half of the column it falls in,
    // wherever the thumb is. With 20 rows, 5 visible and top 12, a press in the lower half asks
    // for 17 and is held at 15.
    const int mid = (r.top + r.bottom) / 2;
    int step = 0;
    if (y < r.top + 1 + SCROLL_W)
      step = -1;
    else if (y >= r.bottom - 1 - SCROLL_W)
      step = 1;
    else
      step = y < mid ? -visible : visible;
    *top = std::max(0, std::min(*top + step, count - visible));
    return -1;
  }
  // The 1 skips the border line. Division truncates towards zero, so a press on that line itself
  // still counts as the first visible row.
  const int row = *top + (y - r.top - 1) / DLG_ROW_HEIGHT;
  return row < count ? row : -2;
}

void CloseDrop(Dialog* d)
{
  // Does nothing when no list is open, so callers need not test first.
  if (d->drop >= 0) {
    d->drop = -1;
    d->dirty = true;
    RequestRedraw(0);   // the list may have covered the screen underneath
  }
}

void OpenDrop(Dialog* d, int i)
{
  // A combo without rows does not open, so an open list has at least one row to draw and choose.
  DialogItem& item = d->items[i];
  if (item.rows.empty())
    return;
  d->drop = i;
  const int visible = DropRows(item);
  // Opens with the selected row on top where possible. With 20 rows and 8 in view, row 15 gives
  // min(15, 12) = 12, so the list still fills; no selection gives 0.
  d->dropTop = std::max(0, std::min(item.selection, int(item.rows.size()) - visible));
  d->dirty = true;
}

// A press inside an open drop-down chooses or scrolls; outside it closes the list.
bool PressDrop(Dialog* d, int x, int y)
{
  // The result tells PressItem whether the press is used up. A press elsewhere closes the list and
  // still acts on the control it hit, so one click is enough to move on.
  if (d->drop < 0)
    return false;
  const int i = d->drop;
  const plat::Rect r = DropRect(d, i);
  if (!Inside(r, x, y)) {
    CloseDrop(d);
    // Without this the same press would go on to PressItem and open the list again at once.
    return Inside(ItemRect(d, i), x, y);   // a press on the combo itself only closes its list
  }
  DialogItem& item = d->items[i];
  const int row = RowAt(r, &item, &d->dropTop, DropRows(item), x, y);
  d->dirty = true;
  if (row >= 0) {
    // The list is shut before the choice is reported, so the procedure runs with no drop-down open
    // and may refill the rows. A scroll or a press on blank space leaves the list open.
    CloseDrop(d);
    ChooseRow(d, i, row);
  }
  return true;
}

void PressList(Dialog* d, int i, int x, int y)
{
  DialogItem& item = d->items[i];
  const int row = RowAt(ItemRect(d, i), &item, &item.top, VisibleRows(item), x, y);
  d->dirty = true;
  if (row < 0)
    return;
  const u32 now = plat::TimeMs();
  // A second press counts as double only on the row still selected, so a selection moved in
  // between by the procedure breaks the pair. The unsigned subtraction stays right when the
  // millisecond clock wraps round.
  const bool again = row == item.selection && d->lastClickItem == i && d->lastClickRow == row
                     && now - d->lastClickTime < DOUBLE_CLICK_MS;
  d->lastClickItem = i;
  d->lastClickRow = row;
  d->lastClickTime = now;
  if (again) {
    d->lastClickItem = -1;   // a third click starts a new pair
    SendCommand(d, i, DLG_DBLCLK);
    return;
  }
  // The first press of a pair already selects the row, so DLG_DBLCLK finds it selected.
  ChooseRow(d, i, row);
}

void PressItem(Dialog* d, int x, int y)
{
  if (PressDrop(d, x, y))
    return;
  // Controls are tried in template order. Texts and group frames fall out of the switch and the
  // search goes on, so a frame does not swallow presses meant for the controls inside it.
  for (int i = 0; i < d->itemCount; ++i) {
    DialogItem& item = d->items[i];
    if (!item.shown || !item.enabled || !Inside(ItemRect(d, i), x, y))
      continue;
    switch (item.def->kind) {
      // Only armed here; the command waits for ReleaseItem, so sliding off the button before
      // letting go cancels it.
      case DLG_BUTTON: d->pressed = i; d->dirty = true; return;
      case DLG_CHECK:
        item.checked = !item.checked;
        SendCommand(d, i, DLG_CLICKED);
        return;
      case DLG_RADIO:
        CheckRadio(d, &item);
        SendCommand(d, i, DLG_CLICKED);
        return;
      case DLG_EDIT:
        d->focus = i;
        item.caret = int(item.text.size());
        d->dirty = true;
        return;
      case DLG_COMBO:
        d->focus = i;
        OpenDrop(d, i);
        return;
      case DLG_LIST:
        d->focus = i;
        PressList(d, i, x, y);
        return;
      default: break;
    }
  }
}

void ReleaseItem(Dialog* d, int x, int y)
{
  const int i = d->pressed;
  if (i < 0)
    return;
  // Cleared before the command, since the procedure may run a nested dialog and the button under
  // it should be drawn up, not held down.
  d->pressed = -1;
  d->dirty = true;
  if (Inside(ItemRect(d, i), x, y))
    SendCommand(d, i, DLG_CLICKED);
}

// ---- keys ----

void PressButtonWithFlag(Dialog* d, u8 flag)
{
  // The first usable button with the flag is pressed. Without one the key does nothing, so a
  // dialog with no usable DLG_CANCEL button cannot be left by Esc.
  for (int i = 0; i < d->itemCount; ++i)
    if (d->items[i].def->kind == DLG_BUTTON && (d->items[i].def->flags & flag) && d->items[i].shown
        && d->items[i].enabled) {
      SendCommand(d, i, DLG_CLICKED);
      return;
    }
}

void MoveFocus(Dialog* d, int direction)
{
  const int n = d->itemCount;
  // With no focus yet the search starts just outside the list, so Tab reaches the first control
  // and Shift+Tab the last.
  const int base = d->focus >= 0 ? d->focus : (direction > 0 ? -1 : n);
  for (int step = 1; step <= n; ++step) {
    // The second modulo makes negative steps wrap: among 5 controls, going back from 0 gives -1,
    // then 4. After n steps the search is back at the control it began with, so it ends when
    // nothing else can take the focus.
    const int i = ((base + direction * step) % n + n) % n;
    const DialogItem& item = d->items[i];
    const int kind = item.def->kind;
    if (item.shown && item.enabled && (kind == DLG_EDIT || kind == DLG_COMBO || kind == DLG_LIST)) {
      CloseDrop(d);
      d->focus = i;
      d->items[i].caret = int(d->items[i].text.size());
      d->dirty = true;
      return;
    }
  }
}

// Keys that alter the text report DLG_CHANGED and are marked for drawing by SendCommand; caret
// keys report nothing and only redraw. Backspace at the start and Delete at the end change nothing
// and send nothing.
bool EditKey(Dialog* d, DialogItem* item, u32 key)
{
  switch (key) {
    case plat::KEY_BACKSPACE:
      if (item->caret > 0) {
        item->text.erase(size_t(item->caret - 1), 1);
        --item->caret;
        SendCommand(d, ItemIndex(d, item), DLG_CHANGED);
      }
      return true;
    case plat::KEY_DELETE:
      if (item->caret < int(item->text.size())) {
        item->text.erase(size_t(item->caret), 1);
        SendCommand(d, ItemIndex(d, item), DLG_CHANGED);
      }
      return true;
    case plat::KEY_LEFT: item->caret = std::max(0, item->caret - 1); break;
    case plat::KEY_RIGHT: item->caret = std::min(int(item->text.size()), item->caret + 1); break;
    case plat::KEY_HOME: item->caret = 0; break;
    case plat::KEY_END: item->caret = int(item->text.size()); break;
    default: return false;
  }
  d->dirty = true;
  return true;
}

// The first row in view that shows row, within [0, count - visible].
int TopShowing(int top, int row, int visible, int count)
{
  // Moves the view as little as needed. With top 3 and 5 of 20 rows visible, row 5 leaves it at 3,
  // row 1 makes it 1 and row 10 makes it 6. A row of -1 only pulls the top back into range, and a
  // list that fits gives 0.
  if (row >= 0) {
    if (row < top)
      top = row;
    else if (row >= top + visible)
      top = row - visible + 1;
  }
  return std::max(0, std::min(top, count - visible));
}

// Up, down, page and home/end keys on a list or a combo's rows.
bool RowKey(Dialog* d, int i, u32 key)
{
  DialogItem& item = d->items[i];
  // The page size. A closed combo shows a single row, so there the page keys step by one like the
  // arrows.
  const int visible = d->drop == i ? DropRows(item) : (item.def->kind == DLG_LIST ? VisibleRows(item) : 1);
  int row = item.selection;
  switch (key) {
    // From no selection both Up and Down lead to row 0. Steps past either end are left to
    // ChooseRow, which clamps them and then sends no command because the row is unchanged.
    case plat::KEY_UP: row = row <= 0 ? 0 : row - 1; break;
    case plat::KEY_DOWN: row = row + 1; break;
    case plat::KEY_PAGE_UP: row = std::max(0, row - visible); break;
    case plat::KEY_PAGE_DOWN: row = row + visible; break;
    case plat::KEY_HOME: row = 0; break;
    case plat::KEY_END: row = int(item.rows.size()) - 1; break;
    default: return false;
  }
  ChooseRow(d, i, row);
  // Counted after ChooseRow, because the procedure it calls may have added or removed rows.
  const int count = int(item.rows.size());
  if (d->drop == i)
    d->dropTop = TopShowing(d->dropTop, item.selection, visible, count);
  else if (item.def->kind == DLG_LIST)
    item.top = TopShowing(item.top, item.selection, visible, count);
  d->dirty = true;
  return true;
}

void KeyDown(Dialog* d, const plat::Message& message)
{
  const u32 key = message.key;
  // Comes before the focus test, so a screen capture works whatever control has the keyboard.
  if (key == plat::KEY_F11) {
    CaptureScreenToBmp();
    return;
  }
  if (key == plat::KEY_TAB) {
    MoveFocus(d, (message.mods & plat::MOD_SHIFT) ? -1 : 1);
    return;
  }
  // With a list open, Enter and Esc both just close it. The arrow keys have already changed the
  // selection and reported it, so neither key confirms or undoes anything.
  if (key == plat::KEY_RETURN || key == plat::KEY_PAD_ENTER) {
    if (d->drop >= 0)
      CloseDrop(d);
    else
      PressButtonWithFlag(d, DLG_DEFAULT);
    return;
  }
  if (key == plat::KEY_ESCAPE) {
    if (d->drop >= 0)
      CloseDrop(d);
    else
      PressButtonWithFlag(d, DLG_CANCEL);
    return;
  }
  if (d->focus < 0)
    return;
  DialogItem& item = d->items[d->focus];
  if (item.def->kind == DLG_EDIT)
    EditKey(d, &item, key);
  else if (item.def->kind == DLG_COMBO || item.def->kind == DLG_LIST)
    RowKey(d, d->focus, key);
}

void TypeChar(Dialog* d, u8 c)
{
  if (d->focus < 0 || d->items[d->focus].def->kind != DLG_EDIT)
    return;
  DialogItem& item = d->items[d->focus];
  // Checked against the caret's position, so a space typed at the very start of a file name is
  // refused even when text follows.
  if (int(item.text.size()) >= MaxChars(item) || !TakesChar(item, c))
    return;
  item.text.insert(size_t(item.caret), 1, char(c));
  ++item.caret;
  SendCommand(d, d->focus, DLG_CHANGED);
}

// ---- the loop ----

void HandleDialogMessage(Dialog* d, const plat::Message& message)
{
  gLastWindowMessage = static_cast<s32>(message.type);
  switch (message.type) {
    case plat::MSG_MOUSE_MOVE:
      gMouseX = static_cast<s16>(message.x);
      gMouseY = static_cast<s16>(message.y);
      break;
    case plat::MSG_LBUTTON_DOWN:
      gLeftButtonDown = 1;
      // Presses and releases act at the position of the last mouse move, which is also where the
      // cursor is drawn.
      PressItem(d, gMouseX, gMouseY);
      break;
    case plat::MSG_LBUTTON_UP:
      gLeftButtonDown = 0;
      ReleaseItem(d, gMouseX, gMouseY);
      break;
    case plat::MSG_RBUTTON_DOWN: gRightButtonDown = 1; break;
    case plat::MSG_RBUTTON_UP: gRightButtonDown = 0; break;
    case plat::MSG_KEY_DOWN: KeyDown(d, message); break;
    case plat::MSG_CHAR: TypeChar(d, u8(message.key)); break;
    case plat::MSG_ACTIVATE:
      // While inactive the dialog is not drawn but stays marked, so coming back asks for a full
      // frame and shows all that changed meanwhile.
      gAppActive = static_cast<u8>(message.key & 0xFF);
      if (gAppActive)
        RequestRedraw(0);
      break;
    default: DefaultModeProc(message); break;
  }
}

// An idle pass: the dialog when it changed, then a full frame when one was asked, else the
// cursor and the changed rectangles. The map does not scroll under a dialog.
void DrawDialogFrame(Dialog* d)
{
  // The mark is cleared before drawing and only when drawing will happen; cleared while inactive,
  // the change would be lost.
  if (d->dirty && gAppActive) {
    d->dirty = false;
    DrawDialog(d);
  }
  if (gRedrawAll) {
    gBufferScrollX[0] = gBufferScrollX[1] = -1;
    DrawScreen();
    return;
  }
  DrawCursor();
  UpdateDirtyRects(0);
}

// Runs until the procedure ends the dialog; false when MSG_QUIT arrived.
bool RunDialogLoop(Dialog* d)
{
  while (!d->ended) {
    plat::Message message;
    const ModalStep step = TakeModalMessage(&message);
    // Left without setting ended, which is how RunDialog tells a quit from a dialog its procedure
    // closed.
    if (step == MODAL_QUIT)
      return false;
    if (step == MODAL_IDLE) {
      // Nothing waits: sleep until input (the frame drawn after the last message is shown).
      DrawDialogFrame(d);
      plat::WaitMessage(plat::WAIT_FOREVER);
      continue;
    }
    HandleDialogMessage(d, message);
    // An ended dialog is not drawn again, since closing it repaints what lies underneath.
    if (!d->ended)
      DrawDialogFrame(d);   // shown by the next peek
  }
  return true;
}

bool IsTemplateUsable(const DialogTemplate* t)
{
  // The upper bound protects the fixed item array that PushDialog fills without a check of its
  // own.
  return t != nullptr && t->controls != nullptr && t->controlCount > 0 && t->controlCount <= MAX_DIALOG_CONTROLS
         && t->width > 0 && t->height > 0;
}

Dialog* PushDialog(const DialogTemplate* t, DialogProc proc, void* context)
{
  // Relies on RunDialog having checked the template and that a slot is free. The slot may hold an
  // earlier dialog's state, so it is reset whole before use.
  Dialog* d = &gDialogs[gOpenDialogCount];
  const int depth = gOpenDialogCount;
  *d = Dialog{};
  d->dialogTemplate = t;
  d->proc = proc;
  d->context = context;
  d->depth = depth;
  d->box = DialogBoxRect(t, depth);
  // Control positions are relative to this point, inside the left border and below the title.
  d->clientX = d->box.left + BORDER;
  d->clientY = d->box.top + TITLE_H;
  d->itemCount = t->controlCount;
  for (int i = 0; i < t->controlCount; ++i) {
    DialogItem& item = d->items[i];
    // Must be set before SetItemText, which reads the kind and flags through it.
    item.def = &t->controls[i];
    item.shown = (item.def->flags & DLG_HIDDEN) == 0;
    // An edit starts empty whatever text its definition has; its first content comes from the
    // procedure at DLG_INIT.
    SetItemText(&item, item.def->kind == DLG_EDIT ? "" : item.def->text);
  }
  // Raised last, so DrawOpenDialogs only ever meets a slot whose items are filled in.
  ++gOpenDialogCount;
  return d;
}

void PopDialog(Dialog* d)
{
  // The slots live as long as the program, so the rows are released here instead of waiting for
  // the slot's next use.
  for (int i = 0; i < d->itemCount; ++i) {
    d->items[i].rows.clear();
    d->items[i].rows.shrink_to_fit();
  }
  // Correct only for the topmost dialog. RunDialog keeps to that, because a nested call has to
  // return before the outer one can close.
  --gOpenDialogCount;
  // The screen underneath, and any dialog under this one, come back whole.
  gRedrawScreen = 2;
  RequestRedraw(0);
}

// The message box: one text, one OK button.
constexpr int MSG_OK_ID = 1;
constexpr int MSG_TEXT_ID = 2;
// Needed only until DLG_INIT copies it into the control, so a later message box may overwrite it
// while this one is still open.
char gMessageBody[1500];

void MessageDialogProc(Dialog* d, int message, int, int)
{
  if (message == DLG_INIT) {
    // Longer than an ordinary caption: set past the caption's bound.
    if (DialogItem* item = FindItem(d, MSG_TEXT_ID, "ShowDialogMessage"))
      item->text = gMessageBody;
    return;
  }
  // The OK button is the box's only control that sends commands, so whatever arrives after
  // DLG_INIT means it was pressed.
  EndDialog(d, 1);
}

}  // namespace

// ---- running ----

int RunDialog(const DialogTemplate* dialogTemplate, DialogProc proc, void* context)
{
  // The answer -1 means the dialog never opened. A quit gives 0, so a dialog that has to tell a
  // quit from its own answers should not end with 0.
  if (!IsTemplateUsable(dialogTemplate) || gOpenDialogCount >= MAX_OPEN_DIALOGS) {
    DebugPrint("ERROR : RunDialog cannot open %s \n", dialogTemplate != nullptr ? dialogTemplate->title : "");
    return -1;
  }
  // 1. Open it and let its procedure fill it. It is closed however this call is left (an
  // exception of a test's input hook included), so no dialog outlives its loop.
  HideHint();
  Dialog* d = PushDialog(dialogTemplate, proc, context);
  struct Closer {
    Dialog* dialog;
    ~Closer() { PopDialog(dialog); }
  } closer{d};
  // The procedure may end the dialog already here; the loop is then skipped and its result
  // returned.
  if (proc != nullptr)
    proc(d, DLG_INIT, 0, 0);
  d->dirty = true;
  // 2. Run it; MSG_QUIT ends it with 0. 3. Closing repaints the screen underneath.
  const bool finished = d->ended || RunDialogLoop(d);
  return finished ? d->result : 0;
}

void EndDialog(Dialog* dialog, int result)
{
  // Only marks the dialog: it stays open and its controls stay readable until the procedure
  // returns and the loop sees the mark. A second call replaces the result.
  if (dialog == nullptr)
    return;
  dialog->ended = true;
  dialog->result = result;
}

void* GetDialogContext(Dialog* dialog) { return dialog != nullptr ? dialog->context : nullptr; }

int CountOpenDialogs() { return gOpenDialogCount; }

void ShowDialogMessage(const char* title, const char* text)
{
  // Sized to the text: up to 460 pixels wide, wrapped.
  const char* body = text != nullptr ? text : "";
  plat::TextLine lines[40];
  // At most 40 lines are measured, so the count is held to the array's size whatever the layout
  // reports.
  const int count = std::min(40, plat::LayoutText(body, 440, true, lines, 40));
  int width = 160;
  for (int k = 0; k < count; ++k)
    width = std::max(width, int(lines[k].width) + 20);
  // The wrap width of 440 plus 10 pixels on either side makes 460. A widest line of 200 gives a
  // box 220 wide; short texts keep 160.
  const s16 w = s16(std::min(460, width));
  const s16 textH = s16(std::max(1, count) * plat::TEXT_LINE_HEIGHT);
  std::snprintf(gMessageBody, sizeof gMessageBody, "%s", body);
  // These controls and the template are locals that the dialog only points to. That works because
  // RunDialog returns after the dialog has closed.
  const DialogControlDef controls[] = {
      {.kind = DLG_STATIC, .id = MSG_TEXT_ID, .x = 10, .y = 8, .w = s16(w - 20), .h = textH, .text = ""},
      {.kind = DLG_BUTTON, .id = MSG_OK_ID, .x = s16(w / 2 - 35), .y = s16(textH + 18), .w = 70, .h = 22,
       .text = "OK", .flags = DLG_DEFAULT | DLG_CANCEL},
  };
  // Below the text come 18 pixels, the button's 22 and a margin of 10, which make the 50.
  const DialogTemplate t{title != nullptr ? title : "", w, s16(textH + 50), controls, 2};
  RunDialog(&t, MessageDialogProc, nullptr);
}

void DrawOpenDialogs()
{
  // From the bottom of the stack up, so a nested dialog covers those it was opened from.
  for (int k = 0; k < gOpenDialogCount; ++k)
    DrawDialog(&gDialogs[k]);
}

bool GetDialogControlRect(const DialogTemplate* dialogTemplate, int id, int depth, plat::Rect* out)
{
  if (!IsTemplateUsable(dialogTemplate) || out == nullptr)
    return false;
  // Works from the template alone, with no dialog open, and uses the same geometry as PushDialog,
  // so the rectangle is where the control will lie at that depth.
  const plat::Rect box = DialogBoxRect(dialogTemplate, depth);
  for (int i = 0; i < dialogTemplate->controlCount; ++i)
    if (dialogTemplate->controls[i].id == id) {
      *out = DefRect(dialogTemplate->controls[i], box.left + BORDER, box.top + TITLE_H);
      return true;
    }
  return false;
}

// ---- controls ----

void SetDialogItemText(Dialog* dialog, int id, const char* text)
{
  if (DialogItem* item = FindItem(dialog, id, "SetDialogItemText")) {
    SetItemText(item, text);
    dialog->dirty = true;
  }
}

void SetDialogItemInt(Dialog* dialog, int id, int value)
{
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  SetDialogItemText(dialog, id, text);
}

void GetDialogItemText(Dialog* dialog, int id, char* out, size_t outSize)
{
  if (out == nullptr || outSize == 0)
    return;
  // Emptied first, so the caller has a terminated string even when the control is missing. A
  // longer text is cut to the buffer.
  out[0] = 0;
  if (const DialogItem* item = FindItem(dialog, id, "GetDialogItemText"))
    std::snprintf(out, outSize, "%s", item->text.c_str());
}

int GetDialogItemIntClamped(Dialog* dialog, int id, int minimum, int maximum)
{
  DialogItem* item = FindItem(dialog, id, "GetDialogItemIntClamped");
  if (item == nullptr)
    return minimum;
  // Digits only, at most 9 of them: the value cannot overflow.
  long long value = 0;
  int digits = 0;
  for (char c : item->text) {
    if (c < '0' || c > '9')
      break;
    if (digits < 9)
      value = value * 10 + (c - '0');
    ++digits;
  }
  // With limits 1 and 100, \"250\" gives 100, \"0\" gives 1 and an empty field gives the minimum.
  const int clamped = digits == 0 ? minimum : int(std::max<long long>(minimum, std::min<long long>(maximum, value)));
  char text[16];
  std::snprintf(text, sizeof text, "%d", clamped);
  // The corrected number is written back, so the field shows what the caller received.
  SetItemText(item, text);
  dialog->dirty = true;
  return clamped;
}

void CheckDialogButton(Dialog* dialog, int id, bool checked)
{
  DialogItem* item = FindItem(dialog, id, "CheckDialogButton");
  if (item == nullptr)
    return;
  // Checking a radio button clears the rest of its group; unchecking one leaves the group with
  // none. Neither sends DLG_CLICKED.
  if (item->def->kind == DLG_RADIO && checked)
    CheckRadio(dialog, item);
  else
    item->checked = checked;
  dialog->dirty = true;
}

bool IsDialogButtonChecked(Dialog* dialog, int id)
{
  const DialogItem* item = FindItem(dialog, id, "IsDialogButtonChecked");
  return item != nullptr && item->checked;
}

void ShowDialogItem(Dialog* dialog, int id, bool shown)
{
  if (DialogItem* item = FindItem(dialog, id, "ShowDialogItem")) {
    item->shown = shown;
    // A hidden control must not go on receiving keys. No other control takes over; the focus waits
    // for a click or Tab.
    if (!shown && dialog->focus == ItemIndex(dialog, item))
      dialog->focus = -1;
    dialog->dirty = true;
  }
}

void EnableDialogItem(Dialog* dialog, int id, bool enabled)
{
  if (DialogItem* item = FindItem(dialog, id, "EnableDialogItem")) {
    item->enabled = enabled;
    dialog->dirty = true;
  }
}

int AddDialogRow(Dialog* dialog, int id, const char* text, s32 value)
{
  DialogItem* item = FindItem(dialog, id, "AddDialogRow");
  if (item == nullptr)
    return -1;
  DialogRow row;
  row.text = text != nullptr ? std::string(text).substr(0, DLG_TEXT_SIZE - 1) : std::string();
  row.value = value;
  item->rows.push_back(std::move(row));
  dialog->dirty = true;
  // The new row's index, for use with the other row functions. The selection is left alone, so a
  // freshly filled combo shows nothing until one is set.
  return int(item->rows.size()) - 1;
}

void SetDialogRowText(Dialog* dialog, int id, int row, const char* text)
{
  DialogItem* item = FindItem(dialog, id, "SetDialogRowText");
  if (item == nullptr || row < 0 || row >= int(item->rows.size()))
    return;
  item->rows[row].text = text != nullptr ? std::string(text).substr(0, DLG_TEXT_SIZE - 1) : std::string();
  dialog->dirty = true;
}

void GetDialogRowText(Dialog* dialog, int id, int row, char* out, size_t outSize)
{
  if (out == nullptr || outSize == 0)
    return;
  out[0] = 0;
  const DialogItem* item = FindItem(dialog, id, "GetDialogRowText");
  if (item != nullptr && row >= 0 && row < int(item->rows.size()))
    std::snprintf(out, outSize, "%s", item->rows[row].text.c_str());
}

void DeleteDialogRow(Dialog* dialog, int id, int row)
{
  DialogItem* item = FindItem(dialog, id, "DeleteDialogRow");
  if (item == nullptr || row < 0 || row >= int(item->rows.size()))
    return;
  item->rows.erase(item->rows.begin() + row);
  // Keeps the same row selected as the ones after the deleted row move up: with row 5 selected,
  // deleting row 2 makes it 4, and deleting row 5 leaves none.
  if (item->selection == row)
    item->selection = -1;
  else if (item->selection > row)
    --item->selection;
  // Passing -1 only pulls the view back into range, so deleting near the end leaves no blank lines
  // that earlier rows could fill.
  item->top = TopShowing(item->top, -1, VisibleRows(*item), int(item->rows.size()));
  dialog->dirty = true;
}

void ClearDialogRows(Dialog* dialog, int id)
{
  if (DialogItem* item = FindItem(dialog, id, "ClearDialogRows")) {
    item->rows.clear();
    item->selection = -1;
    item->top = 0;
    // An open drop-down counts on having rows, so it cannot stay open once they are gone.
    if (dialog->drop == ItemIndex(dialog, item))
      dialog->drop = -1;
    dialog->dirty = true;
  }
}

int CountDialogRows(Dialog* dialog, int id)
{
  const DialogItem* item = FindItem(dialog, id, "CountDialogRows");
  return item != nullptr ? int(item->rows.size()) : 0;
}

s32 GetDialogRowValue(Dialog* dialog, int id, int row)
{
  const DialogItem* item = FindItem(dialog, id, "GetDialogRowValue");
  // A bad row gives 0, which a real row may hold too; callers that care must check the row first.
  if (item == nullptr || row < 0 || row >= int(item->rows.size()))
    return 0;
  return item->rows[row].value;
}

void SetDialogSelection(Dialog* dialog, int id, int row)
{
  DialogItem* item = FindItem(dialog, id, "SetDialogSelection");
  if (item == nullptr)
    return;
  // A row out of range clears the selection. Unlike a choice by the user this sends no
  // DLG_SELCHANGE, so a procedure can call it while handling one without being called again.
  item->selection = (row >= 0 && row < int(item->rows.size())) ? row : -1;
  if (item->def->kind == DLG_LIST)
    item->top = TopShowing(item->top, item->selection, VisibleRows(*item), int(item->rows.size()));
  dialog->dirty = true;
}

int GetComboSelection(Dialog* dialog, int id)
{
  const DialogItem* item = FindItem(dialog, id, "GetComboSelection");
  return item != nullptr ? item->selection : -1;
}

s16 GetListSelection(Dialog* dialog, int id)
{
  const DialogItem* item = FindItem(dialog, id, "GetListSelection");
  return item != nullptr ? s16(item->selection) : s16(-1);
}
