// archive_writer.h -- packs members into an archive image in the reader's format.
#pragma once

#include <span>
#include <vector>

#include "platform/types.h"

struct ArchiveMember {
    const char* name;    // 1-12 characters, unique without regard to case
    const u8* data;
    size_t size;
};

// Builds the image: count, the directory sorted by name without regard to case, a closing
// entry with an empty name at the end of the last member, then the members in directory
// order. False (logged) for a bad or duplicate name or an image past 2 GiB; image is then
// empty.
bool WriteArchiveImage(std::span<const ArchiveMember> members, std::vector<u8>& image);

// WriteArchiveImage, then the image to path (through a temporary file). False on any failure.
bool SaveArchiveFile(const char* path, std::span<const ArchiveMember> members);
