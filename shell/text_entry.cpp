// text_entry.cpp -- text and number entry.
#include "shell/text_entry.h"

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

u8 EnterText(int, u8, const char*, EntryCallback) { return 0; }
s32 EnterNumber(s32 initial, s32, s32, EntryCallback, u8) { return initial; }
void ReplayDeferredClick() {}
void CancelTextEntry() {}
void TextEntryProc(const plat::Message&) {}
