// art_member.cpp -- encoding a drawn shape file through the game's shape writer.
#include "tools/art/art_member.h"

#include "shell/shape_writer.h"

bool EncodeArtShapeFile(const ArtShapeFile& file, std::vector<u8>& out)
{
  std::vector<ShapeFrameSource> sources;
  sources.reserve(file.frames.size());
  for (const ArtFrame& f : file.frames)
    sources.push_back(f.canvas.Frame(f.xOffset, f.yOffset, f.extraX, f.extraY));
  return !sources.empty() && WriteShapeImage(sources.data(), int(sources.size()), out);
}
