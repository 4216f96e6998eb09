// shape.cpp -- the shape library: .s16 loading and the clipped blit, blend and fill primitives.
//
// Owns the library's display format and colour key, set once by InitShapeLib. Frames are
// converted into their own surfaces while copied, so an image is never written to.
#include "shell/shape.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/debug_log.h"
#include "platform/files.h"

// Turns shape images into one surface per frame and draws those surfaces through a clipping
// context. InitShapeLib must run first, because loading converts pixels to the format it records
// and gives each surface its colour key. A load checks the whole image, builds the frames in a
// separate array and hands them to the table only when all have succeeded. Blits and blends share
// PlaceShape for lookup and clipping; the blit then goes to the display layer, while the blend
// mixes pixels by hand under two surface locks.
static u8 gShapeLibReady = 0;
static u8 gShapeLib555 = 0;
static u16 gShapeColorKey = SHAPE_FILE_KEY;

int InitShapeLib(u8 is555, u16 colourKey)
{
  // Without an open display the earlier format and key stay as they were, and loading remains
  // refused if it was never enabled.
  if (!plat::IsDisplayOpen())
    return 0;
  gShapeLib555 = is555 ? 1 : 0;
  // The key is stored as given, and blending compares it with pixels already converted, so it must
  // be in the display's own format. Frames loaded before a later call keep their old format and
  // surface key.
  gShapeColorKey = colourKey;
  gShapeLibReady = 1;
  return 1;
}

u8 IsShapeLib555() { return gShapeLib555; }
u16 GetShapeColorKey() { return gShapeColorKey; }

// ---- decoding ----

bool DecodeShapeRLE(const u8* data, size_t dataSize, s32 width, s32 height, u16* out)
{
  // Each run is a count byte and a pixel, low byte first: 05 1F 00 writes five pixels of 0x001F.
  // Data that ends early is accepted and leaves the remaining pixels 0, which is why the output is
  // cleared first.
  const size_t total = size_t(width) * size_t(height);
  std::fill(out, out + total, u16(0));
  size_t used = 0, filled = 0;
  while (used < dataSize && filled < total) {
    if (dataSize - used < SHAPE_RUN_BYTES)
      return false;   // the last run would read past the frame's data
    const size_t count = data[used];
    const u16 pixel = u16(data[used + 1] | (data[used + 2] << 8));
    used += SHAPE_RUN_BYTES;
    // A run longer than the space left is cut at the end of the frame, so out is never overrun. A
    // count of 0 writes nothing but still uses up its bytes, so the loop moves on.
    const size_t put = std::min(count, total - filled);
    std::fill(out + filled, out + filled + put, pixel);
    filled += put;
  }
  return true;
}

// Built from single bytes because frame data may start at an odd address, where a direct u16 read
// would be misaligned.
static u16 ReadU16At(const u8* p) { return u16(p[0] | (p[1] << 8)); }

static void CopyRowConverted(u16* dest, const u8* source, int width, u8 to555)
{
  if (!to555) {
    std::memcpy(dest, source, size_t(width) * 2);
    return;
  }
  for (int x = 0; x < width; ++x)
    dest[x] = plat::Convert565To555(ReadU16At(source + 2 * x));
}

// Copies width x height pixels (rows of width * 2 bytes) into the surface, converted.
static int FillFrameSurface(plat::Surface* surface, const u8* pixels, int width, int height)
{
  plat::LockedRect locked;
  if (surface->Lock(nullptr, locked) != plat::DISPLAY_OK)
    return 0;
  // Source rows are packed at width * 2 bytes, but surface rows lie pitch bytes apart, so each
  // row's start is worked out separately.
  for (int y = 0; y < height; ++y)
    CopyRowConverted(reinterpret_cast<u16*>(locked.bits + size_t(y) * locked.pitch),
                     pixels + size_t(y) * width * 2, width, gShapeLib555);
  surface->Unlock();
  return 1;
}

// ---- loading ----

static ShapeFileHeader gShapeHeaders[MAX_SHAPE_FRAMES];   // the file being loaded

