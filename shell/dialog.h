// dialog.h -- the in-game dialog kit of the developer tools: dialogs built from a static
// template of controls, run modally over the current screen by their own message loop.
//
// A dialog is a layer over the screen, not a game mode: the mode underneath stays current
// and is drawn first by every full frame, then the open dialogs (innermost last), then the
// box of an overlay mode such as a yes/no question asked from inside a dialog. Each dialog
// has one procedure that receives DLG_INIT once and DLG_COMMAND for every control event;
// the procedure closes its dialog with EndDialog. Dialogs nest (a file dialog over the
// scenario settings) up to MAX_OPEN_DIALOGS. Main thread only: no other thread draws a
// screen, so the open dialogs are read by the main thread alone.
//
// Controls: push button, check box, radio button (one group per `group` value), single-line
// edit (at most its bound of printable characters; digits only or file-name characters
// only when flagged), combo box (a drop-down list), list box, static text and group box.
// Enter presses the DLG_DEFAULT button, Esc the DLG_CANCEL button; a dialog without one
// ignores the key.
#pragma once

#include <cstddef>

#include "platform/display.h"
#include "platform/types.h"

enum DialogControlKind : u8 {
  DLG_STATIC,
  DLG_GROUP,
  DLG_BUTTON,
  DLG_CHECK,
  DLG_RADIO,
  DLG_EDIT,
  DLG_COMBO,
  DLG_LIST,
};

// DialogControlDef::flags.
enum : u8 {
  DLG_DEFAULT = 0x01,     // button: Enter presses it
  DLG_CANCEL = 0x02,      // button: Esc presses it
  DLG_NUMBER = 0x04,      // edit: digits only
  DLG_FILE_NAME = 0x08,   // edit: letters, digits, '_', '-', '.', and a space after the first
  DLG_HIDDEN = 0x10,      // starts hidden
};

constexpr int DLG_TEXT_SIZE = 261;      // captions and edit texts, with the terminator
constexpr int MAX_DIALOG_CONTROLS = 160;
constexpr int MAX_OPEN_DIALOGS = 4;
constexpr int DLG_ROW_HEIGHT = 16;      // list and drop-down rows
constexpr int DLG_DROP_ROWS = 12;       // rows a drop-down shows at most

// One control of a template; x, y, w, h lie inside the dialog's client area. A combo's h is
// its closed height; a list's h holds h / DLG_ROW_HEIGHT rows.
struct DialogControlDef {
  DialogControlKind kind = DLG_STATIC;
  s16 id = 0;
  s16 x = 0, y = 0, w = 0, h = 0;
  const char* text = "";
  u8 flags = 0;
  u8 group = 0;      // radio buttons of one group share it
  s16 maxChars = 0;  // edit: characters taken (1 .. DLG_TEXT_SIZE - 1; 0 the most)
};

// The pixels of its chosen row's text that a combo box shows, left of its arrow.
int GetComboTextWidth(const DialogControlDef& def);

struct DialogTemplate {
  const char* title;
  s16 width, height;   // client area
  const DialogControlDef* controls;
  int controlCount;
};

// Procedure messages and command events.
enum : int { DLG_INIT = 1, DLG_COMMAND = 2 };
enum : int {
  DLG_CLICKED = 0,     // button, check box, radio button
  DLG_SELCHANGE = 1,   // list or combo: another row was chosen
  DLG_DBLCLK = 2,      // list: the chosen row was clicked again within 500 ms
  DLG_CHANGED = 3,     // edit: its text changed
};

struct Dialog;
using DialogProc = void (*)(Dialog* dialog, int message, int control, int event);

// Runs the dialog until its procedure calls EndDialog; returns that result. 0 when MSG_QUIT
// ended the loop (the quit message is posted again), -1 when no more dialogs can be open or
// the template is bad. context is handed to the procedure through GetDialogContext. When
// the dialog closes the screen underneath is repainted whole.
int RunDialog(const DialogTemplate* dialogTemplate, DialogProc proc, void* context);
void EndDialog(Dialog* dialog, int result);
void* GetDialogContext(Dialog* dialog);
// The dialogs open now (0 when none).
int CountOpenDialogs();

// A message with an OK button, in a dialog titled title (Enter and Esc close it too).
void ShowDialogMessage(const char* title, const char* text);

// Drawn by DrawScreen over the screen: every open dialog, innermost last.
void DrawOpenDialogs();

// Where a control of a template lies on the screen when the dialog is opened at nesting
// depth (0 for a dialog opened from a screen). False for an id the template lacks.
bool GetDialogControlRect(const DialogTemplate* dialogTemplate, int id, int depth, plat::Rect* out);

// ---- controls; an id the dialog lacks logs "ERROR : dialog control" and does nothing ----
// Captions and edit texts (cut to the edit's bound; an edit keeps only the characters it
// takes).
void SetDialogItemText(Dialog* dialog, int id, const char* text);
void SetDialogItemInt(Dialog* dialog, int id, int value);
// Copies the text (outSize > 0; always terminated). "" for a missing control.
void GetDialogItemText(Dialog* dialog, int id, char* out, size_t outSize);
// The text as a decimal number clamped to [minimum, maximum]; an empty or non-numeric text
// gives minimum. The clamped value is written back into the control.
int GetDialogItemIntClamped(Dialog* dialog, int id, int minimum, int maximum);
// Check boxes and radio buttons. Checking a radio button unchecks the rest of its group.
void CheckDialogButton(Dialog* dialog, int id, bool checked);
bool IsDialogButtonChecked(Dialog* dialog, int id);
void ShowDialogItem(Dialog* dialog, int id, bool shown);
void EnableDialogItem(Dialog* dialog, int id, bool enabled);

// Lists and combos: rows of text, each with a value of the caller's. Adding returns the new
// row's index.
int AddDialogRow(Dialog* dialog, int id, const char* text, s32 value = 0);
void SetDialogRowText(Dialog* dialog, int id, int row, const char* text);
void GetDialogRowText(Dialog* dialog, int id, int row, char* out, size_t outSize);   // "" outside
void DeleteDialogRow(Dialog* dialog, int id, int row);   // the selection follows its row
void ClearDialogRows(Dialog* dialog, int id);
int CountDialogRows(Dialog* dialog, int id);
s32 GetDialogRowValue(Dialog* dialog, int id, int row);  // 0 for a row outside the list
// Chooses a row (-1 none) without a DLG_SELCHANGE, keeping it in view.
void SetDialogSelection(Dialog* dialog, int id, int row);
// The chosen row of a combo box or a list box, -1 none.
int GetComboSelection(Dialog* dialog, int id);
s16 GetListSelection(Dialog* dialog, int id);
