// pack_archive.cpp -- builds ZRDAT.dat from the data folder through the game's own writer.
#include "tools/mkdata/pack_archive.h"

#include <string>
#include <vector>

#include "game/archive.h"
#include "game/archive_writer.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "tools/mkdata/art_step.h"
#include "tools/mkdata/map_pictures.h"

namespace {

// Owns a member's name and bytes until the archive is saved.
struct MemberFile {
    std::string name;
    std::vector<u8> bytes;
};

// An empty file counts as read, with out empty; a read shorter than the size asked for beforehand
// is a failure. The file is closed on each path that opened it.
bool ReadWholeFile(const std::string& path, std::vector<u8>& out)
{
    const s64 size = plat::GetFileSize(path.c_str());
    const int file = plat::OpenFile(path.c_str(), plat::FILE_READ);
    if (size < 0 || file < 0) {
        if (file >= 0)
            plat::CloseFile(file);
        return false;
    }
    out.resize(static_cast<size_t>(size));
    const s64 got = size > 0 ? plat::ReadFile(file, out.data(), out.size()) : 0;
    plat::CloseFile(file);
    return got == size;
}

// ListFolder's callback; user is the member vector that ReadArchiveFolder passes. It notes names
// only and leaves subfolders out; the bytes are read after the listing.
bool CollectMember(const char* name, bool isFolder, void* user)
{
    if (!isFolder)
        static_cast<std::vector<MemberFile>*>(user)->push_back({name, {}});
    return true;
}

bool ReadArchiveFolder(const std::string& folder, std::vector<MemberFile>& members)
{
    // A negative result means the listing failed. A folder without files is no failure and gives
    // no members.
    if (plat::ListFolder(folder.c_str(), "*", CollectMember, &members) < 0)
        return false;
    for (MemberFile& member : members) {
        if (!ReadWholeFile(folder + member.name, member.bytes)) {
            DebugPrint("ERROR : PackArchive cannot read %s%s \n", folder.c_str(), member.name.c_str());
            return false;
        }
    }
    return true;
}

// The kit's drawn art: interface shapes and unit graphics.
bool DrawArtMembers(const char* dataFolder, std::vector<MemberFile>& members)
{
    std::vector<ArtArchiveMember> art;
    if (!DrawKitArt(dataFolder, art))
        return false;
    for (ArtArchiveMember& m : art)
        members.push_back({std::move(m.name), std::move(m.bytes)});
    return true;
}

}  // namespace

// Gathers all members in files, then hands the writer a list that points into them. An archive
// folder replaces the drawn art entirely, even when it is empty; the map pictures are made in both
// cases.
bool PackArchive(const char* dataFolder, const char* programFolder)
{
    std::vector<MemberFile> files;
    const std::string archiveFolder = std::string(dataFolder) + "/archive/";
    if (plat::IsFolder(archiveFolder.c_str())) {
        if (!ReadArchiveFolder(archiveFolder, files))
            return false;
    } else if (!DrawArtMembers(dataFolder, files)) {
        return false;
    }
    // The map pictures' tiles go to the map folder, their broken bridges into the archive.
    std::vector<KitBridgeShapes> bridges;
    if (!WriteKitMapPictures(dataFolder, programFolder, bridges))
        return false;
    // The bridges must be in files before the pointers below are taken, since a later push_back
    // could move the elements.
    for (KitBridgeShapes& b : bridges)
        files.push_back({std::move(b.name), std::move(b.bytes)});
    std::vector<ArchiveMember> members;
    // ArchiveMember gets pointers to the name and bytes, so file has to be a reference: a copy
    // would be gone after its turn of the loop. files must stay unchanged until SaveArchiveFile
    // returns.
    for (const MemberFile& file : files)
        members.push_back({file.name.c_str(), file.bytes.data(), file.bytes.size()});
    const std::string path = std::string(programFolder) + "/" + ARCHIVE_FILE_NAME;
    if (!SaveArchiveFile(path.c_str(), members))
        return false;
    DebugPrint("mkdata : %s with %zu members \n", path.c_str(), members.size());
    return true;
}
