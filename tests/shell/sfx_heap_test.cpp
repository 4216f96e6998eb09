// Tests of the sound effects' heap: best fit with splitting, merging, refusals, and the
// lists' invariant after a long random run. The headers are read here with our own memcpy,
// so the checks do not lean on the heap's own walkers.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <vector>

#include "platform/debug_log.h"
#include "platform/process.h"
#include "shell/sfx_heap.h"

namespace {

struct BlockSeen {
  u32 offset;
  s32 size;
  bool free;
};

s32 HeaderSize(u32 block)
{
  s32 size = 0;
  std::memcpy(&size, GetSoundHeapBase() + block, 4);
  return size;
}

u32 HeaderNext(u32 block)
{
  u32 next = 0;
  std::memcpy(&next, GetSoundHeapBase() + block + 4, 4);
  return next;
}

u32 HeaderPrev(u32 block)
{
  u32 prev = 0;
  std::memcpy(&prev, GetSoundHeapBase() + block + 8, 4);
  return prev;
}

// Walks one list, checking its back links; appends what it finds.
void WalkList(u32 head, bool free, std::vector<BlockSeen>& out)
{
  u32 prev = SFX_HEAP_NONE;
  for (u32 block = head; block != SFX_HEAP_NONE; block = HeaderNext(block)) {
    ASSERT_LT(block, u32(SFX_HEAP_SIZE));
    ASSERT_EQ(HeaderPrev(block), prev) << "back link of " << block;
    ASSERT_LT(out.size(), size_t(SFX_HEAP_SIZE / SFX_BLOCK_HEADER)) << "list never ends";
    out.push_back({block, HeaderSize(block), free});
    prev = block;
  }
}

// Both lists tile the heap exactly, no two free blocks touch, every used block ends in 'w'.
void ExpectHeapInvariant()
{
  std::vector<BlockSeen> blocks;
  WalkList(GetSoundHeapFreeList(), true, blocks);
  WalkList(GetSoundHeapUsedList(), false, blocks);
  std::sort(blocks.begin(), blocks.end(), [](const BlockSeen& a, const BlockSeen& b) { return a.offset < b.offset; });
  u32 at = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    ASSERT_EQ(blocks[i].offset, at) << "gap or overlap";
    ASSERT_GE(blocks[i].size, SFX_BLOCK_HEADER);
    if (!blocks[i].free) {
      ASSERT_EQ(GetSoundHeapBase()[at + blocks[i].size - 1], SFX_GUARD_USED);
    }
    if (i > 0) {
      ASSERT_FALSE(blocks[i].free && blocks[i - 1].free) << "free neighbours left unmerged";
    }
    at += u32(blocks[i].size);
  }
  ASSERT_EQ(at, u32(SFX_HEAP_SIZE));
  ASSERT_EQ(GetSoundHeapListTotal(true) + GetSoundHeapListTotal(false), SFX_HEAP_SIZE);
}

u32 OffsetOf(const void* p)
{
  return u32(static_cast<const u8*>(p) - GetSoundHeapBase()) - SFX_BLOCK_HEADER;
}

class SfxHeapTest : public testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(InitSoundHeap());
    StartLogCapture();
  }
  void TearDown() override
  {
    StopLogCapture();
    ReleaseSoundHeap();
  }
  // A free block of exactly size bytes at offset 0, fenced off from the rest by a used block.
  void MakeFreeBlockAtStart(int size)
  {
    void* first = SoundHeapAlloc(size - SFX_BLOCK_OVERHEAD);
    ASSERT_EQ(OffsetOf(first), 0u);
    ASSERT_NE(SoundHeapAlloc(100), nullptr);
    SoundHeapFree(first);
    ASSERT_EQ(HeaderSize(0), size);
  }
};

TEST_F(SfxHeapTest, StartsAsOneFreeBlockOfTheWholeHeap)
{
  EXPECT_EQ(GetSoundHeapFreeList(), 0u);
  EXPECT_EQ(GetSoundHeapUsedList(), SFX_HEAP_NONE);
  EXPECT_EQ(HeaderSize(0), SFX_HEAP_SIZE);
  ExpectHeapInvariant();
}

TEST_F(SfxHeapTest, BestFitSplitsOnlyWhenTheTailHoldsAHeader)
{
  struct Case {
    int freeBlock, taken, tail;   // tail 0: taken whole
  };
  const Case cases[] = {{1036, 1013, 23}, {1037, 1013, 24}, {1024, 1024, 0}, {1025, 1013, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.freeBlock);
    ASSERT_TRUE(InitSoundHeap());
    MakeFreeBlockAtStart(c.freeBlock);
    void* p = SoundHeapAlloc(1000);   // the small block fits better than the heap's rest
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(OffsetOf(p), 0u);
    EXPECT_EQ(HeaderSize(0), c.taken);
    EXPECT_EQ(GetSoundHeapBase()[c.taken - 1], SFX_GUARD_USED);
    if (c.tail != 0) {
      EXPECT_EQ(GetSoundHeapFreeList(), u32(c.taken)) << "the tail goes to the front";
      EXPECT_EQ(HeaderSize(u32(c.taken)), c.tail);
    }
    ExpectHeapInvariant();
  }
}

