// display.h -- 16-bit memory surfaces, blits, and the flipping primary surface.
//
// Every surface is CPU memory in the display's pixel format (5-6-5, or 5-5-5 when a test
// forces it). Rectangles have exclusive right and bottom edges. A rectangle that does not
// lie wholly inside its surface makes the call fail with DISPLAY_ERR_INVALID_RECT and change
// nothing: callers clip first. Surface calls may run on any thread; the layer takes no lock
// of its own (the shell serialises drawing). Only the main thread presents to the window.
#pragma once

#include <memory>

#include "platform/types.h"

namespace plat {

enum class PixelFormat : u8 { Rgb565, Rgb555 };

// Results of display calls. Their names are logged by the shell's error reporter.
enum DisplayResult : int {
  DISPLAY_OK = 0,
  DISPLAY_ERR_GENERIC,
  DISPLAY_ERR_UNSUPPORTED,
  DISPLAY_ERR_OUT_OF_MEMORY,
  DISPLAY_ERR_INVALID_PARAMS,
  DISPLAY_ERR_INVALID_RECT,
  DISPLAY_ERR_SURFACE_LOST,
  DISPLAY_ERR_STILL_DRAWING,
  DISPLAY_ERR_SURFACE_BUSY,
  DISPLAY_ERR_NOT_LOCKED,
  DISPLAY_ERR_NO_COLOR_KEY,
  DISPLAY_ERR_NOT_FLIPPABLE,
  DISPLAY_ERR_NO_DISPLAY,
  DISPLAY_RESULT_COUNT
};
// "DISPLAY_ERR_SURFACE_LOST" and so on; nullptr for a value that is no display result.
const char* DisplayResultName(int result);

struct Rect {
  s32 left = 0, top = 0, right = 0, bottom = 0;   // right and bottom exclusive
};

u16 PackRgb(PixelFormat format, u8 r, u8 g, u8 b);   // 8-bit channels to one pixel
void UnpackRgb(PixelFormat format, u16 pixel, u8* r, u8* g, u8* b);   // low bits zero
u16 ColorKeyFor(PixelFormat format);                // 0xF81F on 5-6-5, 0x7C1F on 5-5-5
u16 Convert565To555(u16 pixel);

// Blit flags.
enum : u32 {
  BLIT_KEY_SRC = 0x1,       // skip source pixels exactly equal to the source's colour key
  BLIT_MIRROR_LR = 0x2,     // reverse the source rectangle left to right
  BLIT_MIRROR_UD = 0x4,     // reverse it top to bottom
  BLIT_NO_WAIT = 0x8,       // report DISPLAY_ERR_STILL_DRAWING instead of waiting (never busy here)
};

struct LockedRect {
  u8* bits = nullptr;   // first pixel of the locked area
  s32 pitch = 0;        // bytes from one row to the next; may exceed width * 2
};

class Surface final {
 public:
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  ~Surface();

  s32 Width() const;
  s32 Height() const;
  PixelFormat Format() const;

  DisplayResult SetColorKey(u16 key);
  DisplayResult ClearColorKey();
  bool HasColorKey() const;
  u16 ColorKey() const;

  // Whole surface when area is null. A second lock, or a blit to or from a locked
  // surface, fails with DISPLAY_ERR_SURFACE_BUSY.
  DisplayResult Lock(const Rect* area, LockedRect& out);
  DisplayResult Unlock();

  // Copies srcRect of src (whole source when null) to dstRect of this surface (whole surface
  // when null). Rectangles of different sizes stretch by nearest neighbour. The same surface
  // as source and destination behaves as if copied through a temporary.
  DisplayResult Blit(const Rect* dstRect, Surface* src, const Rect* srcRect, u32 flags);
  // Blit to (x, y) at the source rectangle's size.
  DisplayResult BlitAt(s32 x, s32 y, Surface* src, const Rect* srcRect, u32 flags);
  // Fills the rectangle (whole surface when null) with one pixel value.
  DisplayResult Fill(const Rect* rect, u16 pixel);

  // Primary only: exchanges the pixels of the primary and its back buffer (both keep their
  // identity, so the back buffer then holds the page shown before) and presents the new front.
  DisplayResult Flip();
  Surface* BackBuffer() const;   // primary only; else nullptr

  bool IsLost() const;
  DisplayResult Restore();

  struct Impl;
  Impl* impl() const { return impl_.get(); }
  explicit Surface(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> impl_;
};

// The display: one per process, opened by start-up.
struct DisplayOptions {
  bool force555 = false;        // report and use 5-5-5 (tests of the 5-5-5 paths)
  s32 pitchPaddingBytes = 0;    // tests: rows longer than width * 2
  s32 maxSurfaceSide = 4096;    // CreateSurface refuses larger sides
};
// Opens the display at width x height x bpp (800 x 600 x 16 only; else DISPLAY_ERR_UNSUPPORTED).
// The backend may replace the options (device::DisplayOptionsOverride: the headless harness).
DisplayResult OpenDisplay(s32 width, s32 height, s32 bpp, const DisplayOptions& options = {});
void CloseDisplay();   // every surface must be released first
bool IsDisplayOpen();
PixelFormat GetDisplayFormat();
u16 GetDisplayGreenMask();   // 0x07E0 on 5-6-5, 0x03E0 on 5-5-5

DisplayResult CreatePrimarySurface(std::unique_ptr<Surface>& primary);   // with one back buffer
Surface* GetPrimarySurface();   // the primary created and not yet released, or nullptr
// Zero-filled. DISPLAY_ERR_NO_DISPLAY before OpenDisplay; DISPLAY_ERR_INVALID_PARAMS for a
// side <= 0 or above maxSurfaceSide.
DisplayResult CreateSurface(s32 width, s32 height, std::unique_ptr<Surface>& out);

// Main thread: presents the front page when it changed since the last present (writes into
// the primary outside Flip, or a Flip done on another thread). Cheap when nothing changed;
// does nothing on other threads. It reads the front page under the present guard.
void PresentIfDirty();
u64 GetPresentCount();
// The lock of whoever draws (the shell's draw lock), taken around reading the front page to
// present it, so that a helper thread's frame is never shown half drawn. enter true takes
// it, false gives it back; nullptr: none.
using PresentGuard = void (*)(bool enter);
void SetPresentGuard(PresentGuard guard);

// Tests: make the next operations of a kind fail (times calls; only that surface, as
// destination or source, when given; Blit covers Fill), or lose every surface until each is
// restored (restoring the primary restores its back buffer).
enum class DisplayOp : u8 { Create, Lock, Blit, Flip, Restore };
void InjectDisplayFault(DisplayOp op, DisplayResult result, int times = 1, const Surface* only = nullptr);
void LoseAllSurfaces();
void ClearDisplayFaults();

}  // namespace plat
