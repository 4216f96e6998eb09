// art_step.cpp -- draws the kit's archive art and names the unit graphics to draw.
#include "tools/mkdata/art_step.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/debug_log.h"
#include "platform/files.h"
#include "tools/art/interface_art.h"
#include "tools/art/unit_art.h"
#include "tools/mkdata/kit_source.h"

namespace {

// Builds the archive members of the kit's art: the interface shape files first, then one unit
// graphic for each wanted icon name. The names come from two optional data files and a fixed set
// of extras, gathered in a map keyed in lower case, so two spellings of one name give one member.
// Each shape file is encoded as soon as it is drawn, and the first one that fails ends the step
// with the earlier members still in the caller's list.
std::string Lower(std::string s)
{
  for (char& c : s)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct IconWanted {
  std::string name;   // as the equipment writes it
  std::string type;   // equipment type keyword, empty when unknown
};

// Names keyed without regard to case (the archive looks members up that way).
void Want(std::map<std::string, IconWanted>& wanted, const std::string& name, const std::string& type)
{
  if (name.empty() || name == "none")
    return;
  IconWanted& w = wanted[Lower(name)];
  // The first spelling and the first known type win, so an equipment row for "I30" read earlier
  // keeps its own type against the fallback's "inf".
  if (w.name.empty())
    w.name = name;
  if (w.type.empty())
    w.type = type;
}

void ReadIconSources(const std::string& data, std::map<std::string, IconWanted>& wanted)
{
  std::string text;
  const std::string equipment = data + "/equipment.tsv";
  // The size test comes first because ReadKitFile logs an error for a missing file, and this one
  // may be missing.
  if (plat::GetFileSize(equipment.c_str()) >= 0 && ReadKitFile(equipment, text))
    for (const std::string& line : SplitKitLines(text)) {
      if (line.empty() || line[0] == '#')
        continue;
      const std::vector<std::string> f = SplitKitFields(line);
      if (f.size() > 4)
        Want(wanted, f[2], f[4]);
    }
  const std::string icons = data + "/icons.txt";
  if (plat::GetFileSize(icons.c_str()) >= 0 && ReadKitFile(icons, text))
    for (const std::string& line : SplitKitLines(text))
      if (!line.empty() && line[0] != '#')
        Want(wanted, line, "");
  // The game's fallbacks and the bridging unit always exist.
  Want(wanted, "TBD", "tpt");
  Want(wanted, "I30", "inf");
  Want(wanted, "GP20", "zftr");
  Want(wanted, "GEN20", "sdd");
  Want(wanted, "ac23us", "ah");
  Want(wanted, "bridg", "");
}

bool Encode(const ArtShapeFile& file, std::vector<ArtArchiveMember>& members)
{
  ArtArchiveMember m{file.name, {}};
  if (!EncodeArtShapeFile(file, m.bytes)) {
    DebugPrint("ERROR : DrawKitArt cannot encode %s \n", file.name.c_str());
    return false;
  }
  members.push_back(std::move(m));
  return true;
}

}  // namespace

bool DrawKitArt(const char* dataFolder, std::vector<ArtArchiveMember>& members)
{
  for (const ArtShapeFile& file : DrawInterfaceShapes())
    if (!Encode(file, members))
      return false;
  std::map<std::string, IconWanted> wanted;
  ReadIconSources(dataFolder, wanted);
  for (const auto& entry : wanted) {
    const IconWanted& w = entry.second;
    const UnitArtKind kind = UnitArtKindOf(w.name.c_str(), w.type.empty() ? nullptr : w.type.c_str());
    // name.back() needs a name that is not empty; Want lets no empty one into the map.
    if (!Encode(DrawUnitShapes(w.name.c_str(), kind, w.name.back()), members))
      return false;
  }
  DebugPrint("mkdata : art: %zu shape files \n", members.size());
  return true;
}
