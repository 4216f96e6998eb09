// turn_messages.h -- starting a network game and handing the turn on: SET_SEED, START and
// END_OF_TURN, and the host's start of play that sends the first two.
//
// A game starts on every machine from the host's SET_SEED and START; from then on the
// machine of the player whose turn it is ends the turn with END_OF_TURN, whose dice every
// other machine plays back through the same EndTurn. Main thread only.
#pragma once

#include "platform/types.h"

constexpr int START_NAME_MAX = 19;   // characters of the scenario name a START carries

// The host's start of play of the scenario at path (file name: its name in the scenario
// or user folder, at most START_NAME_MAX characters): a fresh seed, the scenario loaded,
// every player of the scenario a human at its slot's machine, SET_SEED and START sent, then
// turn 1. False, and nothing sent, when the name is too long or the scenario does not load.
bool StartMplayScenario(const char* path, const char* fileName);

void MessageSaveSeed(s32 seed);
// The START payload: the whole gPlayerTable, then the name's characters without a zero.
void SendStartMplayGame(const char* fileName);
// The dice the turn change recorded.
void MessageEndTurn();

bool PlayStartMsg(int size, const u8* payload, int show);
bool PlaySetSeed(int size, const u8* payload, int show);
bool PlayEndTurn(int size, const u8* payload, int show);
