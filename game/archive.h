// archive.h -- the archive ZRDAT.dat: interface graphics and unit shapes in one file.
//
// Image: u32 entry count n (the closing entry included), n 17-byte ArchiveEntry records
// (entries 0 .. n-2 sorted by name without regard to case; the last one's offset is the end
// of the last member), then the members back to back. The archive is opened once at
// start-up and stays mapped; members are copied out through a small pool of handles.
// Main thread only.
#pragma once

#include <cstddef>
#include <span>

#include "platform/types.h"

constexpr const char* ARCHIVE_FILE_NAME = "ZRDAT.dat";
constexpr int ARCHIVE_HANDLES = 10;        // member handles that start-up asks for
constexpr int ARCHIVE_NAME_SIZE = 13;      // up to 12 characters, zero-padded
constexpr int ARCHIVE_NAME_MAX = 12;

#pragma pack(push, 1)
struct ArchiveEntry {
    u32 offset;                       // from the start of the archive
    char name[ARCHIVE_NAME_SIZE];     // zero-padded; may fill all 13 bytes
};
#pragma pack(pop)
static_assert(sizeof(ArchiveEntry) == 17);
static_assert(offsetof(ArchiveEntry, name) == 4);

// One open member: the read position is an offset from the start of the archive.
struct ArchiveHandle {
    s32 inUse;
    s32 position;
    s32 size;
    s32 entry;        // index of its directory entry
};

// Maps the file read-only and opens it with handleCount member handles. False (with an
// "ERROR : OpenArchive ..." line) when the file cannot be mapped or its directory is
// broken: count, entry offsets out of order or outside the file. Closes what was open first.
bool OpenArchive(const char* path, int handleCount);
// The same over an image in memory that outlives the archive (tests, the data kit's checks).
bool OpenArchiveImage(std::span<const u8> image, int handleCount);
// Unmaps and closes everything; safe when nothing is open.
void CloseArchive();
bool IsArchiveOpen();

// A free handle at the start of the member; null when no archive is open, the name is
// null, empty, longer than 12 characters or not found, or every handle is in use.
ArchiveHandle* OpenArchiveFile(const char* name);
// Copies length bytes from the read position and advances it; false, copying nothing, for
// a null or free handle, a negative length or a read past the member's end.
bool ReadArchiveFile(ArchiveHandle* handle, void* destination, s32 length);
// Gives the handle back; false when it was not in use.
bool CloseArchiveFile(ArchiveHandle* handle);

// The search order of the directory: names compared without regard to case, at most 13
// bytes. <0, 0, >0.
int CompareArchiveEntry(const ArchiveEntry* a, const ArchiveEntry* b);
// The same order for two plain names (the writer sorts with it).
int CompareArchiveNames(const char* a, const char* b);
