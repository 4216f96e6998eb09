// data_fingerprint.cpp -- hashing the shared game data for the join check.
//
// Two 64-bit FNV-1a hashes with different starting values, over each file's name (lower
// case, with its terminating zero) and then its bytes. Only a mismatch is looked for, so a
// fast hash that is the same on every machine is enough.
#include "net/data_fingerprint.h"

#include <cstring>

#include "game/game_files.h"
#include "platform/files.h"

namespace {

struct FingerprintState {
  u64 a = 0xcbf29ce484222325ull;
  u64 b = 0x84222325cbf29ce4ull;
};

void HashBytes(FingerprintState& state, const u8* bytes, size_t size)
{
  constexpr u64 PRIME = 0x100000001b3ull;
  for (size_t i = 0; i < size; ++i) {
    state.a = (state.a ^ bytes[i]) * PRIME;
    state.b = (state.b ^ static_cast<u8>(bytes[i] + 0x5A)) * PRIME;
  }
}

void HashFile(FingerprintState& state, const char* name, const char* path)
{
  char lower[GAME_PATH_SIZE] = {};
  for (size_t i = 0; name[i] != 0 && i + 1 < sizeof lower; ++i)
    lower[i] = static_cast<char>(name[i] >= 'A' && name[i] <= 'Z' ? name[i] + 32 : name[i]);
  HashBytes(state, reinterpret_cast<const u8*>(lower), std::strlen(lower) + 1);
  plat::MappedFile file;
  if (!plat::MapFile(path, file))
    return;
  HashBytes(state, file.data, file.size);
  plat::UnmapFile(file);
}

bool HashScenarioFolderFile(const char* name, bool isFolder, void* user)
{
  char path[GAME_PATH_SIZE];
  if (!isFolder && MakeScenPath(name, path))
    HashFile(*static_cast<FingerprintState*>(user), name, path);
  return true;
}

}  // namespace

void ComputeDataFingerprint(u8 out[DATA_FINGERPRINT_SIZE])
{
  FingerprintState state;
  char path[GAME_PATH_SIZE];
  if (plat::FindFileNoCase(gExeDir, "ZRequip.eqp", path, sizeof path))
    HashFile(state, "ZRequip.eqp", path);
  plat::ListFolder(gScenDir, "*.scn", HashScenarioFolderFile, &state);
  plat::ListFolder(gScenDir, "*.map", HashScenarioFolderFile, &state);
  std::memcpy(out, &state.a, 8);
  std::memcpy(out + 8, &state.b, 8);
}