// Checks the frame count, every header and that every frame's data lies inside the image.
static bool CheckShapeImage(const u8* image, size_t size, u32* countOut)
{
  // Leaves the headers in gShapeHeaders for LoadShapesFromMemory to use after this returns. That
  // array is shared, so two loads must not overlap. countOut is set only on success.
  u32 count = 0;
  if (image == nullptr || size < 4) {
    DebugPrint("ERROR : LoadShapesFromMemory image of %zu bytes \n", size);
    return false;
  }
  std::memcpy(&count, image, 4);
  // The count is bounded before the headers are copied, since gShapeHeaders has room for
  // MAX_SHAPE_FRAMES entries and the image must hold them all.
  if (count == 0 || count > MAX_SHAPE_FRAMES || 4 + size_t(count) * sizeof(ShapeFileHeader) > size) {
    DebugPrint("ERROR : LoadShapesFromMemory %u frames in %zu bytes \n", count, size);
    return false;
  }
  std::memcpy(gShapeHeaders, image + 4, size_t(count) * sizeof(ShapeFileHeader));
  u64 offset = 4 + u64(count) * sizeof(ShapeFileHeader);
  u64 pixels = 0;
  for (u32 i = 0; i < count; ++i) {
    const ShapeFileHeader& h = gShapeHeaders[i];
    const bool sizeOk = h.width > 0 && h.height > 0 && h.width <= MAX_SHAPE_SIDE && h.height <= MAX_SHAPE_SIDE;
    // Raw frames need two bytes per pixel, so 10 x 4 needs at least 80. Compressed frames have no
    // such minimum; their runs are checked while decoding.
    const bool rawOk = h.compressed != 0 || u64(h.dataSize) >= u64(h.width) * u64(h.height) * 2;
    if (!sizeOk || !rawOk || offset + h.dataSize > size) {
      DebugPrint("ERROR : LoadShapesFromMemory frame %u: %d x %d, %u bytes at %llu of %zu \n", i,
                 h.width, h.height, h.dataSize, static_cast<unsigned long long>(offset), size);
      return false;
    }
    offset += h.dataSize;
    pixels += u64(h.width) * u64(h.height);
    // A few bytes of runs can claim a very large frame, so the file size does not limit the memory
    // needed. The running total does, before any surface is made.
    if (pixels > MAX_SHAPE_FILE_PIXELS) {
      DebugPrint("ERROR : LoadShapesFromMemory frames 0-%u hold more than %llu pixels \n", i,
                 static_cast<unsigned long long>(MAX_SHAPE_FILE_PIXELS));
      return false;
    }
  }
  *countOut = count;
  return true;
}

// Makes frame i's surface and fills it from its data.
static bool BuildShapeItem(const ShapeFileHeader& h, const u8* data, ShapeItem& item, u32 i)
{
  std::unique_ptr<plat::Surface> surface;
  if (plat::CreateSurface(h.width, h.height, surface) != plat::DISPLAY_OK) {
    DebugPrint("ERROR : LoadShapesFromMemory no surface for frame %u \n", i);
    return false;
  }
  surface->SetColorKey(gShapeColorKey);
  // Declared outside the branch because pixels may point into it until FillFrameSurface has
  // finished copying.
  std::vector<u16> decoded;
  const u8* pixels = data;
  if (h.compressed != 0) {
    decoded.resize(size_t(h.width) * size_t(h.height));
    if (!DecodeShapeRLE(data, h.dataSize, h.width, h.height, decoded.data())) {
      DebugPrint("ERROR : LoadShapesFromMemory frame %u: a run passes its data \n", i);
      return false;
    }
    pixels = reinterpret_cast<const u8*>(decoded.data());
  }
  if (!FillFrameSurface(surface.get(), pixels, h.width, h.height))
    return false;
  // The item is filled in only after every step that can fail; until then the local pointer owns
  // the surface and frees it on an early return.
  item.width = h.width;
  item.height = h.height;
  item.xOffset = h.xOffset;
  item.yOffset = h.yOffset;
  item.extraX = h.extraX;
  item.extraY = h.extraY;
  item.surface = std::move(surface);
  return true;
}

