// replay.cpp -- recording the replay file and playing it back.
//
// Owns the recording (its file name, a 1000-byte window of bytes not yet written, the turn
// image that is due) and the playback (the open file, a 1000-byte window onto it with the
// file offset of its first byte, the payload buffer, the turn and record counters). Every
// header read is checked before its payload is: a type outside 0-30 or a size outside
// 0-987 ends the playback, and every record then meets its applier's own checks.
#include "net/replay.h"

#include <cstdlib>
#include <cstring>

#include "game/campaign_progress.h"
#include "game/dice.h"
#include "game/game_files.h"
#include "game/player.h"
#include "game/save_game.h"
#include "game/spotting.h"
#include "game/victory.h"
#include "net/game_actions.h"
#include "net/message_table.h"
#include "net/session.h"
#include "net/transport.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "shell/app_state.h"
#include "shell/game_mode.h"
#include "shell/map_objects.h"
#include "shell/memory.h"
#include "shell/modal_loop.h"
#include "shell/screen.h"

constexpr int REPLAY_WINDOW_SIZE = 1000;
constexpr int REPLAY_PAYLOAD_SIZE = 1024;
constexpr const char* PARKED_GAME_NAME = "kv5.tmp";
constexpr const char* RECORDED_IMAGE_NAME = "kv5rec.tmp";
static_assert(MESSAGE_PAYLOAD_MAX <= REPLAY_PAYLOAD_SIZE && MESSAGE_PAYLOAD_MAX + MESSAGE_HEADER_SIZE <= REPLAY_WINDOW_SIZE);

u8 gRecordReplay = 1;
u8 gReplayStop = 0;
s16 gReplayTurn = 0;

// ---- Recording ----

static char gRecordPath[GAME_PATH_SIZE] = "";   // "" while nothing is recorded
static u8 gRecordWindow[REPLAY_WINDOW_SIZE];
static int gRecordPos = 0;

static bool IsRecording()
{
  return gRecordReplay && gRecordPath[0] != 0;
}

bool FlushReplayBuffer()
{
  if (!IsRecording() || gRecordPos == 0)
    return true;
  const int file = OpenGameFileAppend(gRecordPath);
  if (file < 0) {
    DebugPrint("ERROR : FlushReplayBuffer could not open %s \n", gRecordPath);
    return false;
  }
  const bool written = plat::WriteFile(file, gRecordWindow, size_t(gRecordPos)) == gRecordPos;
  plat::CloseFile(file);
  gRecordPos = 0;
  return written;
}

// Into the window, or straight to the file when it is larger than what the window holds.
static bool AppendRecordBytes(const void* data, size_t size)
{
  if (gRecordPos + size > sizeof gRecordWindow && !FlushReplayBuffer())
    return false;
  if (size <= sizeof gRecordWindow) {
    std::memcpy(gRecordWindow + gRecordPos, data, size);
    gRecordPos += static_cast<int>(size);
    return true;
  }
  const int file = OpenGameFileAppend(gRecordPath);
  if (file < 0)
    return false;
  const bool written = plat::WriteFile(file, data, size) == s64(size);
  plat::CloseFile(file);
  return written;
}

static void StopOnFailure(const char* what)
{
  DebugPrint("ERROR : the replay recording of %s stopped: %s failed \n", gRecordPath, what);
  gRecordPath[0] = 0;
  gRecordPos = 0;
}

static bool AppendRecord(int type, int size, const void* payload)
{
  const MessageHeader header = {static_cast<s16>(type), static_cast<s16>(size),
                                MessageChecksum(size, static_cast<const u8*>(payload)), 0, gIAm};
  return AppendRecordBytes(&header, MESSAGE_HEADER_SIZE) && (size == 0 || AppendRecordBytes(payload, size_t(size)));
}

// The running game as a saved-game image, through a file of its own beside the game.
static bool AppendGameImage()
{
  char path[GAME_PATH_SIZE];
  if (!MakeExePath(RECORDED_IMAGE_NAME, path) || !SaveGameToFile(path, gCampaignActive != 0, gEmailGame != 0))
    return false;
  s64 size = 0;
  u8* image = LoadGameFile(path, FOLDER_FULL_PATH, &size, nullptr, 0);
  plat::DeleteFile(path);
  const bool written = image != nullptr && AppendRecordBytes(image, size_t(size));
  std::free(image);
  return written;
}

bool StartReplayRecording(const char* path)
{
  StopReplayRecording();
  if (path == nullptr || std::strlen(path) >= sizeof gRecordPath)
    return false;
  const MessageHeader start = {START, 0, 0, 0, gIAm};
  if (!SaveGameFile(path, &start, MESSAGE_HEADER_SIZE))
    return false;
  std::memcpy(gRecordPath, path, std::strlen(path) + 1);
  if (!AppendGameImage() || !FlushReplayBuffer()) {
    StopOnFailure("the first image");
    return false;
  }
  return true;
}

