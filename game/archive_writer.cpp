// archive_writer.cpp -- the data kit's packer for the archive.
#include "game/archive_writer.h"

#include <algorithm>
#include <cstring>

#include "game/archive.h"
#include "platform/debug_log.h"
#include "platform/files.h"

// Turns a list of members into one archive image in memory and, if asked, on disk.
// WriteArchiveImage sorts a copy of the list, has the names checked in that order, adds up the
// size, and only then allocates the zeroed image and fills directory and data in one pass.
// SaveArchiveFile writes nothing unless that build succeeds.
static void PutArchiveU32(std::vector<u8>& image, size_t at, u32 value)
{
    std::memcpy(image.data() + at, &value, 4);
}

static bool CheckArchiveMemberNames(std::span<const ArchiveMember> sorted)
{
    for (size_t i = 0; i < sorted.size(); ++i) {
        const char* name = sorted[i].name;
        const size_t length = name ? std::strlen(name) : 0;
        if (length == 0 || length > ARCHIVE_NAME_MAX) {
            DebugPrint("ERROR : WriteArchiveImage bad member name \"%s\" \n", name ? name : "");
            return false;
        }
        // Sorting has put equal names next to each other, so comparing neighbours finds every
        // duplicate.
        if (i > 0 && CompareArchiveNames(sorted[i - 1].name, name) == 0) {
            DebugPrint("ERROR : WriteArchiveImage duplicate member %s \n", name);
            return false;
        }
    }
    return true;
}

bool WriteArchiveImage(std::span<const ArchiveMember> members, std::vector<u8>& image)
{
    image.clear();
    std::vector<ArchiveMember> sorted(members.begin(), members.end());
    // A null name compares as an empty one, which keeps the comparator valid until the name check
    // below refuses it.
    std::stable_sort(sorted.begin(), sorted.end(), [](const ArchiveMember& a, const ArchiveMember& b) {
        return CompareArchiveNames(a.name ? a.name : "", b.name ? b.name : "") < 0;
    });
    if (!CheckArchiveMemberNames(sorted))
        return false;
    const size_t count = sorted.size() + 1;
    u64 total = 4 + count * sizeof(ArchiveEntry);
    for (const ArchiveMember& member : sorted)
        total += member.size;
    // The limit is the largest s32, which also keeps the u32 casts of count and offset below
    // lossless.
    if (total > 0x7FFFFFFF) {
        DebugPrint("ERROR : WriteArchiveImage image of %llu bytes is too large \n",
                   static_cast<unsigned long long>(total));
        return false;
    }
    image.assign(static_cast<size_t>(total), 0);
    PutArchiveU32(image, 0, static_cast<u32>(count));
    size_t offset = 4 + count * sizeof(ArchiveEntry);
    // The extra pass at i == size writes the closing entry. Members of 10 and 5 bytes give count
    // 3, data from 4 + 3 * 17 = 55, and offsets 55, 65 and 70.
    for (size_t i = 0; i <= sorted.size(); ++i) {
        ArchiveEntry entry{};
        entry.offset = static_cast<u32>(offset);
        if (i < sorted.size()) {
            std::memcpy(entry.name, sorted[i].name, std::strlen(sorted[i].name));
            if (sorted[i].size > 0)
                std::memcpy(image.data() + offset, sorted[i].data, sorted[i].size);
            offset += sorted[i].size;
        }
        std::memcpy(image.data() + 4 + i * sizeof entry, &entry, sizeof entry);
    }
    return true;
}

bool SaveArchiveFile(const char* path, std::span<const ArchiveMember> members)
{
    std::vector<u8> image;
    if (!WriteArchiveImage(members, image))
        return false;
    if (!plat::ReplaceFile(path, image.data(), image.size())) {
        DebugPrint("ERROR : SaveArchiveFile could not write %s \n", path);
        return false;
    }
    return true;
}