int LoadShapesFromMemory(const u8* image, size_t size, ShapeTable& table)
{
  u32 count = 0;
  if (!gShapeLibReady) {
    DebugPrint("ERROR : LoadShapesFromMemory before InitShapeLib \n");
    return 0;
  }
  if (!CheckShapeImage(image, size, &count))
    return 0;
  std::unique_ptr<ShapeItem[]> items(new ShapeItem[count]);
  // Frame data follows the last header without gaps, in header order. This repeats the walk
  // CheckShapeImage made, so every offset used here has already been checked against size.
  size_t offset = 4 + size_t(count) * sizeof(ShapeFileHeader);
  for (u32 i = 0; i < count; ++i) {
    if (!BuildShapeItem(gShapeHeaders[i], image + offset, items[i], i))
      return 0;   // the table keeps what it held
    offset += gShapeHeaders[i].dataSize;
  }
  // Replacing the array destroys the table's previous frames, so ShapeItem pointers taken from it
  // earlier are no longer valid.
  table.items = std::move(items);
  table.count = s32(count);
  return 1;
}

int ReadShapeFile(const char* path, ShapeTable& table)
{
  if (path == nullptr)
    return 0;
  plat::MappedFile file;
  if (!plat::MapFile(path, file))
    return 0;
  const int ok = LoadShapesFromMemory(file.data, file.size, table);
  // The mapping can go at once, whether or not the load worked, because the frames hold their own
  // copies of the pixels.
  plat::UnmapFile(file);
  return ok;
}

void FreeShapes(ShapeTable* table)
{
  if (table == nullptr)
    return;
  // Destroys the frames and their surfaces; afterwards GetShapeItem gives null for every index
  // until the table is loaded again.
  table->items.reset();
  table->count = 0;
}

const ShapeItem* GetShapeItem(const ShapeTable* table, int frame)
{
  // The unsigned casts let one comparison reject both ends: frame -1 becomes 4294967295, which is
  // past any count.
  if (table == nullptr || !table->items || static_cast<unsigned>(frame) >= static_cast<unsigned>(table->count))
    return nullptr;
  return &table->items[frame];
}

int GetShapeSize(const ShapeTable* table, int frame, s32* width, s32* height)
{
  const ShapeItem* item = GetShapeItem(table, frame);
  // On failure width and height are left untouched, so callers must test the result before using
  // them.
  if (item == nullptr)
    return 0;
  *width = item->width;
  *height = item->height;
  return 1;
}

// ---- clipping and blitting ----

// One axis of ClipShape: the first visible source position and the visible length.
static bool ClipShapeAxis(int pos, int size, int room, int* first, int* length)
{
  *first = 0;
  *length = size;
  // With room 800, a size of 50 at -20 gives first 20 and length 30; at 780 only 20 positions
  // remain, so the length is 20. A shape wider than the room is cut at both ends.
  int left = room;
  if (pos < 0) {
    if (size + pos < 0)
      return false;
    *first = -pos;
    *length = size + pos;
  } else if (pos > 0) {
    left = room - pos;
  }
  *length = std::min(*length, left);
  return true;
}

int ClipShape(const DrawContext* context, const ShapeTable* table, plat::Rect* source, int frame,
              int x, int y)
{
  s32 w = 0, h = 0;
  if (context == nullptr || !GetShapeSize(table, frame, &w, &h))
    return 0;
  // The context's x1 and y1 are its last column and row, hence the + 1: 0 to 799 is 800 columns.
  // The resulting source rectangle has exclusive right and bottom edges.
  int left = 0, top = 0, width = 0, height = 0;
  if (!ClipShapeAxis(x, w, context->x1 - context->x0 + 1, &left, &width)
      || !ClipShapeAxis(y, h, context->y1 - context->y0 + 1, &top, &height))
    return 0;
  *source = plat::Rect{left, top, left + width, top + height};
  return 1;
}

static const char* BlitFailureText(plat::DisplayResult result)
{
  switch (result) {
    case plat::DISPLAY_ERR_UNSUPPORTED: return "Unsupported\n";
    case plat::DISPLAY_ERR_GENERIC: return "Generic Error\n";
    case plat::DISPLAY_ERR_INVALID_PARAMS: return "InvalidParams\n";
    case plat::DISPLAY_ERR_INVALID_RECT: return "InvalidRect\n";
    case plat::DISPLAY_ERR_SURFACE_BUSY: return "SurfaceBuzy\n";
    case plat::DISPLAY_ERR_SURFACE_LOST: return "SurfaceLost\n";
    // Other results have no text, so the blit still fails but logs nothing.
    default: return nullptr;
  }
}

