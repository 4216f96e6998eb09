// sound_effects.cpp -- the effect cache, loading effects into the effect heap, the voices.
//
// Owns gSfxCache, gSampleEffect and gSampleHandleCount. An entry holds data exactly while
// its id is not -1. An entry is "playing" while the voice it was last started on still
// plays it; such an entry is never freed by a load or an eviction, so a looped move sound
// is not cut by the effects that load after it.
#include "shell/sound_effects.h"

#include <cstdio>

#include "game/game_files.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "shell/settings.h"
#include "shell/sfx_heap.h"
#include "shell/sound.h"

SfxCacheEntry gSfxCache[MAX_SFX_CACHE];
s32 gSampleEffect[SFX_VOICES] = {-1, -1, -1, -1};
s32 gSampleHandleCount = 0;

namespace {

constexpr int FIND_BOOST = 10;

void MarkSfxEntryEmpty(SfxCacheEntry& entry)
{
  entry = SfxCacheEntry{nullptr, -1, -1, -1, -1};
}

bool IsSfxEntryPlaying(int index)
{
  const int voice = gSfxCache[index].voice;
  return voice >= 0 && voice < gSampleHandleCount && gSampleEffect[voice] == index
         && plat::GetSampleStatus(voice) != plat::AUDIO_DONE;
}

// Frees the entry's data; a voice still playing it is ended first.
void ReleaseSfxEntry(int index)
{
  SfxCacheEntry& entry = gSfxCache[index];
  if (IsSfxEntryPlaying(index))
    plat::StopSample(entry.voice);
  SoundHeapFree(entry.data);
  MarkSfxEntryEmpty(entry);
}

// The first entry with this id and data gains FIND_BOOST; every other entry with a positive
// usage loses 1. The hit's index, or -1.
int FindCachedSfx(int id)
{
  int hit = -1;
  for (int i = 0; i < MAX_SFX_CACHE; ++i) {
    SfxCacheEntry& entry = gSfxCache[i];
    if (hit == -1 && entry.id == id && entry.data != nullptr) {
      entry.usage += FIND_BOOST;
      hit = i;
    } else if (entry.usage > 0) {
      --entry.usage;
    }
  }
  return hit;
}

// The loaded entry with the lowest usage (the first of equals) that no voice plays, or -1.
int FindLeastUsedSfx()
{
  int least = -1;
  for (int i = 0; i < MAX_SFX_CACHE; ++i) {
    if (gSfxCache[i].data == nullptr || IsSfxEntryPlaying(i))
      continue;
    if (least == -1 || gSfxCache[i].usage < gSfxCache[least].usage)
      least = i;
  }
  return least;
}

// The first empty entry, else the least used one that is not playing; -1 when none.
int PickSfxSlot()
{
  for (int i = 0; i < MAX_SFX_CACHE; ++i)
    if (gSfxCache[i].id == -1)
      return i;
  return FindLeastUsedSfx();
}

// Evicts least-used effects until a free block holds size bytes with its overhead.
void MakeSfxRoom(int size)
{
  while (GetLargestFreeSoundBlock() < size + SFX_BLOCK_OVERHEAD) {
    const int victim = FindLeastUsedSfx();
    if (victim == -1)
      return;
    ReleaseSfxEntry(victim);
  }
}

// Reads the whole file into data; false unless it is all there and a valid wave image.
bool ReadSfxFile(const char* path, u8* data, int size)
{
  const int file = OpenGameFile(path);
  if (file < 0)
    return false;
  const s64 got = plat::ReadFile(file, data, static_cast<size_t>(size));
  plat::CloseFile(file);
  return got == size && plat::IsValidWavImage(data, static_cast<u32>(size));
}

// Loads effect id into entry index. 1 on success.
u8 LoadSfx(int id, int index)
{
  char name[32];
  std::snprintf(name, sizeof name, "%d.wav", id);
  char path[GAME_PATH_SIZE];
  char real[GAME_PATH_SIZE];
  if (!gDigitalDriver || !MakeWavPath(name, path) || !ResolveGamePath(path, real, sizeof real))
    return 0;
  const s64 fileSize = plat::GetFileSize(real);
  if (fileSize <= 0)
    return 0;
  if (gSfxCache[index].data != nullptr)
    ReleaseSfxEntry(index);
  // A file that can never fit evicts nothing.
  const int size = fileSize > SFX_MAX_REQUEST ? SFX_HEAP_SIZE : static_cast<int>(fileSize);
  void* block = SoundHeapAlloc(size);
  if (block == nullptr && size <= SFX_MAX_REQUEST) {
    MakeSfxRoom(size);
    block = SoundHeapAlloc(size);
  }
  if (block == nullptr) {
    DebugPrint("ERROR : Chunk is too big %d \n", size);
    return 0;
  }
  u8* data = static_cast<u8*>(block);
  if (!ReadSfxFile(real, data, size)) {
    SoundHeapFree(data);
    MarkSfxEntryEmpty(gSfxCache[index]);
    return 0;
  }
  gSfxCache[index] = SfxCacheEntry{data, id, SFX_USAGE_LOADED, size, -1};
  return 1;
}

// Starts entry index on the first idle voice: the voice, or -1.
int StartSfx(int index, u8 loop)
{
  int voice = -1;
  for (int v = 0; v < gSampleHandleCount && voice == -1; ++v)
    if (plat::GetSampleStatus(v) == plat::AUDIO_DONE)
      voice = v;
  if (voice == -1)
    return -1;
  SfxCacheEntry& entry = gSfxCache[index];
  // The output's own decoder may still refuse an image the check took.
  if (!plat::LoadSample(voice, entry.data, static_cast<u32>(entry.size))) {
    DebugPrint("ERROR : Could Not LoadSFX %d \n", entry.id);
    return -1;
  }
  entry.voice = voice;
  gSampleEffect[voice] = index;
  plat::SetSampleVolume(voice, gEffectVolume);
  plat::PlaySample(voice, loop ? 0 : 1);   // 0: endless
  return voice;
}

}  // namespace

void ClearSfxCache()
{
  for (int i = 0; i < MAX_SFX_CACHE; ++i) {
    if (gSfxCache[i].data != nullptr)
      ReleaseSfxEntry(i);
    MarkSfxEntryEmpty(gSfxCache[i]);
  }
  for (s32& effect : gSampleEffect)
    effect = -1;
}

void StopAllSoundEffects()
{
  for (int v = 0; v < gSampleHandleCount; ++v)
    plat::StopSample(v);
}

int PlaySoundEffect(int effect, u8 loop)
{
  if (!gSettings.effectsOn)
    return -1;
  return PlaySfx(effect, loop);
}

int PlaySfx(int id, u8 loop)
{
  if (!gDigitalDriver)
    return -1;
  // 1. Cached already, 2. else loaded into a free or least-used entry, 3. started.
  int index = FindCachedSfx(id);
  if (index == -1) {
    index = PickSfxSlot();
    if (index == -1 || !LoadSfx(id, index)) {
      DebugPrint("ERROR : Could Not LoadSFX %d \n", id);
      return -1;
    }
  }
  return StartSfx(index, loop);
}

void StopSoundEffect(int voice)
{
  if (voice < 0 || voice >= gSampleHandleCount)
    return;
  plat::StopSample(voice);
}
