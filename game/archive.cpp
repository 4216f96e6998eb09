// archive.cpp -- the archive reader: a checked directory over a read-only image.
//
// Owns the mapped image and the handle pool. The directory is checked once at open, so the
// lookups and reads afterwards stay inside the image; entries are copied out of it with
// memcpy, since they sit at unaligned offsets.
#include "game/archive.h"

#include <cstdlib>
#include <cstring>

#include "platform/debug_log.h"
#include "platform/files.h"

// Serves named members of a read-only image through a fixed pool of handles, each with its own
// read position. The image starts with a 32-bit entry count and the sorted entries; a member runs
// from its own offset to the next entry's, and the closing entry supplies the last member's end.
// Opening checks the directory before the shared globals are set, and lookups and reads then rely
// on that check. Closing the archive, which each new open does first, frees the pool, so handles
// must not be used after it.
static plat::MappedFile gArchiveFile;
// Points into the caller's image and is not a copy, so the bytes must stay valid until
// CloseArchive.
static const u8* gArchiveBase = nullptr;
static size_t gArchiveSize = 0;
static int gArchiveEntryCount = 0;       // the closing entry included
static ArchiveHandle* gArchiveHandles = nullptr;
static int gArchiveHandleCount = 0;

// Folds only A to Z, whatever the locale; the unsigned parameter keeps bytes above 127 positive.
static int LowerAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
}

