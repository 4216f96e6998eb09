// sound_effects.h -- the four effect voices, the 100-entry effect cache and the calls that
// play effects.
//
// Effect n is the file "%d.wav" with n in the wave folder, loaded on first use into the
// effect heap (sfx_heap.h) and checked as a RIFF/WAVE PCM image before it is kept. Every
// lookup boosts the entry found by 10 and ages every other loaded entry by 1; when the heap
// is full the least-used entries are evicted, but never one that a voice is still playing.
// A call that starts nothing returns -1, and stopping -1 does nothing. Main thread only.
#pragma once

#include <cstddef>

#include "platform/types.h"

constexpr int SFX_VOICES = 4;
constexpr int MAX_SFX_CACHE = 100;
constexpr int SFX_USAGE_LOADED = 100;

// One cached effect: its file image in the effect heap. Memory only, never in a file.
#pragma pack(push, 1)
struct SfxCacheEntry {
  u8* data;     // the wave file image, null when empty
  s32 id;       // effect id, -1 when empty
  s32 usage;    // usage score, SFX_USAGE_LOADED when loaded
  s32 size;     // bytes of the image
  s32 voice;    // voice it was last started on, -1 none
};
#pragma pack(pop)
static_assert(sizeof(SfxCacheEntry) == sizeof(u8*) + 16);
static_assert(offsetof(SfxCacheEntry, id) == sizeof(u8*));

extern SfxCacheEntry gSfxCache[MAX_SFX_CACHE];
extern s32 gSampleEffect[SFX_VOICES];   // cache entry last started on each voice, -1 none
extern s32 gSampleHandleCount;          // voices ready (SFX_VOICES after a good start)

// Frees every entry's data (ending a voice that still plays it) and marks all empty.
void ClearSfxCache();
// Ends every voice.
void StopAllSoundEffects();

// PlaySfx when sound effects are switched on in the settings, else -1.
int PlaySoundEffect(int effect, u8 loop);
// Plays effect id (endlessly when loop is set) on the first idle voice: the voice 0-3, or
// -1 when no output is open, no voice is idle or the effect cannot be loaded ("ERROR :
// Could Not LoadSFX %d").
int PlaySfx(int id, u8 loop);
// Ends that voice; anything outside 0-3 does nothing.
void StopSoundEffect(int voice);

