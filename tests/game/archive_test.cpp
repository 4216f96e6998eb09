// archive_test.cpp -- the archive reader over images made by the writer, and its refusals.
#include "game/archive.h"
#include "game/archive_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/debug_log.h"
#include "tests/support/temp_folder.h"

namespace {

// Builds small archives in memory or in a temporary folder with the writer and opens them with the
// reader, both intact and deliberately damaged. An image is a 4-byte count, 17-byte directory
// entries of offset and name, then the members' bytes. The last entry has an empty name and marks
// the end of the data, so a member's size is the distance to the next offset. The reader keeps one
// open archive and a limited set of handles as shared state, so tests that open an archive close
// it again.
const u8 kAbc[] = {1, 2, 3, 4, 5};
const u8 kHex[] = {9, 8, 7};
const u8 kZed[] = {42};

// The members are handed over unsorted and in mixed case, so a sorted directory can only come from
// the writer. Their sizes 5, 3 and 1 differ, which makes a mix-up show.
std::vector<u8> MakeTestArchiveImage()
{
    const ArchiveMember members[] = {
        {"zed.s16", kZed, sizeof kZed},
        {"abc.s16", kAbc, sizeof kAbc},
        {"HEX.S16", kHex, sizeof kHex},
    };
    std::vector<u8> image;
    // An EXPECT because gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(WriteArchiveImage(members, image));
    return image;
}

void PutOffset(std::vector<u8>& image, int entry, u32 offset)
{
    // Copied bytewise because the entries are 17 bytes apart and an offset is not aligned: entry 1
    // starts at byte 4 + 17 = 21.
    std::memcpy(image.data() + 4 + entry * 17, &offset, 4);
}

}  // namespace

TEST(Archive, WriterSortsWithoutCaseAndClosesDirectory)
{
    const std::vector<u8> image = MakeTestArchiveImage();
    u32 count = 0;
    std::memcpy(&count, image.data(), 4);
    ASSERT_EQ(count, 4u);
    ArchiveEntry entries[4];
    std::memcpy(entries, image.data() + 4, sizeof entries);
    EXPECT_STREQ(entries[0].name, "abc.s16");
    EXPECT_STREQ(entries[1].name, "HEX.S16");
    EXPECT_STREQ(entries[2].name, "zed.s16");
    EXPECT_STREQ(entries[3].name, "");
    // Taken into locals first, since EXPECT_EQ binds its arguments by reference and a field of a
    // 17-byte entry may be unaligned.
    const u32 first = entries[0].offset;
    const u32 closing = entries[3].offset;
    // Data begins right after the count and four entries, at byte 72. The three members add 5 + 3
    // + 1 bytes, so the closing offset is 81.
    EXPECT_EQ(first, 4u + 4 * 17);
    EXPECT_EQ(closing, image.size());
}

TEST(Archive, LooksUpWithoutCaseAndReadsWithinMember)
{
    const std::vector<u8> image = MakeTestArchiveImage();
    ASSERT_TRUE(OpenArchiveImage(image, ARCHIVE_HANDLES));
    ArchiveHandle* handle = OpenArchiveFile("ABC.S16");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->size, 5);
    u8 out[6] = {};
    EXPECT_TRUE(ReadArchiveFile(handle, out, 2));
    EXPECT_FALSE(ReadArchiveFile(handle, out, 4));   // one past the end: nothing moves
    // Picks up at the third byte: the refused read of 4 took nothing from the 3 that were left.
    EXPECT_TRUE(ReadArchiveFile(handle, out + 2, 3));
    EXPECT_EQ(std::memcmp(out, kAbc, 5), 0);
    EXPECT_FALSE(ReadArchiveFile(handle, out, -1));
    EXPECT_TRUE(CloseArchiveFile(handle));
    EXPECT_FALSE(CloseArchiveFile(handle));
    EXPECT_FALSE(ReadArchiveFile(handle, out, 1));

    ArchiveHandle* hex = OpenArchiveFile("hex.s16");
    ASSERT_NE(hex, nullptr);
    EXPECT_EQ(hex->size, 3);
    CloseArchiveFile(hex);
    EXPECT_EQ(OpenArchiveFile("missing.s16"), nullptr);
    EXPECT_EQ(OpenArchiveFile(""), nullptr);
    EXPECT_EQ(OpenArchiveFile(nullptr), nullptr);
    // Longer than a directory name can be; it must not match abc.s16 by its beginning.
    EXPECT_EQ(OpenArchiveFile("abc.s16.toolong"), nullptr);
    // Left open on purpose, so that CloseArchive has to cope with a handle still in use.
    EXPECT_EQ(OpenArchiveFile("zed.s16") != nullptr, true);
    CloseArchive();
    EXPECT_EQ(OpenArchiveFile("abc.s16"), nullptr);
}