static int CompareNamesBounded(const char* a, const char* b, size_t bound)
{
    // The bound lets a name fill its field without a terminator; two names equal up to it count as
    // equal.
    for (size_t i = 0; i < bound; ++i) {
        const int ca = LowerAscii(static_cast<unsigned char>(a[i]));
        const int cb = LowerAscii(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca - cb;
        if (ca == 0)
            return 0;
    }
    return 0;
}

int CompareArchiveEntry(const ArchiveEntry* a, const ArchiveEntry* b)
{
    // Gives the same order as the lookup's comparison, which the binary search needs the directory
    // to be sorted by.
    return CompareNamesBounded(a->name, b->name, ARCHIVE_NAME_SIZE);
}

int CompareArchiveNames(const char* a, const char* b)
{
    return CompareNamesBounded(a, b, ARCHIVE_NAME_SIZE);
}

static ArchiveEntry ReadArchiveEntry(int index)
{
    ArchiveEntry entry;
    // Skips the 4-byte count. The index is not checked here and must be from 0 to
    // gArchiveEntryCount - 1.
    std::memcpy(&entry, gArchiveBase + 4 + static_cast<size_t>(index) * sizeof(ArchiveEntry),
                sizeof entry);
    return entry;
}

// The directory must fit, and every offset must lie between the directory's end and the
// image's end, in order, so that each member is a range inside the image.
static bool CheckArchiveDirectory(std::span<const u8> image)
{
    if (image.size() < 4) {
        DebugPrint("ERROR : OpenArchive image of %zu bytes has no directory \n", image.size());
        return false;
    }
    u32 count = 0;
    std::memcpy(&count, image.data(), 4);
    // Worked out in 64 bits, so a huge count cannot wrap to a small size and pass the test.
    const u64 directoryEnd = 4 + static_cast<u64>(count) * sizeof(ArchiveEntry);
    if (count == 0 || directoryEnd > image.size()) {
        DebugPrint("ERROR : OpenArchive directory of %u entries does not fit %zu bytes \n", count,
                   image.size());
        return false;
    }
    // Starting at the directory's end keeps the first member from overlapping the directory. Equal
    // offsets pass: 100, 150, 150 give members of 50 and 0 bytes.
    u64 previous = directoryEnd;
    for (u32 i = 0; i < count; ++i) {
        ArchiveEntry entry;
        std::memcpy(&entry, image.data() + 4 + static_cast<size_t>(i) * sizeof entry, sizeof entry);
        if (entry.offset < previous || entry.offset > image.size()) {
            DebugPrint("ERROR : OpenArchive entry %u offset %u out of order or outside %zu bytes \n",
                       i, entry.offset, image.size());
            return false;
        }
        previous = entry.offset;
    }
    return true;
}

bool OpenArchiveImage(std::span<const u8> image, int handleCount)
{
    CloseArchive();
    // The size limit keeps every offset within the signed 32-bit position and size of a handle.
    if (handleCount <= 0 || image.size() > 0x7FFFFFFF || !CheckArchiveDirectory(image))
        return false;
    // Zeroed memory means that every handle starts out free. The globals below are set only after
    // this last step that can fail, so a failed open leaves the archive closed.
    gArchiveHandles = static_cast<ArchiveHandle*>(std::calloc(handleCount, sizeof(ArchiveHandle)));
    if (gArchiveHandles == nullptr)
        return false;
    gArchiveHandleCount = handleCount;
    gArchiveBase = image.data();
    gArchiveSize = image.size();
    std::memcpy(&gArchiveEntryCount, image.data(), 4);
    return true;
}

bool OpenArchive(const char* path, int handleCount)
{
    CloseArchive();
    plat::MappedFile file;
    if (path == nullptr || !plat::MapFile(path, file)) {
        DebugPrint("ERROR : OpenArchive cannot map %s \n", path ? path : "(null)");
        return false;
    }
    if (!OpenArchiveImage({file.data, file.size}, handleCount)) {
        // The mapping is still held only by the local variable, so CloseArchive could not release
        // it.
        plat::UnmapFile(file);
        return false;
    }
    // Stored only after OpenArchiveImage, which begins with CloseArchive and would unmap the new
    // file if it were already here.
    gArchiveFile = file;
    return true;
}

void CloseArchive()
{
    std::free(gArchiveHandles);
    gArchiveHandles = nullptr;
    gArchiveHandleCount = 0;
    gArchiveBase = nullptr;
    gArchiveSize = 0;
    gArchiveEntryCount = 0;
    // An image opened directly from memory leaves this empty and stays its caller's to release.
    if (gArchiveFile.handle != nullptr || gArchiveFile.data != nullptr)
        plat::UnmapFile(gArchiveFile);
    gArchiveFile = plat::MappedFile{};
}

bool IsArchiveOpen()
{
    return gArchiveBase != nullptr;
}

// Binary search of the sorted entries; the closing entry is not a member and is left out.
static int FindArchiveEntry(const char* name)
{
    int low = 0;
    // With 5 entries the members are 0 to 3, so the search starts at high = 3; with only the
    // closing entry high is -1 and nothing is found.
    int high = gArchiveEntryCount - 2;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const ArchiveEntry entry = ReadArchiveEntry(middle);
        const int order = CompareNamesBounded(name, entry.name, ARCHIVE_NAME_SIZE);
        if (order == 0)
            return middle;
        if (order < 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return -1;
}

ArchiveHandle* OpenArchiveFile(const char* name)
{
    if (gArchiveBase == nullptr || name == nullptr || name[0] == 0)
        return nullptr;
    // The comparison stops at the field's size, so a longer name could otherwise match an entry by
    // its first characters alone.
    if (std::strlen(name) > ARCHIVE_NAME_MAX)
        return nullptr;
    const int index = FindArchiveEntry(name);
    if (index < 0)
        return nullptr;
    // One member may be open in several handles at once. A full pool gives null, just like an
    // unknown name.
    for (int i = 0; i < gArchiveHandleCount; ++i) {
        ArchiveHandle* handle = &gArchiveHandles[i];
        if (handle->inUse)
            continue;
        const ArchiveEntry entry = ReadArchiveEntry(index);
        const ArchiveEntry next = ReadArchiveEntry(index + 1);
        handle->inUse = 1;
        // The position counts from the start of the image, not of the member.
        handle->position = static_cast<s32>(entry.offset);
        handle->size = static_cast<s32>(next.offset - entry.offset);
        handle->entry = index;
        return handle;
    }
    return nullptr;
}

bool ReadArchiveFile(ArchiveHandle* handle, void* destination, s32 length)
{
    if (handle == nullptr || !handle->inUse || length < 0 || gArchiveBase == nullptr)
        return false;
    // The next entry's offset is the limit. In a member from 100 to 150 at position 140, a read of
    // 10 succeeds, while one of 11 fails, copies nothing and leaves the position unchanged.
    const ArchiveEntry next = ReadArchiveEntry(handle->entry + 1);
    // 64 bits: a huge length cannot wrap past the member's end.
    if (static_cast<s64>(handle->position) + length > static_cast<s64>(next.offset))
        return false;
    if (length > 0)
        std::memcpy(destination, gArchiveBase + handle->position, static_cast<size_t>(length));
    handle->position += length;
    return true;
}

bool CloseArchiveFile(ArchiveHandle* handle)
{
    // Closing a handle twice returns false the second time, unless the slot has been handed out
    // again in between.
    if (handle == nullptr || !handle->inUse)
        return false;
    handle->inUse = 0;
    return true;
}