void StopReplayRecording()
{
  if (IsRecording() && !FlushReplayBuffer())
    DebugPrint("ERROR : StopReplayRecording could not write %s \n", gRecordPath);
  gRecordPath[0] = 0;
  gRecordPos = 0;
}

void RecordMessage(int type, int size, const void* payload)
{
  if (!IsRecording() || size < 0 || size > MESSAGE_PAYLOAD_MAX || (size > 0 && payload == nullptr))
    return;
  if (!AppendRecord(type, size, payload))
    StopOnFailure("a record");
}

void TurnChangeHook()
{
  if (IsRecording() && (!AppendRecord(END_OF_TURN, sizeof gDiceTable, gDiceTable) || !AppendGameImage()))
    StopOnFailure("a turn image");
}

// ---- Playback: the file and its window ----

static int gReplayFile = -1;
static u8 gReplayWindow[REPLAY_WINDOW_SIZE];
static int gReplayPos = 0;
static s64 gReplayBase = 0;   // file offset of gReplayWindow[0]
static u8 gReplayPayload[REPLAY_PAYLOAD_SIZE];
static s16 gReplayRecordCount = 0;
static u8 gReplayViewSide = SIDE_NONE;

bool OpenReplayFile(const char* path)
{
  CloseReplayFile();
  gReplayFile = path != nullptr ? OpenGameFile(path) : -1;
  return gReplayFile >= 0;
}

void CloseReplayFile()
{
  if (gReplayFile >= 0)
    plat::CloseFile(gReplayFile);
  gReplayFile = -1;
}

// The window from offset on; bytes past the end of the file read as 0xFF, so the next
// header's type reads as -1 and ends the file.
static bool FillReplayWindow(s64 offset)
{
  std::memset(gReplayWindow, 0xFF, sizeof gReplayWindow);
  gReplayBase = offset;
  gReplayPos = 0;
  if (gReplayFile < 0 || plat::SeekFile(gReplayFile, offset, plat::SEEK_FROM_START) != offset)
    return false;
  return plat::ReadFile(gReplayFile, gReplayWindow, sizeof gReplayWindow) >= 0;
}

static bool ReadReplayBytes(int n, void* out)
{
  if (n < 0 || n > REPLAY_WINDOW_SIZE)
    return false;
  if (gReplayPos + n > REPLAY_WINDOW_SIZE && !FillReplayWindow(gReplayBase + gReplayPos))
    return false;
  std::memcpy(out, gReplayWindow + gReplayPos, size_t(n));
  gReplayPos += n;
  return true;
}

// The next header: false at the end of the file, for an unknown type or a size no payload
// can have.
static bool ReadReplayHeader(MessageHeader* header)
{
  u8 bytes[MESSAGE_HEADER_SIZE];
  if (!ReadReplayBytes(MESSAGE_HEADER_SIZE, bytes))
    return false;
  std::memcpy(header, bytes, MESSAGE_HEADER_SIZE);
  if (static_cast<unsigned>(header->type) >= MESSAGE_TYPE_COUNT)
    return false;
  if (header->size < 0 || header->size > MESSAGE_PAYLOAD_MAX) {
    DebugPrint("ERROR : replay record of type %d has %d bytes \n", header->type, header->size);
    return false;
  }
  return true;
}

static s64 GetReplayFileSize()
{
  return gReplayFile >= 0 ? plat::SeekFile(gReplayFile, 0, plat::SEEK_FROM_END) : -1;
}

// The saved-game image at offset becomes the game; the window goes on behind it.
static bool LoadReplayImage(s64 offset)
{
  const s64 end = GetReplayFileSize();
  if (end <= offset || plat::SeekFile(gReplayFile, offset, plat::SEEK_FROM_START) != offset)
    return false;
  const size_t size = size_t(end - offset < s64(SAVE_IMAGE_MAX) ? end - offset : s64(SAVE_IMAGE_MAX));
  u8* image = static_cast<u8*>(Malloc(size, __LINE__, __FILE__));
  size_t used = 0;
  const bool loaded = image != nullptr && plat::ReadFile(gReplayFile, image, size) == s64(size)
                      && LoadGameImage(image, size, gEmailGame != 0, &used);
  std::free(image);
  if (!loaded)
    return false;
  FillReplayWindow(offset + s64(used));
  for (int p = 0; p < MAX_PLAYERS; ++p)
    RecalcSpotting(p);
  return true;
}

static bool PlayReplayStart()
{
  return LoadReplayImage(MESSAGE_HEADER_SIZE);
}

static bool PlayReplayEndOfTurn()
{
  if (!LoadReplayImage(gReplayBase + gReplayPos))
    return RefuseMessage();
  return true;
}

// ---- Playback ----

