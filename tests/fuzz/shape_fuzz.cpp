// shape_fuzz.cpp -- .s16 shape files: an image is refused with the table it loads into
// unchanged, or gives frames of sane sizes whose surfaces match them and draw clipped.
#include <memory>
#include <vector>

#include "platform/display.h"
#include "shell/shape.h"
#include "shell/shape_writer.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

constexpr int FRAMES_DRAWN = 8;
constexpr int TARGET_SIDE = 48;

ShapeTable gKept;                               // a loaded table a refusal must not touch
std::unique_ptr<plat::Surface> gTarget;         // what the accepted frames are drawn into

void SetUpShapes()
{
  ClearFuzzLog();
  if (!plat::IsDisplayOpen()) {
    plat::DisplayOptions options;
    options.pitchPaddingBytes = 6;   // rows wider than width * 2, as a real display may have
    plat::OpenDisplay(800, 600, 16, options);
  }
  InitShapeLib(0, SHAPE_FILE_KEY);
  plat::CreateSurface(TARGET_SIDE, TARGET_SIDE, gTarget);
  std::vector<u16> pixels(4, 0x7777);
  const ShapeFrameSource kept{2, 2, 0, 0, 0, 0, pixels.data(), false};
  std::vector<u8> image;
  WriteShapeImage(&kept, 1, image);
  FreeShapes(&gKept);
  LoadShapesFromMemory(image.data(), image.size(), gKept);
}

void DrawFrames(const ShapeTable& table)
{
  const DrawContext context{4, 4, TARGET_SIDE - 5, TARGET_SIDE - 5, gTarget.get()};
  for (int i = 0; i < table.count && i < FRAMES_DRAWN; ++i) {
    const ShapeItem* item = GetShapeItem(&table, i);
    // Placed by its offsets, as the unit graphics are, so that odd offsets clip both ways.
    const int x = int(item->xOffset % 64), y = int(item->yOffset % 64);
    BltShapeClipped(&context, &table, i, x, y, plat::BLIT_KEY_SRC);
    BltShapeClipped(&context, &table, i, -x, -y, plat::BLIT_KEY_SRC | plat::BLIT_MIRROR_LR);
    BlendShapeClipped(&context, &table, i, x, -y, 60);
  }
}

FuzzResult RunShapes(const u8* data, size_t size)
{
  ClearFuzzLog();
  const std::vector<u8> image(data, data + size);
  // Into the table that holds a frame: a refusal keeps it.
  const ShapeItem* before = gKept.items.get();
  ShapeTable loaded;
  if (LoadShapesFromMemory(image.data(), image.size(), loaded) != 1) {
    CheckFuzzRefusalLogged("LoadShapesFromMemory");
    FuzzCheck(loaded.count == 0 && !loaded.items, "a refused image filled the table");
    FuzzCheck(gKept.count == 1 && gKept.items.get() == before, "a refusal touched another table");
    return FUZZ_REFUSED;
  }
  FuzzCheck(loaded.count >= 1 && loaded.count <= MAX_SHAPE_FRAMES, "frame count out of range");
  for (int i = 0; i < loaded.count; ++i) {
    const ShapeItem* item = GetShapeItem(&loaded, i);
    FuzzCheck(item != nullptr && item->surface != nullptr, "a frame without a surface");
    FuzzCheck(item->width >= 1 && item->width <= MAX_SHAPE_SIDE && item->height >= 1
                  && item->height <= MAX_SHAPE_SIDE, "a frame side out of range");
    FuzzCheck(item->surface->Width() == item->width && item->surface->Height() == item->height,
              "a surface of another size than its frame");
  }
  DrawFrames(loaded);
  FreeShapes(&loaded);
  return FUZZ_LOADED;
}

// The reader test's two frames (raw and coded), and the kit's smallest interface shapes.
void ShapeSeeds(FuzzSeeds* out)
{
  std::vector<u16> raw(12, 0x4321), coded(6, 0x1111);
  coded[1] = SHAPE_FILE_KEY;
  const ShapeFrameSource sources[2] = {{4, 3, 1, -2, 0, 0, raw.data(), false},
                                       {3, 2, 0, 0, 5, 6, coded.data(), true}};
  std::vector<u8> image;
  if (WriteShapeImage(sources, 2, image))
    out->push_back(image);
  for (std::vector<u8>& member : ReadKitArchiveMembers(".s16", 6))
    out->push_back(std::move(member));
}

const FuzzRegistration gShapes{{"shape", SetUpShapes, RunShapes, ShapeSeeds}};

}  // namespace