TEST(Archive, EleventhHandleWaitsForAClose)
{
    const std::vector<u8> image = MakeTestArchiveImage();
    ASSERT_TRUE(OpenArchiveImage(image, ARCHIVE_HANDLES));
    ArchiveHandle* handles[ARCHIVE_HANDLES];
    for (ArchiveHandle*& handle : handles) {
        handle = OpenArchiveFile("zed.s16");
        ASSERT_NE(handle, nullptr);
    }
    // One member may be open many times, so this fails for want of a handle, not because zed.s16
    // is busy.
    EXPECT_EQ(OpenArchiveFile("zed.s16"), nullptr);
    CloseArchiveFile(handles[3]);
    EXPECT_NE(OpenArchiveFile("abc.s16"), nullptr);
    CloseArchive();
}

TEST(Archive, RefusesBrokenDirectories)
{
    struct Case {
        const char* what;
        void (*spoil)(std::vector<u8>&);
    };
    // The intact image has 81 bytes, and each case breaks one rule. A count of 200 needs 3404
    // bytes of directory; offset 10 lies before the data at 72; entry 1 moved to 81 passes entry 2
    // at 80.
    const Case cases[] = {
        {"empty", [](std::vector<u8>& image) { image.clear(); }},
        {"count zero", [](std::vector<u8>& image) { std::memset(image.data(), 0, 4); }},
        {"count past the file", [](std::vector<u8>& image) { image[0] = 200; }},
        {"truncated", [](std::vector<u8>& image) { image.resize(image.size() - 2); }},
        {"offset inside directory", [](std::vector<u8>& image) { PutOffset(image, 0, 10); }},
        {"offsets out of order", [](std::vector<u8>& image) { PutOffset(image, 1, 4 + 4 * 17 + 5 + 3 + 1); }},
        {"closing offset past the file", [](std::vector<u8>& image) { PutOffset(image, 3, 5000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<u8> image = MakeTestArchiveImage();
        c.spoil(image);
        // Started after the image is made, so the error found must come from opening it.
        StartLogCapture();
        EXPECT_FALSE(OpenArchiveImage(image, ARCHIVE_HANDLES));
        EXPECT_TRUE(LogContains("ERROR : OpenArchive"));
        EXPECT_FALSE(IsArchiveOpen());
        StopLogCapture();
    }
}

TEST(Archive, WriterRefusesBadNames)
{
    // The names differ only in case, and a lookup that ignores case could not tell them apart.
    const ArchiveMember duplicate[] = {{"a.s16", kZed, 1}, {"A.S16", kZed, 1}};
    // Thirteen characters, which leaves no room for the terminator in a 13-byte name.
    const ArchiveMember tooLong[] = {{"abcdefghi.s16", kZed, 1}};
    std::vector<u8> image;
    StartLogCapture();
    EXPECT_FALSE(WriteArchiveImage(duplicate, image));
    EXPECT_TRUE(LogContains("duplicate member"));
    EXPECT_FALSE(WriteArchiveImage(tooLong, image));
    EXPECT_TRUE(image.empty());
    StopLogCapture();
}

TEST(Archive, SavedFileMapsAndMissingFileFails)
{
    TempFolder folder;
    const ArchiveMember members[] = {{"BUTTNAP.S16", kAbc, sizeof kAbc}};
    ASSERT_TRUE(SaveArchiveFile(folder.Join(ARCHIVE_FILE_NAME).c_str(), members));
    ASSERT_TRUE(OpenArchive(folder.Join(ARCHIVE_FILE_NAME).c_str(), ARCHIVE_HANDLES));
    ArchiveHandle* handle = OpenArchiveFile("buttnap.s16");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->size, 5);
    // Closed before the temporary folder goes out of scope, as some systems refuse to delete a
    // file that is still mapped.
    CloseArchive();
    StartLogCapture();
    EXPECT_FALSE(OpenArchive(folder.Join("none.dat").c_str(), ARCHIVE_HANDLES));
    EXPECT_TRUE(LogContains("ERROR : OpenArchive cannot map"));
    StopLogCapture();
}
