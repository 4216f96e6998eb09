// sfx_heap.cpp -- the sound effects' heap: best fit, splitting, merging on free.
//
// Owns the heap block and the heads of its free and used lists. Every walk of a list is
// bounded and checks each offset and size before it reads the header there, so a damaged
// header shows as a broken list rather than a read outside the block.
#include "shell/sfx_heap.h"

#include <cstdio>
#include <cstring>

#include "platform/debug_log.h"
#include "shell/shutdown.h"

// Static, so that loading an effect never calls the system allocator.
alignas(16) static u8 gSfxHeap[SFX_HEAP_SIZE];
static bool gSfxHeapReady = false;
static u32 gSfxFreeList = SFX_HEAP_NONE;
static u32 gSfxUsedList = SFX_HEAP_NONE;

namespace {

constexpr int HEADER_NEXT_AT = 4;
constexpr int HEADER_PREV_AT = 8;
constexpr int MAX_BLOCKS = SFX_HEAP_SIZE / SFX_BLOCK_HEADER + 1;   // bounds every walk

s32 ReadBlockSize(u32 block)
{
  s32 size = 0;
  std::memcpy(&size, gSfxHeap + block, sizeof size);
  return size;
}

u32 ReadBlockLink(u32 block, int at)
{
  u32 link = 0;
  std::memcpy(&link, gSfxHeap + block + at, sizeof link);
  return link;
}

void WriteBlockSize(u32 block, s32 size)
{
  std::memcpy(gSfxHeap + block, &size, sizeof size);
}

void WriteBlockLink(u32 block, int at, u32 link)
{
  std::memcpy(gSfxHeap + block + at, &link, sizeof link);
}

// A header that lies wholly inside the heap and claims a size that fits after it.
bool IsSfxBlockSane(u32 block)
{
  if (block > static_cast<u32>(SFX_HEAP_SIZE - SFX_BLOCK_HEADER))
    return false;
  const s32 size = ReadBlockSize(block);
  return size >= SFX_BLOCK_HEADER && static_cast<u32>(size) <= SFX_HEAP_SIZE - block;
}

void PushSfxBlock(u32* head, u32 block)
{
  WriteBlockLink(block, HEADER_NEXT_AT, *head);
  WriteBlockLink(block, HEADER_PREV_AT, SFX_HEAP_NONE);
  if (*head != SFX_HEAP_NONE)
    WriteBlockLink(*head, HEADER_PREV_AT, block);
  *head = block;
}

void UnlinkSfxBlock(u32* head, u32 block)
{
  const u32 next = ReadBlockLink(block, HEADER_NEXT_AT);
  const u32 prev = ReadBlockLink(block, HEADER_PREV_AT);
  if (prev == SFX_HEAP_NONE)
    *head = next;
  else
    WriteBlockLink(prev, HEADER_NEXT_AT, next);
  if (next != SFX_HEAP_NONE)
    WriteBlockLink(next, HEADER_PREV_AT, prev);
}

// Sum of the list's sizes, -1 when it leaves the heap, holds a bad size or never ends.
int GetSfxListTotal(u32 head)
{
  s64 total = 0;
  int steps = 0;
  for (u32 block = head; block != SFX_HEAP_NONE; block = ReadBlockLink(block, HEADER_NEXT_AT)) {
    if (++steps > MAX_BLOCKS || !IsSfxBlockSane(block))
      return -1;
    total += ReadBlockSize(block);
    if (total > SFX_HEAP_SIZE)
      return -1;
  }
  return static_cast<int>(total);
}

bool IsOnSfxList(u32 head, u32 wanted)
{
  int steps = 0;
  for (u32 block = head; block != SFX_HEAP_NONE; block = ReadBlockLink(block, HEADER_NEXT_AT)) {
    if (++steps > MAX_BLOCKS || !IsSfxBlockSane(block))
      return false;
    if (block == wanted)
      return true;
  }
  return false;
}

// The smallest free block of at least needed bytes (the first of equals), or none.
u32 FindBestSfxBlock(int needed)
{
  u32 best = SFX_HEAP_NONE;
  s32 bestSize = 0;
  int steps = 0;
  for (u32 block = gSfxFreeList; block != SFX_HEAP_NONE; block = ReadBlockLink(block, HEADER_NEXT_AT)) {
    if (++steps > MAX_BLOCKS || !IsSfxBlockSane(block))
      return SFX_HEAP_NONE;
    const s32 size = ReadBlockSize(block);
    if (size >= needed && (best == SFX_HEAP_NONE || size < bestSize)) {
      best = block;
      bestSize = size;
    }
  }
  return best;
}

// The tail past needed bytes becomes a free block. Its guard is written only when the tail
// is longer than a header: a 12-byte tail's last byte is its own link field.
void SplitSfxBlock(u32 block, int needed)
{
  const s32 tailSize = ReadBlockSize(block) - needed;
  const u32 tail = block + static_cast<u32>(needed);
  WriteBlockSize(tail, tailSize);
  if (tailSize > SFX_BLOCK_HEADER)
    gSfxHeap[tail + tailSize - 1] = SFX_GUARD_FREE;
  PushSfxBlock(&gSfxFreeList, tail);
  WriteBlockSize(block, needed);
}

// Merges the freed block with free neighbours until none touches it.
void MergeSfxBlock(u32 freed)
{
  bool merged = true;
  while (merged) {
    merged = false;
    int steps = 0;
    for (u32 block = gSfxFreeList; block != SFX_HEAP_NONE && ++steps <= MAX_BLOCKS;
         block = ReadBlockLink(block, HEADER_NEXT_AT)) {
      if (!IsSfxBlockSane(block))
        break;
      if (block == freed)
        continue;
      const s32 size = ReadBlockSize(block);
      const s32 freedSize = ReadBlockSize(freed);
      if (block + static_cast<u32>(size) == freed) {
        UnlinkSfxBlock(&gSfxFreeList, freed);
        WriteBlockSize(block, size + freedSize);
        freed = block;
        merged = true;
        break;
      }
      if (freed + static_cast<u32>(freedSize) == block) {
        UnlinkSfxBlock(&gSfxFreeList, block);
        WriteBlockSize(freed, freedSize + size);
        merged = true;
        break;
      }
    }
  }
  gSfxHeap[freed + ReadBlockSize(freed) - 1] = SFX_GUARD_FREE;
}

bool DoSfxListsAddUp()
{
  const int freeTotal = GetSfxListTotal(gSfxFreeList);
  const int usedTotal = GetSfxListTotal(gSfxUsedList);
  return freeTotal >= 0 && usedTotal >= 0 && freeTotal + usedTotal == SFX_HEAP_SIZE;
}

}  // namespace

