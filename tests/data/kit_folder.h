// kit_folder.h -- the data kit built once per test process by mkdata into a temporary
// program folder.
#pragma once

#include <string>

#include "platform/types.h"

// The program folder (ending in '/'), or "" when mkdata failed. Built on the first call,
// removed when the process ends.
const std::string& KitProgramFolder();

// Starts the program headless on the kit through DoInit. An exit the program asks for is
// caught and its code kept in *exitCode (-1 when none). Returns DoInit's result.
u8 StartProgramOnKit(int* exitCode = nullptr);
// Releases what the start made and puts the hooks and the headless backend back.
void StopProgramOnKit();
// Loads a scenario of the kit's scenario folder (name without ".scn") seeded afresh with
// seed, even when it was the last seed, with every player played by the computer and turn 1
// begun. False when it does not load.
bool StartKitComputerGame(const std::string& name, s32 seed);
// A left press and release at a screen point, straight through the hotspot dispatcher.
void ClickOnKitScreen(int x, int y);

// The printf conversions of a text in order, one letter each ("%%" is a literal); "?"
// marks a malformed one.
std::string KitTextConversions(const char* text);
