// display.cpp -- 16-bit memory surfaces, the software blitter, and the flipping primary.
//
// Every surface, both pages of the primary included, is plain CPU memory; only showing the
// front page differs per backend (device::PresentFrame). Rectangles are checked, never
// clipped: a rectangle outside its surface fails and changes nothing. The layer takes no
// lock around drawing: the shell serialises it. What the presenting main thread shares with
// the drawing threads (the parts of the front page written since the last present, the
// present count) sits under a lock of its own or in atomics.
#include "platform/display.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "platform/device.h"
#include "platform/window.h"

namespace plat {

struct Surface::Impl {
  s32 width = 0;
  s32 height = 0;
  s32 pitch = 0;             // bytes; even, >= width * 2
  PixelFormat format = PixelFormat::Rgb565;
  std::vector<u16> pixels;   // pitch / 2 * height
  bool hasKey = false;
  u16 key = 0;
  bool locked = false;
  u32 restoredEpoch = 0;     // lost while below gLossEpoch
  bool isPrimary = false;
  std::unique_ptr<Surface> backBuffer;   // primary only

  u8* Row(s32 y) { return reinterpret_cast<u8*>(pixels.data()) + static_cast<size_t>(y) * pitch; }
};

namespace {

struct DisplayFault {
  DisplayOp op;
  DisplayResult result;
  int times;
  const Surface* only;
};
constexpr int MAX_DISPLAY_FAULTS = 16;

bool gDisplayOpen = false;
s32 gDisplayWidth = 0;
s32 gDisplayHeight = 0;
PixelFormat gDisplayFormat = PixelFormat::Rgb565;
DisplayOptions gDisplayOptions;
Surface* gPrimary = nullptr;
u32 gLossEpoch = 0;
DisplayFault gFaults[MAX_DISPLAY_FAULTS];
int gFaultCount = 0;
// The parts of the front page written since it was last presented: a few rectangles, or
// all of it once they would be more. Writes outside a main-thread flip set them; the main
// thread presents them and only them.
constexpr int MAX_FRONT_RECTS = 24;
struct FrontChanges {
  Rect rects[MAX_FRONT_RECTS];
  int count = 0;
  bool all = false;
};
std::mutex gFrontLock;
FrontChanges gFrontChanges;
std::atomic<bool> gFrontDirty{false};   // gFrontChanges holds something; read without the lock
std::atomic<u64> gPresentCount{0};
std::atomic<PresentGuard> gPresentGuard{nullptr};

bool IsImplLost(const Surface::Impl* impl) { return impl->restoredEpoch < gLossEpoch; }

// The injected result for this operation on this surface, or DISPLAY_OK.
DisplayResult TakeDisplayFault(DisplayOp op, const Surface* a, const Surface* b = nullptr)
{
  for (int i = 0; i < gFaultCount; ++i) {
    DisplayFault& fault = gFaults[i];
    if (fault.op != op || fault.times <= 0)
      continue;
    if (fault.only != nullptr && fault.only != a && fault.only != b)
      continue;
    --fault.times;
    return fault.result;
  }
  return DISPLAY_OK;
}

// Null means the whole surface; else 0 <= left < right <= width, the same vertically.
bool ResolveSurfaceRect(const Surface::Impl* impl, const Rect* rect, Rect* out)
{
  if (rect == nullptr) {
    *out = Rect{0, 0, impl->width, impl->height};
    return true;
  }
  if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom
      || rect->right > impl->width || rect->bottom > impl->height)
    return false;
  *out = *rect;
  return true;
}

// Adds the rectangle (the whole page when null) to what the next present shows.
void MarkFrontChanged(const Rect* rect)
{
  {
    std::lock_guard<std::mutex> hold(gFrontLock);
    FrontChanges& changes = gFrontChanges;
    if (rect == nullptr || changes.count == MAX_FRONT_RECTS)
      changes.all = true;
    else if (!changes.all)
      changes.rects[changes.count++] = *rect;
    gFrontDirty.store(true);
  }
  // A helper thread's frame waits for the main thread: wake it.
  if (!IsMainThread())
    WakeMessageWait();
}

void PresentFrontPage(Surface::Impl* primary)
{
  FrontChanges changes;
  {
    std::lock_guard<std::mutex> hold(gFrontLock);
    changes = gFrontChanges;
    gFrontChanges = FrontChanges{};
    gFrontDirty.store(false);
  }
  device::PresentFrame(primary->pixels.data(), primary->pitch, primary->width, primary->height,
                       primary->format, changes.all ? nullptr : changes.rects, changes.all ? 0 : changes.count);
  gPresentCount.fetch_add(1);
}

void MarkWritten(const Surface* surface, const Rect* rect)
{
  if (surface == gPrimary)
    MarkFrontChanged(rect);
}

// Rows are copied eight pixels at a time; transparent pixels are skipped by a select, so
// that the cost does not depend on where they lie.
using PixelBlock = u16 __attribute__((vector_size(16)));
using PixelPairBlock = u32 __attribute__((vector_size(16)));
constexpr s32 BLOCK_PIXELS = 8;

// The block's eight pixels in reverse order: pairs reversed, then each pair swapped
// (two steps that every x86-64 has).
PixelBlock ReverseBlock(PixelBlock block)
{
  PixelPairBlock pairs;
  std::memcpy(&pairs, &block, sizeof pairs);
  pairs = __builtin_shufflevector(pairs, pairs, 3, 2, 1, 0);
  pairs = (pairs << 16) | (pairs >> 16);
  std::memcpy(&block, &pairs, sizeof block);
  return block;
}

void StoreBlockKeyed(u16* dst, PixelBlock in, PixelBlock keys)
{
  PixelBlock out;
  std::memcpy(&out, dst, sizeof out);
  const PixelBlock clear = in == keys;   // all ones where transparent
  out = (out & clear) | (in & ~clear);
  std::memcpy(dst, &out, sizeof out);
}

void CopyRowKeyed(u16* dst, const u16* src, s32 count, u16 key)
{
  const PixelBlock keys = PixelBlock{} + key;
  s32 x = 0;
  for (; x + BLOCK_PIXELS <= count; x += BLOCK_PIXELS) {
    PixelBlock in;
    std::memcpy(&in, src + x, sizeof in);
    StoreBlockKeyed(dst + x, in, keys);
  }
  for (; x < count; ++x)
    if (src[x] != key)
      dst[x] = src[x];
}

// One row read right to left.
void CopyRowMirrored(u16* dst, const u16* src, s32 count, bool keyed, u16 key)
{
  const PixelBlock keys = PixelBlock{} + key;
  const u16* last = src + count - 1;
  s32 x = 0;
  for (; x + BLOCK_PIXELS <= count; x += BLOCK_PIXELS) {
    PixelBlock in;
    std::memcpy(&in, last - x - (BLOCK_PIXELS - 1), sizeof in);
    in = ReverseBlock(in);
    if (keyed)
      StoreBlockKeyed(dst + x, in, keys);
    else
      std::memcpy(dst + x, &in, sizeof in);
  }
  for (; x < count; ++x) {
    const u16 p = last[-x];
    if (!keyed || p != key)
      dst[x] = p;
  }
}

struct BlitSource {
  const u8* base;   // first row of the source rectangle's surface
  s32 pitch;
  Rect rect;
};

// Same size: row by row, mirrored or not. A whole-surface plain copy between surfaces of
// one layout is a single memcpy.
void BlitRowsSameSize(Surface::Impl* dst, const Rect& d, const BlitSource& src, u32 flags, u16 key)
{
  const s32 w = d.right - d.left, h = d.bottom - d.top;
  const bool keyed = (flags & BLIT_KEY_SRC) != 0, mirrorLr = (flags & BLIT_MIRROR_LR) != 0;
  if (!keyed && !mirrorLr && !(flags & BLIT_MIRROR_UD) && d.left == 0 && src.rect.left == 0
      && w * 2 == dst->pitch && src.pitch == dst->pitch) {
    std::memcpy(dst->Row(d.top), src.base + static_cast<size_t>(src.rect.top) * src.pitch,
                static_cast<size_t>(dst->pitch) * h);
    return;
  }
  for (s32 y = 0; y < h; ++y) {
    const s32 row = (flags & BLIT_MIRROR_UD) ? src.rect.bottom - 1 - y : src.rect.top + y;
    const u16* in = reinterpret_cast<const u16*>(src.base + static_cast<size_t>(row) * src.pitch) + src.rect.left;
    u16* out = reinterpret_cast<u16*>(dst->Row(d.top + y)) + d.left;
    if (mirrorLr)
      CopyRowMirrored(out, in, w, keyed, key);
    else if (keyed)
      CopyRowKeyed(out, in, w, key);
    else
      std::memcpy(out, in, static_cast<size_t>(w) * 2);
  }
}

// Stretched copies (nearest neighbour), mirrored or not.
void BlitRowsMapped(Surface::Impl* dst, const Rect& d, const BlitSource& src, u32 flags, u16 key)
{
  const s32 dw = d.right - d.left, dh = d.bottom - d.top;
  const s32 sw = src.rect.right - src.rect.left, sh = src.rect.bottom - src.rect.top;
  std::vector<s32> columns(static_cast<size_t>(dw));
  for (s32 x = 0; x < dw; ++x) {
    const s32 sx = static_cast<s32>(static_cast<s64>(x) * sw / dw);
    columns[x] = src.rect.left + ((flags & BLIT_MIRROR_LR) ? sw - 1 - sx : sx);
  }
  const bool keyed = (flags & BLIT_KEY_SRC) != 0;
  for (s32 y = 0; y < dh; ++y) {
    const s32 sy = static_cast<s32>(static_cast<s64>(y) * sh / dh);
    const s32 row = src.rect.top + ((flags & BLIT_MIRROR_UD) ? sh - 1 - sy : sy);
    const u16* in = reinterpret_cast<const u16*>(src.base + static_cast<size_t>(row) * src.pitch);
    u16* out = reinterpret_cast<u16*>(dst->Row(d.top + y)) + d.left;
    for (s32 x = 0; x < dw; ++x) {
      const u16 p = in[columns[x]];
      if (!keyed || p != key)
        out[x] = p;
    }
  }
}

}  // namespace

