// sfx_heap.h -- the sound effects' own heap: one 800000-byte block carved into blocks.
//
// Each block starts with a 12-byte header (s32 size with header and guard byte, u32 next,
// u32 previous) and ends with a guard byte, 'w' while used and 'f' once freed. next and
// previous are offsets from the heap's start (SFX_HEAP_NONE for none), read and written
// with memcpy: blocks sit at any byte. Two doubly linked lists, free and used, take new
// members at the front; their sizes always add up to SFX_HEAP_SIZE. Best fit with
// splitting; a freed block merges with its free neighbours at once. Main thread only.
#pragma once

#include "platform/types.h"

constexpr int SFX_HEAP_SIZE = 800000;
constexpr int SFX_BLOCK_HEADER = 12;
constexpr int SFX_BLOCK_OVERHEAD = SFX_BLOCK_HEADER + 1;   // header and guard byte
constexpr int SFX_MAX_REQUEST = SFX_HEAP_SIZE - SFX_BLOCK_OVERHEAD;
constexpr u32 SFX_HEAP_NONE = 0xFFFFFFFFu;
constexpr u8 SFX_GUARD_USED = 'w';
constexpr u8 SFX_GUARD_FREE = 'f';

// Makes the whole block one free block; false only when the heap cannot be had.
bool InitSoundHeap();
// The heap is gone: later allocations give null, frees do nothing.
void ReleaseSoundHeap();

// size bytes, or null: no heap, size 0 or less or above SFX_MAX_REQUEST, no block fits,
// or the lists no longer add up.
void* SoundHeapAlloc(int size);
// Frees a block SoundHeapAlloc gave. A pointer that is not a used block of the heap, or a
// block whose guard byte was overwritten, is logged as "ERROR : corrupted mem block in
// free !!!" and left alone. Null and no heap: nothing.
void SoundHeapFree(void* p);
// Ends the program through ExitError when the two lists do not add up to the heap size.
void CheckSoundHeap();

// For checks and tests: the heap's bytes (null when there is none), the first block of
// each list, and the total size of each list (-1 when a list is broken).
const u8* GetSoundHeapBase();
u32 GetSoundHeapFreeList();
u32 GetSoundHeapUsedList();
int GetSoundHeapListTotal(bool freeList);
// The largest free block's size, 0 when none.
int GetLargestFreeSoundBlock();