// The checks, clip and destination shared by the blit and the blend. False: draw nothing.
static bool PlaceShape(const DrawContext* context, const ShapeTable* table, int frame, int x, int y,
                       plat::Rect* source, plat::Rect* dest)
{
  const ShapeItem* item = GetShapeItem(table, frame);
  if (context == nullptr || context->surface == nullptr || item == nullptr || !item->surface)
    return false;
  if (!ClipShape(context, table, source, frame, x, y))
    return false;
  // For a negative x the clip has already skipped the hidden columns in the source, so drawing
  // starts at the context's own edge; adding x again would shift the picture twice. The same holds
  // for y.
  dest->left = std::max(0, x >= 0 ? context->x0 + x : context->x0);
  dest->top = std::max(0, y >= 0 ? context->y0 + y : context->y0);
  dest->right = dest->left + (source->right - source->left);
  dest->bottom = dest->top + (source->bottom - source->top);
  if (dest->bottom > context->y1 + 1) {
    source->bottom -= dest->bottom - (context->y1 + 1);
    dest->bottom = context->y1 + 1;
  }
  return true;
}

int BltShapeClipped(const DrawContext* context, const ShapeTable* table, int frame, int x, int y,
                    u32 blitFlags, plat::Rect* drawn)
{
  plat::Rect source, dest;
  if (!PlaceShape(context, table, frame, x, y, &source, &dest))
    return 0;
  // A 40-pixel frame at x = -10 is clipped to columns 10 to 40. Mirrored, its visible part comes
  // from 0 to 30.
  if (blitFlags & plat::BLIT_MIRROR_LR) {
    // The cut columns belong to the mirrored picture: take them from the other side.
    const s32 w = table->items[frame].width;
    const s32 left = source.left;
    source.left = w - source.right;
    source.right = w - left;
  }
  const plat::DisplayResult result =
      context->surface->Blit(&dest, table->items[frame].surface.get(), &source, blitFlags);
  if (result != plat::DISPLAY_OK) {
    if (const char* text = BlitFailureText(result))
      DebugOutputPrintf("%s", text);
    return 0;
  }
  if (drawn != nullptr)
    *drawn = dest;
  return 1;
}

// ---- blending ----

// Blends one channel at bit shift with the given mask width.
static inline u32 BlendChannel(u32 front, u32 back, int shift, u32 mask, int p, int q)
{
  // p + q is 100, so the result never exceeds the mask and cannot spill into the next channel.
  // Front 31 and back 10 at 25 and 75 give 1525 / 100, rounded down to 15.
  const u32 f = (front >> shift) & mask, b = (back >> shift) & mask;
  return ((f * p + b * q) / 100) << shift;
}

static int BlendShapePixels(plat::Surface* dest, const ShapeItem& item, const plat::Rect& destRect,
                            const plat::Rect& sourceRect, int percent, u8 is555)
{
  const int width = std::min(destRect.right - destRect.left, sourceRect.right - sourceRect.left);
  const int height = std::min(destRect.bottom - destRect.top, sourceRect.bottom - sourceRect.top);
  if (width <= 0 || height <= 0)
    return 0;
  plat::LockedRect to, from;
  if (dest->Lock(nullptr, to) != plat::DISPLAY_OK)
    return 0;
  // The destination is already locked here, so it must be released before giving up.
  if (item.surface->Lock(nullptr, from) != plat::DISPLAY_OK) {
    dest->Unlock();
    return 0;
  }
  // percent is the shape's share: 100 replaces the background, 0 leaves it as it is, and values
  // outside that range are clamped.
  const int p = std::clamp(percent, 0, 100), q = 100 - p;
  const int greenBits = is555 ? 0x1F : 0x3F, redShift = is555 ? 10 : 11;
  for (int row = 0; row < height; ++row) {
    // pitch counts bytes while left counts pixels, so the row is found before the cast and the
    // column is added after it.
    u16* d = reinterpret_cast<u16*>(to.bits + size_t(destRect.top + row) * to.pitch) + destRect.left;
    const u16* s = reinterpret_cast<const u16*>(from.bits + size_t(sourceRect.top + row) * from.pitch)
                   + sourceRect.left;
    for (int col = 0; col < width; ++col) {
      if (s[col] == gShapeColorKey)
        continue;
      // 555 pixels use 15 bits; the destination's top bit is carried over rather than blended.
      const u32 keep = is555 ? (d[col] & 0x8000u) : 0;
      d[col] = u16(keep | BlendChannel(s[col], d[col], 0, 0x1F, p, q) | BlendChannel(s[col], d[col], 5, greenBits, p, q)
                   | BlendChannel(s[col], d[col], redShift, 0x1F, p, q));
    }
  }
  item.surface->Unlock();
  dest->Unlock();
  return 1;
}