// ---- Pixel formats ----

u16 PackRgb(PixelFormat format, u8 r, u8 g, u8 b)
{
  if (format == PixelFormat::Rgb555)
    return static_cast<u16>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
  return static_cast<u16>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

void UnpackRgb(PixelFormat format, u16 pixel, u8* r, u8* g, u8* b)
{
  if (format == PixelFormat::Rgb555) {
    *r = static_cast<u8>(((pixel >> 10) & 0x1F) << 3);
    *g = static_cast<u8>(((pixel >> 5) & 0x1F) << 3);
  } else {
    *r = static_cast<u8>((pixel >> 11) << 3);
    *g = static_cast<u8>(((pixel >> 5) & 0x3F) << 2);
  }
  *b = static_cast<u8>((pixel & 0x1F) << 3);
}

u16 ColorKeyFor(PixelFormat format) { return format == PixelFormat::Rgb555 ? 0x7C1F : 0xF81F; }

// Red and green move down one bit, green losing its lowest; so 0xF81F becomes 0x7C1F.
u16 Convert565To555(u16 pixel) { return static_cast<u16>(((pixel >> 1) & 0x7FE0) | (pixel & 0x1F)); }

// ---- Surfaces ----

Surface::Surface(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Surface::~Surface()
{
  if (gPrimary == this)
    gPrimary = nullptr;
}

s32 Surface::Width() const { return impl_->width; }
s32 Surface::Height() const { return impl_->height; }
PixelFormat Surface::Format() const { return impl_->format; }

DisplayResult Surface::SetColorKey(u16 key)
{
  if (IsImplLost(impl_.get()))
    return DISPLAY_ERR_SURFACE_LOST;
  impl_->hasKey = true;
  impl_->key = key;
  return DISPLAY_OK;
}

DisplayResult Surface::ClearColorKey()
{
  if (IsImplLost(impl_.get()))
    return DISPLAY_ERR_SURFACE_LOST;
  impl_->hasKey = false;
  return DISPLAY_OK;
}

bool Surface::HasColorKey() const { return impl_->hasKey; }
u16 Surface::ColorKey() const { return impl_->key; }

DisplayResult Surface::Lock(const Rect* area, LockedRect& out)
{
  if (IsImplLost(impl_.get()))
    return DISPLAY_ERR_SURFACE_LOST;
  const DisplayResult fault = TakeDisplayFault(DisplayOp::Lock, this);
  if (fault != DISPLAY_OK)
    return fault;
  Rect r;
  if (!ResolveSurfaceRect(impl_.get(), area, &r))
    return DISPLAY_ERR_INVALID_RECT;
  if (impl_->locked)
    return DISPLAY_ERR_SURFACE_BUSY;
  impl_->locked = true;
  out.bits = impl_->Row(r.top) + static_cast<size_t>(r.left) * 2;
  out.pitch = impl_->pitch;
  return DISPLAY_OK;
}

// Allowed on a lost surface, so that a lock held across a loss can still be given back.
DisplayResult Surface::Unlock()
{
  if (!impl_->locked)
    return DISPLAY_ERR_NOT_LOCKED;
  impl_->locked = false;
  MarkWritten(this, nullptr);
  return DISPLAY_OK;
}

DisplayResult Surface::Blit(const Rect* dstRect, Surface* src, const Rect* srcRect, u32 flags)
{
  if (src == nullptr)
    return DISPLAY_ERR_INVALID_PARAMS;
  if (IsImplLost(impl_.get()) || IsImplLost(src->impl_.get()))
    return DISPLAY_ERR_SURFACE_LOST;
  const DisplayResult fault = TakeDisplayFault(DisplayOp::Blit, this, src);
  if (fault != DISPLAY_OK)
    return fault;
  Rect d, s;
  if (!ResolveSurfaceRect(impl_.get(), dstRect, &d) || !ResolveSurfaceRect(src->impl_.get(), srcRect, &s))
    return DISPLAY_ERR_INVALID_RECT;
  if (impl_->locked || src->impl_->locked)
    return DISPLAY_ERR_SURFACE_BUSY;
  if (impl_->format != src->impl_->format)
    return DISPLAY_ERR_INVALID_PARAMS;   // the blitter never converts
  const bool keyed = (flags & BLIT_KEY_SRC) != 0;
  if (keyed && !src->impl_->hasKey)
    return DISPLAY_ERR_NO_COLOR_KEY;

  BlitSource source{src->impl_->Row(0), src->impl_->pitch, s};
  std::vector<u16> copy;
  if (src == this) {
    // Overlapping source and destination: read from a copy of the source rectangle.
    const s32 w = s.right - s.left, h = s.bottom - s.top;
    copy.resize(static_cast<size_t>(w) * h);
    for (s32 y = 0; y < h; ++y)
      std::memcpy(&copy[static_cast<size_t>(y) * w],
                  reinterpret_cast<const u16*>(impl_->Row(s.top + y)) + s.left, static_cast<size_t>(w) * 2);
    source = BlitSource{reinterpret_cast<const u8*>(copy.data()), w * 2, Rect{0, 0, w, h}};
  }
  const bool sameSize = d.right - d.left == s.right - s.left && d.bottom - d.top == s.bottom - s.top;
  if (sameSize)
    BlitRowsSameSize(impl_.get(), d, source, flags, src->impl_->key);
  else
    BlitRowsMapped(impl_.get(), d, source, flags, src->impl_->key);
  MarkWritten(this, &d);
  return DISPLAY_OK;
}

DisplayResult Surface::BlitAt(s32 x, s32 y, Surface* src, const Rect* srcRect, u32 flags)
{
  if (src == nullptr)
    return DISPLAY_ERR_INVALID_PARAMS;
  Rect s;
  if (!ResolveSurfaceRect(src->impl_.get(), srcRect, &s))
    return DISPLAY_ERR_INVALID_RECT;
  // Computed wide: a far-off position must fail as a bad rectangle, not wrap around.
  const s64 right = static_cast<s64>(x) + (s.right - s.left);
  const s64 bottom = static_cast<s64>(y) + (s.bottom - s.top);
  if (right > impl_->width || bottom > impl_->height)
    return DISPLAY_ERR_INVALID_RECT;
  const Rect d{x, y, static_cast<s32>(right), static_cast<s32>(bottom)};
  return Blit(&d, src, &s, flags);
}

DisplayResult Surface::Fill(const Rect* rect, u16 pixel)
{
  if (IsImplLost(impl_.get()))
    return DISPLAY_ERR_SURFACE_LOST;
  const DisplayResult fault = TakeDisplayFault(DisplayOp::Blit, this);
  if (fault != DISPLAY_OK)
    return fault;
  Rect r;
  if (!ResolveSurfaceRect(impl_.get(), rect, &r))
    return DISPLAY_ERR_INVALID_RECT;
  if (impl_->locked)
    return DISPLAY_ERR_SURFACE_BUSY;
  for (s32 y = r.top; y < r.bottom; ++y)
    std::fill_n(reinterpret_cast<u16*>(impl_->Row(y)) + r.left, r.right - r.left, pixel);
  MarkWritten(this, &r);
  return DISPLAY_OK;
}

DisplayResult Surface::Flip()
{
  if (!impl_->isPrimary)
    return DISPLAY_ERR_NOT_FLIPPABLE;
  Impl* back = impl_->backBuffer->impl_.get();
  if (IsImplLost(impl_.get()) || IsImplLost(back))
    return DISPLAY_ERR_SURFACE_LOST;
  const DisplayResult fault = TakeDisplayFault(DisplayOp::Flip, this);
  if (fault != DISPLAY_OK)
    return fault;
  if (impl_->locked || back->locked)
    return DISPLAY_ERR_SURFACE_BUSY;
  // Storage moves, identities stay: the back buffer now holds the page shown before.
  impl_->pixels.swap(back->pixels);
  MarkFrontChanged(nullptr);
  if (IsMainThread())
    PresentFrontPage(impl_.get());
  return DISPLAY_OK;
}

Surface* Surface::BackBuffer() const { return impl_->isPrimary ? impl_->backBuffer.get() : nullptr; }

bool Surface::IsLost() const { return IsImplLost(impl_.get()); }

// The memory survives a loss, so nothing needs redrawing here; the shell redraws anyway.
DisplayResult Surface::Restore()
{
  const DisplayResult fault = TakeDisplayFault(DisplayOp::Restore, this);
  if (fault != DISPLAY_OK)
    return fault;
  impl_->restoredEpoch = gLossEpoch;
  if (impl_->isPrimary)
    impl_->backBuffer->impl_->restoredEpoch = gLossEpoch;
  return DISPLAY_OK;
}

// ---- The display ----

namespace {

DisplayResult MakeSurface(s32 width, s32 height, std::unique_ptr<Surface>& out)
{
  if (width <= 0 || height <= 0 || width > gDisplayOptions.maxSurfaceSide
      || height > gDisplayOptions.maxSurfaceSide)
    return DISPLAY_ERR_INVALID_PARAMS;
  auto impl = std::make_unique<Surface::Impl>();
  impl->width = width;
  impl->height = height;
  impl->format = gDisplayFormat;
  const s32 padding = std::max(0, gDisplayOptions.pitchPaddingBytes);
  impl->pitch = width * 2 + (padding + 1) / 2 * 2;   // kept even: rows hold whole pixels
  impl->restoredEpoch = gLossEpoch;
  try {
    impl->pixels.assign(static_cast<size_t>(impl->pitch / 2) * height, 0);
  } catch (const std::bad_alloc&) {
    return DISPLAY_ERR_OUT_OF_MEMORY;
  }
  out = std::make_unique<Surface>(std::move(impl));
  return DISPLAY_OK;
}

}  // namespace

DisplayResult OpenDisplay(s32 width, s32 height, s32 bpp, const DisplayOptions& options)
{
  if (width != 800 || height != 600 || bpp != 16)
    return DISPLAY_ERR_UNSUPPORTED;
  const DisplayOptions* override = device::DisplayOptionsOverride();
  gDisplayOptions = override != nullptr ? *override : options;
  gDisplayWidth = width;
  gDisplayHeight = height;
  gDisplayFormat = gDisplayOptions.force555 ? PixelFormat::Rgb555 : PixelFormat::Rgb565;
  gDisplayOpen = true;
  return DISPLAY_OK;
}

void CloseDisplay()
{
  gDisplayOpen = false;
  gFaultCount = 0;
  std::lock_guard<std::mutex> hold(gFrontLock);
  gFrontChanges = FrontChanges{};
  gFrontDirty.store(false);
}

bool IsDisplayOpen() { return gDisplayOpen; }
PixelFormat GetDisplayFormat() { return gDisplayFormat; }
u16 GetDisplayGreenMask() { return gDisplayFormat == PixelFormat::Rgb555 ? 0x03E0 : 0x07E0; }

DisplayResult CreatePrimarySurface(std::unique_ptr<Surface>& primary)
{
  if (!gDisplayOpen)
    return DISPLAY_ERR_NO_DISPLAY;
  const DisplayResult fault = TakeDisplayFault(DisplayOp::Create, nullptr);
  if (fault != DISPLAY_OK)
    return fault;
  if (gPrimary != nullptr)
    return DISPLAY_ERR_GENERIC;   // one flipping chain per display
  std::unique_ptr<Surface> front, back;
  DisplayResult result = MakeSurface(gDisplayWidth, gDisplayHeight, front);
  if (result == DISPLAY_OK)
    result = MakeSurface(gDisplayWidth, gDisplayHeight, back);
  if (result != DISPLAY_OK)
    return result;
  front->impl()->isPrimary = true;
  front->impl()->backBuffer = std::move(back);
  gPrimary = front.get();
  {
    std::lock_guard<std::mutex> hold(gFrontLock);
    gFrontChanges = FrontChanges{};
    gFrontDirty.store(false);
  }
  primary = std::move(front);
  return DISPLAY_OK;
}

DisplayResult CreateSurface(s32 width, s32 height, std::unique_ptr<Surface>& out)
{
  if (!gDisplayOpen)
    return DISPLAY_ERR_NO_DISPLAY;
  const DisplayResult fault = TakeDisplayFault(DisplayOp::Create, nullptr);
  if (fault != DISPLAY_OK)
    return fault;
  return MakeSurface(width, height, out);
}

Surface* GetPrimarySurface() { return gPrimary; }

void PresentIfDirty()
{
  if (gPrimary == nullptr || !IsMainThread() || !gFrontDirty.load())
    return;
  const PresentGuard guard = gPresentGuard.load();
  if (guard != nullptr)
    guard(true);
  if (gPrimary != nullptr)
    PresentFrontPage(gPrimary->impl());
  if (guard != nullptr)
    guard(false);
}

void SetPresentGuard(PresentGuard guard) { gPresentGuard = guard; }

void device::MarkFrontPageChanged()
{
  if (gPrimary != nullptr)
    MarkFrontChanged(nullptr);
}

u64 GetPresentCount() { return gPresentCount.load(); }

// ---- Faults, for tests ----

void InjectDisplayFault(DisplayOp op, DisplayResult result, int times, const Surface* only)
{
  if (gFaultCount >= MAX_DISPLAY_FAULTS || times <= 0)
    return;
  gFaults[gFaultCount++] = DisplayFault{op, result, times, only};
}

void LoseAllSurfaces() { ++gLossEpoch; }

void ClearDisplayFaults() { gFaultCount = 0; }

}  // namespace plat
