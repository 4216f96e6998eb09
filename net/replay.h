// replay.h -- the replay file: the game actions recorded as they happen, and played back
// on the main map record by record, with jumps from turn to turn.
//
// The file: a 13-byte MessageHeader of type START, a saved-game image of the game as the
// recording began, then records (a MessageHeader and as many payload bytes as it says).
// Every END_OF_TURN record is followed by a saved-game image of the game as the new turn
// began, so that the playback and the turn steps start each turn from it. A type outside
// 0-30, a size outside 0-987 or the end of the file ends it.
//
// While a recording runs, every game action this machine carries out or applies from the
// network goes in (its builder hands it to RecordMessage), and every turn change adds its
// END_OF_TURN record and image. A playback parks the game
// in progress in "kv5.tmp" in the program folder and brings it back at its end. Main thread
// only.
#pragma once

#include "platform/types.h"

extern u8 gRecordReplay;   // 1: builders hand their messages to RecordMessage (initial 1)
extern u8 gReplayStop;     // a playback stops after the record it plays
extern s16 gReplayTurn;    // END_OF_TURN records passed in the open replay file

// Starts recording the running game as path (created anew): the START header and the game's
// image. False when the file cannot be written.
bool StartReplayRecording(const char* path);
// Writes what is pending, a due turn image included, and ends the recording.
void StopReplayRecording();
// One record, when recording; nothing otherwise.
void RecordMessage(int type, int size, const void* payload);
// Appends the window's pending bytes to the recording; false when the file cannot be opened.
bool FlushReplayBuffer();
// At the end of every turn change (a player takes over, a new turn begins): the recording
// gets the END_OF_TURN record and the game as the turn begins.
void TurnChangeHook();

bool OpenReplayFile(const char* path);
void CloseReplayFile();

// Parks the game in progress and opens path for playback at its first record.
bool StartReplay(const char* path);
// Plays the next record with the show flag: START and END_OF_TURN load the image behind
// them, the game actions go to their appliers, other types are passed over. The type
// played; -1 at the end of the file or when the record fails.
int PlayReplayRecord(int show);
// Closes the file and brings the parked game back (the start menu when it does not load).
void EndReplay();
// The whole playback, a frame after each record, until the end, a failure or gReplayStop.
void PlayReplayFile(const char* path, int show);

// During a playback: the state at the start of turn n (0: the recording's start). False,
// with the file back at its start, when the file has fewer turns.
bool SeekReplayTurn(int n);
// One turn back (nothing at turn 0), one turn on.
void ReplayStepBack();
void ReplayStepForward();