TEST_F(SfxHeapTest, FreeingNeighboursMergesThemInEitherOrder)
{
  void* a = SoundHeapAlloc(1000);
  void* b = SoundHeapAlloc(2000);
  void* c = SoundHeapAlloc(3000);
  void* d = SoundHeapAlloc(10);   // fences c off from the heap's free rest
  ASSERT_TRUE(a && b && c && d);
  SoundHeapFree(a);
  SoundHeapFree(b);   // merges with the earlier block a
  EXPECT_EQ(HeaderSize(0), 1013 + 2013);
  ExpectHeapInvariant();
  SoundHeapFree(d);   // merges with the later free rest
  ExpectHeapInvariant();
  SoundHeapFree(c);   // joins both sides: the heap is whole again
  EXPECT_EQ(GetSoundHeapFreeList(), 0u);
  EXPECT_EQ(HeaderSize(0), SFX_HEAP_SIZE);
  EXPECT_EQ(GetSoundHeapUsedList(), SFX_HEAP_NONE);
  EXPECT_FALSE(LogContains("ERROR"));
}

TEST_F(SfxHeapTest, RefusesSizesThatCannotFit)
{
  for (int size : {0, -1, SFX_MAX_REQUEST + 1, SFX_HEAP_SIZE, INT_MAX, INT_MIN})
    EXPECT_EQ(SoundHeapAlloc(size), nullptr) << size;
  void* whole = SoundHeapAlloc(SFX_MAX_REQUEST);   // exactly the whole heap
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(SoundHeapAlloc(1), nullptr);
  ExpectHeapInvariant();
  SoundHeapFree(whole);
  EXPECT_EQ(HeaderSize(0), SFX_HEAP_SIZE);
}

TEST_F(SfxHeapTest, BadFreesAreLoggedAndChangeNothing)
{
  u8* p = static_cast<u8*>(SoundHeapAlloc(500));
  ASSERT_NE(p, nullptr);
  u8 outside[16] = {};
  void* const bad[] = {outside, p + 1, const_cast<u8*>(GetSoundHeapBase()), p + 600};
  for (void* q : bad) {
    ClearLogCapture();
    SoundHeapFree(q);
    EXPECT_TRUE(LogContains("ERROR : corrupted mem block in free !!!"));
    EXPECT_EQ(GetSoundHeapUsedList(), OffsetOf(p));
  }
  // An overrun destroys the guard: the block stays used.
  p[500] = 0;
  ClearLogCapture();
  SoundHeapFree(p);
  EXPECT_TRUE(LogContains("ERROR : corrupted mem block in free !!!"));
  EXPECT_EQ(GetSoundHeapUsedList(), OffsetOf(p));
  p[500] = SFX_GUARD_USED;
  SoundHeapFree(p);
  ClearLogCapture();
  SoundHeapFree(p);   // twice
  EXPECT_TRUE(LogContains("ERROR : corrupted mem block in free !!!"));
  ExpectHeapInvariant();
}

struct HeapExit {
  int code;
};
[[noreturn]] void ThrowHeapExit(int code) { throw HeapExit{code}; }

TEST_F(SfxHeapTest, ListsThatNoLongerAddUpRefuseAllocationsAndEndTheProgram)
{
  void* p = SoundHeapAlloc(100);
  ASSERT_NE(p, nullptr);
  // A header overwritten by a stray write: the used list now claims 5 bytes too many.
  const s32 wrong = HeaderSize(OffsetOf(p)) + 5;
  std::memcpy(const_cast<u8*>(GetSoundHeapBase()) + OffsetOf(p), &wrong, 4);
  EXPECT_EQ(SoundHeapAlloc(10), nullptr);
  plat::SetExitHook(ThrowHeapExit);
  int code = -1;
  try {
    CheckSoundHeap();
  } catch (const HeapExit& exit) {
    code = exit.code;
  }
  plat::SetExitHook(nullptr);
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(LogContains("left = "));
  EXPECT_TRUE(LogContains("Bad memmory with check"));
}

TEST_F(SfxHeapTest, NothingWithoutTheHeap)
{
  ReleaseSoundHeap();
  EXPECT_EQ(SoundHeapAlloc(10), nullptr);
  SoundHeapFree(nullptr);
  EXPECT_EQ(GetSoundHeapBase(), nullptr);
}

TEST_F(SfxHeapTest, LongRandomRunKeepsTheListsWholeAndTheDataApart)
{
  struct Live {
    u8* p;
    int size;
    u8 fill;
  };
  std::mt19937 random(1234);
  std::vector<Live> live;
  int refused = 0;
  for (int step = 0; step < 4000; ++step) {
    const bool allocate = live.empty() || random() % 100 < 55;
    if (allocate) {
      const int size = random() % 4 == 0 ? 1 + int(random() % 60000) : 1 + int(random() % 3000);
      u8* p = static_cast<u8*>(SoundHeapAlloc(size));
      if (p == nullptr) {
        ++refused;
        continue;
      }
      const u8 fill = u8(random());
      std::memset(p, fill, size_t(size));
      live.push_back({p, size, fill});
    } else {
      const size_t i = random() % live.size();
      const Live gone = live[i];
      for (int k = 0; k < gone.size; k += 97)
        ASSERT_EQ(gone.p[k], gone.fill) << "another block overwrote this one";
      ASSERT_EQ(gone.p[gone.size - 1], gone.fill);
      SoundHeapFree(gone.p);
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (step % 50 == 0)
      ExpectHeapInvariant();
  }
  EXPECT_GT(refused, 0) << "the run should fill the heap at times";
  ExpectHeapInvariant();
  for (const Live& l : live)
    SoundHeapFree(l.p);
  EXPECT_EQ(HeaderSize(GetSoundHeapFreeList()), SFX_HEAP_SIZE);
  EXPECT_FALSE(LogContains("ERROR"));
}

}  // namespace
