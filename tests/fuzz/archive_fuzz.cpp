// archive_fuzz.cpp -- the archive and its directory: an image is refused, or every member
// its directory names reads whole and not a byte further.
#include <cstring>
#include <string>
#include <vector>

#include "game/archive.h"
#include "game/archive_writer.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

constexpr int MEMBERS_READ = 64;   // enough to reach every kind of entry; keeps a run short

void SetUpArchive()
{
  ClearFuzzLog();
}

// The names the directory holds, cut as the reader cuts them (13 bytes, zero-padded).
std::vector<std::string> DirectoryNames(const u8* data, size_t size, u32 limit = MEMBERS_READ)
{
  std::vector<std::string> names;
  u32 count = 0;
  std::memcpy(&count, data, 4);
  for (u32 i = 0; i < count && i < limit && 4 + (i + 1) * sizeof(ArchiveEntry) <= size; ++i) {
    char name[ARCHIVE_NAME_SIZE + 1] = {};
    std::memcpy(name, data + 4 + i * sizeof(ArchiveEntry) + offsetof(ArchiveEntry, name), ARCHIVE_NAME_SIZE);
    names.push_back(name);
  }
  return names;
}

FuzzResult RunArchive(const u8* data, size_t size)
{
  ClearFuzzLog();
  // A buffer of the input's own size, so that a read past the image is reported.
  const std::vector<u8> image(data, data + size);
  if (!OpenArchiveImage(image, ARCHIVE_HANDLES)) {
    FuzzCheck(!IsArchiveOpen(), "a refused archive stays open");
    CheckFuzzRefusalLogged("OpenArchiveImage");
    return FUZZ_REFUSED;
  }
  for (const std::string& name : DirectoryNames(image.data(), image.size())) {
    ArchiveHandle* handle = OpenArchiveFile(name.c_str());
    if (handle == nullptr)
      continue;
    FuzzCheck(handle->size >= 0 && handle->position >= 0, "a member of negative size or place");
    FuzzCheck(u64(handle->position) + u64(handle->size) <= image.size(), "a member past the image");
    std::vector<u8> out(size_t(handle->size));
    FuzzCheck(ReadArchiveFile(handle, out.data(), handle->size), "a member does not read whole");
    u8 past = 0;
    FuzzCheck(!ReadArchiveFile(handle, &past, 1), "a member reads past its end");
    FuzzCheck(CloseArchiveFile(handle), "a handle does not close");
  }
  // Every handle in use at once: the next open fails rather than reuse one.
  std::vector<ArchiveHandle*> held;
  for (const std::string& name : DirectoryNames(image.data(), image.size()))
    if (ArchiveHandle* handle = OpenArchiveFile(name.c_str()); handle != nullptr)
      held.push_back(handle);
  FuzzCheck(held.size() <= size_t(ARCHIVE_HANDLES), "more handles than the pool holds");
  for (ArchiveHandle* handle : held)
    CloseArchiveFile(handle);
  CloseArchive();
  return FUZZ_LOADED;
}

// The kit's directory with every member cut short, and the reader test's small archive.
void ArchiveSeeds(FuzzSeeds* out)
{
  const u8 alpha[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const u8 gamma[20] = {};
  const ArchiveMember small[] = {{"ALPHA.SHP", alpha, sizeof alpha}, {"beta", nullptr, 0},
                                 {"gamma.pal", gamma, sizeof gamma}};
  std::vector<u8> image;
  if (WriteArchiveImage(small, image))
    out->push_back(image);
  const std::vector<u8> kit = ReadKitFile(ARCHIVE_FILE_NAME);
  if (kit.size() < 4)
    return;
  std::vector<std::string> names = DirectoryNames(kit.data(), kit.size(), ~0u);
  if (names.size() < 2)
    return;
  names.pop_back();   // the closing entry
  std::vector<ArchiveMember> members;
  for (const std::string& name : names)   // each member holds its own name: a few bytes
    members.push_back({name.c_str(), reinterpret_cast<const u8*>(name.data()), name.size()});
  if (WriteArchiveImage(members, image))
    out->push_back(image);
}

const FuzzRegistration gArchive{{"archive", SetUpArchive, RunArchive, ArchiveSeeds}};

}  // namespace
