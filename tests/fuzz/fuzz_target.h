// fuzz_target.h -- the fuzz targets: one entry point per reader of outside input.
//
// Each tests/fuzz/<reader>_fuzz.cpp registers one target. The fuzz build links each file
// with libFuzzer into fuzz_<reader> (scripts/fuzz runs them); every build links them all
// into test_fuzz, which feeds each input that once failed (tests/fuzz/crashes/<name>/)
// and each target's own seeds to the same entry point.
//
// An entry point gets one input, runs the reader on it as the game would, and checks what
// the reader promises: a refusal logs an "ERROR" line and leaves the live tables as they
// were, an accepted image keeps every index inside its table. A broken promise is reported
// through FuzzCheck, which aborts under libFuzzer (so the input is kept as a crash).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/types.h"

enum FuzzResult : int { FUZZ_REFUSED = 0, FUZZ_LOADED = 1 };

using FuzzSeeds = std::vector<std::vector<u8>>;

struct FuzzTarget {
  const char* name;                          // fuzz_<name>, tests/fuzz/crashes/<name>/
  void (*setUp)();                           // before the first input of a run; may be null
  FuzzResult (*run)(const u8* data, size_t size);
  void (*seeds)(FuzzSeeds* out);             // valid images built in code; may be null
};

// Registers the target at static initialisation: `static const FuzzRegistration r{{...}};`.
struct FuzzRegistration {
  explicit FuzzRegistration(const FuzzTarget& target);
};
const std::vector<FuzzTarget>& FuzzTargets();
const FuzzTarget* FindFuzzTarget(const std::string& name);

// A broken promise: what it was, under libFuzzer an abort. The regression test installs
// its own handler, which records a test failure and lets the run go on.
void FuzzCheck(bool ok, const char* what);
using FuzzFailureHandler = void (*)(const char* what);
void SetFuzzFailureHandler(FuzzFailureHandler handler);   // null: the abort

// A refusal: the reader logged an "ERROR" line (checked by FuzzCheck).
void CheckFuzzRefusalLogged(const char* reader);
// Starts a fresh log capture, quiet so that the fuzzer's output stays readable (with
// KORVANE_FUZZ_LOG set in the environment the log shows on standard error).
void ClearFuzzLog();

// The input split into parts at FUZZ_PART_SEPARATOR, at most maxParts (the last part keeps
// any further separators). An input without a separator is one part.
constexpr const char* FUZZ_PART_SEPARATOR = "\n=KVPART=\n";
std::vector<std::vector<u8>> SplitFuzzParts(const u8* data, size_t size, int maxParts);
std::vector<u8> JoinFuzzParts(const std::vector<std::vector<u8>>& parts);

// A folder of this process, made on the first call and removed when it ends (ends in '/').
const std::string& FuzzScratchFolder();
// Writes bytes as scratch/name (sub-folders made on the way); false when it cannot.
bool PutFuzzFile(const std::string& name, const u8* data, size_t size);
bool PutFuzzFile(const std::string& name, const std::vector<u8>& bytes);
void RemoveFuzzFile(const std::string& name);

// The data kit's program folder (ends in '/'): $KORVANE_FUZZ_KIT, else built once by the
// build's mkdata. "" when neither works.
const std::string& FuzzKitFolder();
// Makes the scratch folder a program folder of the kit without its pictures, sounds and
// movies (its texts, equipment, scenarios and maps, and empty SAVE and USERZR folders),
// points the program there, sets the game paths and loads the equipment database and the
// global texts. False when the kit is missing or a step fails.
bool UseFuzzProgramFolder();

// A game of the kit scenario (a file name in SCENZR) at its first turn: player 0 plays at
// this machine, the others are the computer, as a game against the computer starts.
bool StartFuzzKitGame(const char* scenario);
// A replay file of the first turns of a kit game played by the computer on every side:
// what the game records, for the seeds of the replay and the message targets. Empty when
// the recording fails. The game stays where the recording ended.
std::vector<u8> RecordFuzzKitTurns(const char* scenario, int turns);
// A scratch file whole, or empty when it is missing.
std::vector<u8> ReadFuzzFile(const std::string& name);

// A file of the source tree (a name below it) whole, or empty when it is missing.
std::vector<u8> ReadSourceFile(const std::string& name);

// A kit file whole (its name matched without regard to case), or empty when it is missing.
std::vector<u8> ReadKitFile(const std::string& name);

// The kit archive's members whose names end in suffix (without regard to case), smallest
// first, at most count of them.
std::vector<std::vector<u8>> ReadKitArchiveMembers(const char* suffix, int count);

// Every entry of the text slot is null or a run of 1-255 text characters, and none past
// the first count is set (count < 0: no bound).
void CheckFuzzTextSlot(int slot, int count);

// The bytes of an object, for the before-and-after checks.
std::vector<u8> FuzzBytesOf(const void* data, size_t size);
