// text_entry.h -- text and number entry (GM_TEXT_ENTRY): a modal loop that edits
// gEntryText while a callback of the caller draws the field.
//
// Invariants: gEntryText stays zero-terminated, at most ENTRY_MAX_CHARS characters, and
// gEntryLength == strlen(gEntryText), 0 <= gEntryCaret <= gEntryLength, after every edit.
#pragma once

#include "platform/types.h"
#include "platform/window.h"

// Room for the longest text entered: a scenario description of 499 characters.
constexpr int ENTRY_TEXT_SIZE = 512;
constexpr int ENTRY_MAX_CHARS = ENTRY_TEXT_SIZE - 1;
constexpr int ENTRY_FIELD_CHARS = 255;   // an ordinary one-line field

extern char gEntryText[ENTRY_TEXT_SIZE];
extern s16 gEntryCaret;            // index at which the next character is written
extern s16 gEntryLength;           // length of the text
extern s16 gEntryMaxLength;        // typed characters are taken only while the caret is below it
extern u8 gEntryNumberMode;        // digits only
extern s32 gEntryMin, gEntryMax;   // bounds of a number entry
extern u8 gEntryFileNameOnly;      // only file-name characters
extern u8 gEntryRunning;
extern u8 gEntryCancelled;         // ended with Esc (or closed by a network message)
extern u8 gEntryEndedByClick;      // a mouse-button release ended it
extern u8 gEntryLengthFollowsCaret;   // flipped by Insert
extern s32 gDeferredClickMessage;  // the button release that ended the entry, 0 none
extern s16 gDeferredClickX, gDeferredClickY;

using EntryCallback = void (*)(const char* text);

// Edits a text until Enter, Esc or a mouse-button release. maxLength is the caret position
// at which typing stops (at most ENTRY_MAX_CHARS); initial may be null. The callback runs
// after every message and every idle pass. 0 without a callback, else 1; the text is in
// gEntryText and gEntryCancelled tells Esc.
u8 EnterText(int maxLength, u8 fileNameOnly, const char* initial, EntryCallback callback);
// Edits a decimal number; the text is clamped to maximum as it is typed and the value
// returned is raised to minimum.
s32 EnterNumber(s32 initial, s32 minimum, s32 maximum, EntryCallback callback, u8 caretAtEnd);
// Passes the button release that ended an entry to ScanButtons, once.
void ReplayDeferredClick();
// Cancels a running entry as Esc would (a network message closes it).
void CancelTextEntry();

// The mode's procedure (the mode table calls it).
void TextEntryProc(const plat::Message& message);