bool StartReplay(const char* path)
{
  // 1. Nothing left open or pending; 2. the game in progress is parked.
  CloseReplayFile();
  FlushReplayBuffer();
  char parked[GAME_PATH_SIZE];
  if (!MakeExePath(PARKED_GAME_NAME, parked) || !SaveGameToFile(parked, gCampaignActive != 0, gEmailGame != 0))
    return false;
  // 3. The file at its first record.
  if (!OpenReplayFile(path))
    return false;
  FillReplayWindow(0);
  gReplayRecordCount = 0;
  gReplayTurn = 0;
  gReplayViewSide = gViewSide;
  return true;
}

// A game action or the seed goes to its applier, which acts as for a message from nobody:
// nothing it sets off is sent or recorded.
static bool ApplyReplayRecord(const MessageHeader& header, int show)
{
  const MessageApplier applier = gMessageAppliers[header.type];
  if (applier == nullptr || !(IsGameActionType(header.type) || header.type == SET_SEED))
    return true;
  const s32 outer = gMessageFrom;
  gMessageFrom = 0;
  MuteGameActions();
  const bool applied = applier(header.size, gReplayPayload, show);
  UnmuteGameActions();
  gMessageFrom = outer;
  return applied;
}

int PlayReplayRecord(int show)
{
  const s64 at = gReplayBase + gReplayPos;
  MessageHeader header;
  if (gReplayFile < 0 || !ReadReplayHeader(&header))
    return -1;
  bool played = false;
  if (header.type == START) {
    // Only the file's first record: one further on would start the playback over for ever.
    if (at != 0)
      DebugPrint("ERROR : replay START record at %lld, not at the start \n", static_cast<long long>(at));
    played = at == 0 && PlayReplayStart();
    gViewSide = gReplayViewSide;
  } else if (ReadReplayBytes(header.size, gReplayPayload)) {
    if (header.type == END_OF_TURN) {
      ++gReplayTurn;
      played = PlayReplayEndOfTurn();
    } else {
      played = ApplyReplayRecord(header, show);
    }
  }
  ++gReplayRecordCount;
  return played ? header.type : -1;
}

void EndReplay()
{
  if (gReplayFile < 0)
    return;
  CloseReplayFile();
  char parked[GAME_PATH_SIZE];
  if (!MakeExePath(PARKED_GAME_NAME, parked) || !LoadGameFromFile(parked, gEmailGame != 0)) {
    // Never left showing the replay's game as if it were the one in progress.
    DebugPrint("ERROR : EndReplay could not bring back the game in progress \n");
    SetGameMode(GM_START_MENU, 1);
    return;
  }
  RecalcSpotting(gCurrentPlayer);
  DrawMapObjects(1, 1);
  RequestRedraw(1);
}

void PlayReplayFile(const char* path, int show)
{
  // 1. The recording waits while its window serves the playback.
  char recording[GAME_PATH_SIZE];
  std::memcpy(recording, gRecordPath, sizeof recording);
  FlushReplayBuffer();
  gRecordPath[0] = 0;
  if (StartReplay(path)) {
    // 2.-4. Record after record, each followed by a frame.
    for (;;) {
      gReplayStop = 0;
      gReplayDiceKeep = 1;
      if (PlayReplayRecord(show) < 0)
        break;
      if (gRedrawAll)
        gBufferScrollX[0] = gBufferScrollX[1] = -1;
      PumpMessagesOnce();
      if (gReplayStop)
        break;
    }
    // 5. The game in progress again.
    EndReplay();
  }
  gReplayDiceKeep = 0;
  std::memcpy(gRecordPath, recording, sizeof gRecordPath);
  gReplayRecordCount = 0;
  gReplayTurn = 0;
}

bool SeekReplayTurn(int n)
{
  if (gReplayFile < 0) {
    DebugPrint("gReplayHFile is null \n");
    return false;
  }
  // 1. The recording's start is turn 0.
  if (!FillReplayWindow(0)) {
    DebugPrint("could not seek \n");
    return false;
  }
  gReplayRecordCount = 0;
  gReplayTurn = 0;
  MessageHeader header;
  bool ok = ReadReplayHeader(&header) && header.type == START && PlayReplayStart();
  // 2. Turn after turn, from image to image.
  while (ok && gReplayTurn < n) {
    const s64 at = gReplayBase + gReplayPos;
    if (!ReadReplayHeader(&header)) {
      if (at < GetReplayFileSize())
        DebugPrint("bad id \n");
      break;
    }
    if (!ReadReplayBytes(header.size, gReplayPayload))
      break;
    if (header.type == END_OF_TURN) {
      ++gReplayTurn;
      ok = PlayReplayEndOfTurn();
    }
  }
  if (ok && gReplayTurn == n)
    return true;
  if (!FillReplayWindow(0))
    EndReplay();
  gReplayTurn = 0;
  return false;
}

void ReplayStepBack()
{
  if (gReplayTurn > 0)
    SeekReplayTurn(gReplayTurn - 1);
}

void ReplayStepForward()
{
  SeekReplayTurn(gReplayTurn + 1);
}
