// pack_archive.cpp -- builds ZRDAT.dat from the data folder through the game's own writer.
#include "tools/mkdata/pack_archive.h"

#include <string>
#include <vector>

#include "game/archive.h"
#include "game/archive_writer.h"
#include "platform/files.h"
#include "shell/debug.h"
#include "shell/shape_writer.h"

namespace {

// The interface shapes start-up loads, used when the data folder has no archive folder yet.
const char* const kPlaceholderMembers[] = {
    "BUTTNAP.S16", "STAZR.S16",   "MOUSA.S16",    "fire.s16",     "explode.s16",
    "hex.s16",     "olduInfo.s16", "PURCHACW.S16", "FLAGS.S16",    "BRIEF.S16",
    "DOSSZR.S16",  "oldneqp.s16", "CAREER.S16",   "loadsave.s16", "dialog.s16",
    "oldescen.s16", "MG_SNAP.S16", "INFONAP.S16",  "mainbar.s16",  "audio.s16",
    "AIRNAP.s16",  "gamefunc.s16", "AIRSNAP.s16",  "INSPUNAP.S16", "deploy.s16",
    "vicflags.s16", "LEADZR.S16", "strngm.s16",   "EDPLSNAP.S16", "scendesc.s16",
};

struct MemberFile {
    std::string name;
    std::vector<u8> bytes;
};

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

bool CollectMember(const char* name, bool isFolder, void* user)
{
    if (!isFolder)
        static_cast<std::vector<MemberFile>*>(user)->push_back({name, {}});
    return true;
}

bool ReadArchiveFolder(const std::string& folder, std::vector<MemberFile>& members)
{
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

// A one-frame 16 x 16 shape for each member, until the kit draws the real art.
bool MakePlaceholderMembers(std::vector<MemberFile>& members)
{
    const std::vector<u16> pixels(16 * 16, 0x4208);
    ShapeFrameSource frame;
    frame.width = 16;
    frame.height = 16;
    frame.pixels = pixels.data();
    std::vector<u8> shape;
    if (!WriteShapeImage(&frame, 1, shape))
        return false;
    for (const char* name : kPlaceholderMembers)
        members.push_back({name, shape});
    return true;
}

}  // namespace

bool PackArchive(const char* dataFolder, const char* programFolder)
{
    std::vector<MemberFile> files;
    const std::string archiveFolder = std::string(dataFolder) + "/archive/";
    if (plat::IsFolder(archiveFolder.c_str())) {
        if (!ReadArchiveFolder(archiveFolder, files))
            return false;
    } else if (!MakePlaceholderMembers(files)) {
        return false;
    }
    std::vector<ArchiveMember> members;
    for (const MemberFile& file : files)
        members.push_back({file.name.c_str(), file.bytes.data(), file.bytes.size()});
    const std::string path = std::string(programFolder) + "/" + ARCHIVE_FILE_NAME;
    if (!SaveArchiveFile(path.c_str(), members))
        return false;
    DebugPrint("mkdata : %s with %zu members \n", path.c_str(), members.size());
    return true;
}