bool InitSoundHeap()
{
  gSfxFreeList = SFX_HEAP_NONE;
  gSfxUsedList = SFX_HEAP_NONE;
  WriteBlockSize(0, SFX_HEAP_SIZE);
  gSfxHeap[SFX_HEAP_SIZE - 1] = SFX_GUARD_FREE;
  PushSfxBlock(&gSfxFreeList, 0);
  gSfxHeapReady = true;
  return true;
}

void ReleaseSoundHeap()
{
  gSfxHeapReady = false;
  gSfxFreeList = SFX_HEAP_NONE;
  gSfxUsedList = SFX_HEAP_NONE;
}

void* SoundHeapAlloc(int size)
{
  // Sizes come from files: a huge one must not wrap the arithmetic below.
  if (!gSfxHeapReady || size <= 0 || size > SFX_MAX_REQUEST || gSfxFreeList == SFX_HEAP_NONE)
    return nullptr;
  const int needed = size + SFX_BLOCK_OVERHEAD;
  const u32 block = FindBestSfxBlock(needed);
  if (block == SFX_HEAP_NONE)
    return nullptr;
  UnlinkSfxBlock(&gSfxFreeList, block);
  if (ReadBlockSize(block) >= needed + SFX_BLOCK_HEADER)
    SplitSfxBlock(block, needed);
  gSfxHeap[block + ReadBlockSize(block) - 1] = SFX_GUARD_USED;
  PushSfxBlock(&gSfxUsedList, block);
  if (!DoSfxListsAddUp())
    return nullptr;
  return gSfxHeap + block + SFX_BLOCK_HEADER;
}

void SoundHeapFree(void* p)
{
  if (!gSfxHeapReady || p == nullptr)
    return;
  const u8* bytes = static_cast<const u8*>(p);
  // Only a block on the used list is touched: a stray pointer must not become a header.
  const bool inHeap = bytes >= gSfxHeap + SFX_BLOCK_HEADER && bytes < gSfxHeap + SFX_HEAP_SIZE;
  const u32 block = inHeap ? static_cast<u32>(bytes - gSfxHeap - SFX_BLOCK_HEADER) : SFX_HEAP_NONE;
  if (!inHeap || !IsOnSfxList(gSfxUsedList, block)
      || gSfxHeap[block + ReadBlockSize(block) - 1] != SFX_GUARD_USED) {
    DebugPrint("ERROR : corrupted mem block in free !!!\n");
    return;
  }
  gSfxHeap[block + ReadBlockSize(block) - 1] = SFX_GUARD_FREE;
  UnlinkSfxBlock(&gSfxUsedList, block);
  PushSfxBlock(&gSfxFreeList, block);
  MergeSfxBlock(block);
  CheckSoundHeap();
}

void CheckSoundHeap()
{
  if (!gSfxHeapReady || DoSfxListsAddUp())
    return;
  DebugPrint("left = %d used = %d heap = %d \n", GetSfxListTotal(gSfxFreeList),
             GetSfxListTotal(gSfxUsedList), SFX_HEAP_SIZE);
  char text[64];
  std::snprintf(text, sizeof text, "Bad memmory with check %d \n", __LINE__);
  ExitError(text);
}

const u8* GetSoundHeapBase()
{
  return gSfxHeapReady ? gSfxHeap : nullptr;
}

u32 GetSoundHeapFreeList() { return gSfxFreeList; }
u32 GetSoundHeapUsedList() { return gSfxUsedList; }

int GetSoundHeapListTotal(bool freeList)
{
  return GetSfxListTotal(freeList ? gSfxFreeList : gSfxUsedList);
}

int GetLargestFreeSoundBlock()
{
  int largest = 0;
  int steps = 0;
  for (u32 block = gSfxFreeList; block != SFX_HEAP_NONE && ++steps <= MAX_BLOCKS;
       block = ReadBlockLink(block, HEADER_NEXT_AT)) {
    if (!IsSfxBlockSane(block))
      break;
    if (ReadBlockSize(block) > largest)
      largest = ReadBlockSize(block);
  }
  return largest;
}
