// debug_box.h -- the "Debug Message" boxes over the game.
#pragma once

// Logs the text, then shows it in an OK box titled "Debug Message" with the system cursor
// shown (hidden again afterwards). Main thread.
void DebugMessageBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Asks in a Yes/No box titled "Debug Message": plat::ANSWER_YES or plat::ANSWER_NO.
int DebugAskYesNo(const char* format, ...) __attribute__((format(printf, 1, 2)));
