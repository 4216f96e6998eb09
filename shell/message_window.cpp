// message_window.cpp -- the message window.
#include "shell/message_window.h"

s32 gMessageRect[4] = {};
char gMessageText[MESSAGE_TEXT_SIZE] = {};

void OpenMessageWindow(const char*, int, int, int, int) {}
void CloseMessageWindow() {}
void ShowMessage(const char*) {}
void ShowTimedMessage(const char*, int, u8) {}
void ShowSideMessage(const char*) {}
void DrawMessageText() {}
void DrawMessageFrame() {}
