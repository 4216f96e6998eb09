// art_step.h -- the kit's drawn art as archive members: the 30 interface shape files and a
// unit graphic for every icon name the equipment uses, the fallbacks and "bridg".
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

struct ArtArchiveMember {
  std::string name;
  std::vector<u8> bytes;
};

// Icon names from <data>/icons.txt and <data>/equipment.tsv (either may be missing), each
// drawn by the kind its name or equipment type says. False (logged) when a file fails to
// encode.
bool DrawKitArt(const char* dataFolder, std::vector<ArtArchiveMember>& members);
