// shape.h -- the shape library: .s16 shape files loaded into colour-keyed frame surfaces,
// and the clipped blit, blend and fill primitives every picture is drawn with.
//
// A .s16 image is a u32 frame count (1-1000), that many 40-byte ShapeFileHeader records,
// then each frame's pixel data: raw 5-6-5 pixels row by row, or 3-byte runs {u8 count,
// u16 pixel}. 0xF81F is transparent. Loading converts every frame once into its own surface
// in the display's format; drawing is then one colour-keyed blit.
//
// Loads run on the main thread. Draw calls may run on any thread that holds gDrawLock; the
// library takes no lock of its own.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/display.h"
#include "platform/types.h"

#pragma pack(push, 1)
struct ShapeFileHeader {
  s32 width = 0;
  s32 height = 0;
  s32 xOffset = 0;     // frame position relative to its anchor (unit graphics, markers)
  s32 yOffset = 0;
  s32 extraX = 0;      // further values: twice a fire frame's anchor, an explosion's size
  s32 extraY = 0;
  s32 reserved1 = 0;
  u32 dataSize = 0;    // bytes of this frame's pixel data
  u32 compressed = 0;  // 0 raw, else run-length coded
  s32 reserved2 = 0;
};
#pragma pack(pop)
static_assert(sizeof(ShapeFileHeader) == 40);
static_assert(offsetof(ShapeFileHeader, extraX) == 16);
static_assert(offsetof(ShapeFileHeader, dataSize) == 28);
static_assert(offsetof(ShapeFileHeader, compressed) == 32);

constexpr int MAX_SHAPE_FRAMES = 1000;   // frames a file may hold
constexpr int MAX_SHAPE_SIDE = 4096;     // widest and highest frame accepted
// Pixels of all frames of one file together: a few bytes of run-length headers must not
// ask for gigabytes of surfaces. The largest real files hold about a million.
constexpr u64 MAX_SHAPE_FILE_PIXELS = u64(MAX_SHAPE_SIDE) * MAX_SHAPE_SIDE;
constexpr u16 SHAPE_FILE_KEY = 0xF81F;   // transparent pixel of the files (5-6-5)
constexpr int SHAPE_RUN_BYTES = 3;

// One frame: its header values and its own surface, keyed with the library's colour key.
struct ShapeItem {
  s32 width = 0, height = 0;
  s32 xOffset = 0, yOffset = 0;
  s32 extraX = 0, extraY = 0;
  std::unique_ptr<plat::Surface> surface;
};

// One loaded file. Owned by whoever keeps it (usually a global); reload only after FreeShapes.
struct ShapeTable {
  s32 count = 0;
  std::unique_ptr<ShapeItem[]> items;   // count frames; null when empty
};

// A drawing target: positions are relative to (x0, y0); drawing is clipped to the inclusive
// rectangle (x0, y0)-(x1, y1). The surface is not owned.
struct DrawContext {
  s32 x0 = 0, y0 = 0;
  s32 x1 = -1, y1 = -1;
  plat::Surface* surface = nullptr;
};
static_assert(offsetof(DrawContext, surface) == 16);

// Start-up: the display format the frames are converted to and the key set on every frame.
// Fails (0) while no display is open.
int InitShapeLib(u8 is555, u16 colourKey);
u8 IsShapeLib555();
u16 GetShapeColorKey();

// Parses a whole .s16 image of size bytes into table. Every header and every frame's data is
// checked against the image first; a bad image logs "ERROR : LoadShapesFromMemory ..." and
// fails with the table unchanged. The image is only read (it may be a read-only mapping).
int LoadShapesFromMemory(const u8* image, size_t size, ShapeTable& table);
// Reads the file at path whole and parses it; fails when it cannot be read or parsed.
int ReadShapeFile(const char* path, ShapeTable& table);
// Releases every frame and empties the table; a null or empty table is ignored.
void FreeShapes(ShapeTable* table);

// The frame, or null for a null table or a frame outside 0..count-1.
const ShapeItem* GetShapeItem(const ShapeTable* table, int frame);
int GetShapeSize(const ShapeTable* table, int frame, s32* width, s32* height);

// The visible part of the frame placed with its top-left at (x, y) in the context, as a
// source rectangle inside the frame (right and bottom exclusive). Fails for an invalid frame
// or a frame wholly left of or above the context; one wholly right or below gives an empty
// rectangle.
int ClipShape(const DrawContext* context, const ShapeTable* table, plat::Rect* source, int frame,
              int x, int y);
// Colour-keyed (BLIT_KEY_SRC) and optionally mirrored (BLIT_MIRROR_LR) blit of the visible
// part of the frame. When drawn is given it receives the destination rectangle written.
// A failed blit logs its reason ("InvalidRect\n", ...) and returns 0.
int BltShapeClipped(const DrawContext* context, const ShapeTable* table, int frame, int x, int y,
                    u32 blitFlags, plat::Rect* drawn = nullptr);
// Blends the visible part of the frame over the destination at percent opacity (clamped to
// 0-100); key pixels leave the destination as it was.
int BlendShapeClipped(const DrawContext* context, const ShapeTable* table, int frame, int x, int y,
                      int percent, plat::Rect* drawn = nullptr);
// The unclipped blends: both rectangles must lie inside their surfaces; the blended size is
// the smaller of the two. BlendShape555 fails unless the library runs 5-5-5.
int BlendShape565(plat::Surface* dest, const ShapeTable* table, int frame, const plat::Rect& destRect,
                  const plat::Rect& sourceRect, int percent);
int BlendShape555(plat::Surface* dest, const ShapeTable* table, int frame, const plat::Rect& destRect,
                  const plat::Rect& sourceRect, int percent);

// Colour fills: the whole surface, or the context's rectangle (x0, y0)-(x1, y1) with x1 and
// y1 exclusive. Both return the fill's real result.
int FillSurface(plat::Surface* surface, u16 colour);
int FillSurfaceRect(const DrawContext* context, u16 colour);

// Decodes a run-length frame into width * height pixels (positions no run reaches stay 0).
// False when the data ends inside a run. Pixels past the frame are dropped.
bool DecodeShapeRLE(const u8* data, size_t dataSize, s32 width, s32 height, u16* out);