static bool IsRectInside(const plat::Rect& r, s32 width, s32 height)
{
  // Right and bottom are exclusive, so 0 to 800 fits a width of 800. Empty or reversed rectangles
  // are refused too.
  return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && r.right <= width
         && r.bottom <= height;
}

static int BlendShapeChecked(plat::Surface* dest, const ShapeTable* table, int frame, const plat::Rect& destRect,
                             const plat::Rect& sourceRect, int percent, u8 is555)
{
  const ShapeItem* item = GetShapeItem(table, frame);
  if (dest == nullptr || item == nullptr || !item->surface)
    return 0;
  // BlendShapePixels indexes memory directly without bounds checks, so a rectangle that sticks out
  // is refused here, not trimmed. Callers must clip first, as BlendShapeClipped does.
  if (!IsRectInside(destRect, dest->Width(), dest->Height())
      || !IsRectInside(sourceRect, item->width, item->height))
    return 0;
  return BlendShapePixels(dest, *item, destRect, sourceRect, percent, is555);
}

int BlendShape565(plat::Surface* dest, const ShapeTable* table, int frame, const plat::Rect& destRect,
                  const plat::Rect& sourceRect, int percent)
{
  // Passing the call on lets callers use this entry point in either display format. BlendShape555
  // never calls back, so the two cannot loop.
  if (gShapeLib555)
    return BlendShape555(dest, table, frame, destRect, sourceRect, percent);
  return BlendShapeChecked(dest, table, frame, destRect, sourceRect, percent, 0);
}

int BlendShape555(plat::Surface* dest, const ShapeTable* table, int frame, const plat::Rect& destRect,
                  const plat::Rect& sourceRect, int percent)
{
  if (!gShapeLib555)
    return 0;
  return BlendShapeChecked(dest, table, frame, destRect, sourceRect, percent, 1);
}

int BlendShapeClipped(const DrawContext* context, const ShapeTable* table, int frame, int x, int y,
                      int percent, plat::Rect* drawn)
{
  plat::Rect source, dest;
  if (!PlaceShape(context, table, frame, x, y, &source, &dest))
    return 0;
  // A context may reach past its surface: cut the destination to the surface as well.
  const s32 overRight = dest.right - context->surface->Width();
  const s32 overBottom = dest.bottom - context->surface->Height();
  // Both rectangles lose the same amount: on an 800-wide surface, 790 to 820 becomes 790 to 800
  // and the source loses 20 columns. A shape wholly past the edge ends up empty or reversed, which
  // the blend refuses.
  if (overRight > 0) {
    dest.right -= overRight;
    source.right -= overRight;
  }
  if (overBottom > 0) {
    dest.bottom -= overBottom;
    source.bottom -= overBottom;
  }
  if (!BlendShape565(context->surface, table, frame, dest, source, percent))
    return 0;
  if (drawn != nullptr)
    *drawn = dest;
  return 1;
}

// ---- fills ----

int FillSurface(plat::Surface* surface, u16 colour)
{
  if (surface == nullptr)
    return 0;
  // The colour is passed on unconverted, so it must already be in the surface's pixel format.
  return surface->Fill(nullptr, colour) == plat::DISPLAY_OK ? 1 : 0;
}

int FillSurfaceRect(const DrawContext* context, u16 colour)
{
  if (context == nullptr || context->surface == nullptr)
    return 0;
  const plat::Rect rect{context->x0, context->y0, context->x1, context->y1};
  return context->surface->Fill(&rect, colour) == plat::DISPLAY_OK ? 1 : 0;
}
