// window.cpp -- the SDL window: 800 x 600 logical, letterboxed full screen or a window.
//
// The game draws into a 16-bit back buffer of the logical size; this file alone knows the
// window's real pixels. Frames go to a streaming texture in the display's pixel format.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/sdl/internal.h"
#include "platform/text.h"
#include "platform/window.h"

namespace plat::sdl {

static SDL_Window* gWindow = nullptr;
static char gWindowError[256] = "";
static SDL_Renderer* gRenderer = nullptr;
static SDL_Texture* gTexture = nullptr;
static PixelFormat gTextureFormat = PixelFormat::Rgb565;
static s32 gTextureWidth = 0;
static s32 gTextureHeight = 0;
static bool gHasFrame = false;
static bool gActive = false;

SDL_Window* GetWindow()
{
  return gWindow;
}

void SetWindowActive(bool active)
{
  if (active == gActive)
    return;
  gActive = active;
  Message message;
  message.type = MSG_ACTIVATE;
  message.key = active ? 1 : 0;
  PostMessage(message);
}

static std::string Utf8Text(const char* cp1252)
{
  std::string utf8(std::strlen(cp1252) * 3 + 1, '\0');
  Utf8FromCp1252(cp1252, utf8.data(), utf8.size());
  utf8.resize(std::strlen(utf8.c_str()));
  return utf8;
}

static void DrawTextureToWindow()
{
  SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, 255);
  SDL_RenderClear(gRenderer);
  SDL_RenderCopy(gRenderer, gTexture, nullptr, nullptr);
  SDL_RenderPresent(gRenderer);
}

void ForgetShownFrame()
{
  gHasFrame = false;
  device::MarkFrontPageChanged();
}

void RepresentLastFrame()
{
  if (gRenderer != nullptr && gTexture != nullptr && gHasFrame)
    DrawTextureToWindow();
}

static bool EnsureTexture(s32 width, s32 height, PixelFormat format)
{
  if (gTexture != nullptr && gTextureFormat == format && gTextureWidth == width
      && gTextureHeight == height)
    return true;
  if (gTexture != nullptr)
    SDL_DestroyTexture(gTexture);
  const Uint32 sdlFormat = format == PixelFormat::Rgb555 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
  gTexture = SDL_CreateTexture(gRenderer, sdlFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
  gTextureFormat = format;
  gTextureWidth = width;
  gTextureHeight = height;
  return gTexture != nullptr;
}

}  // namespace plat::sdl

namespace plat::device {

using namespace plat::sdl;

bool OpenWindow(const char* title, s32 width, s32 height, bool windowed)
{
  // The game asks the player before it quits: closing the window must not end SDL by itself.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  gWindowError[0] = 0;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::snprintf(gWindowError, sizeof gWindowError, "no video: %s", SDL_GetError());
    SDL_Log("%s", gWindowError);
    return false;
  }
  InstallDisplayLossHandler();
  const Uint32 flags = SDL_WINDOW_HIDDEN | (windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Full screen is made at the desktop's size and origin: without a window manager
  // (a bare X server) nobody would resize or move it there.
  int at = SDL_WINDOWPOS_CENTERED;
  int windowWidth = width;
  int windowHeight = height;
  SDL_DisplayMode desktop;
  if (!windowed && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    at = 0;
    windowWidth = desktop.w;
    windowHeight = desktop.h;
  }
  gWindow = SDL_CreateWindow(Utf8Text(title).c_str(), at, at, windowWidth, windowHeight,
                             flags | (windowed ? 0 : SDL_WINDOW_BORDERLESS));
  if (gWindow != nullptr)
    gRenderer = SDL_CreateRenderer(gWindow, -1, SDL_RENDERER_PRESENTVSYNC);
  if (gWindow != nullptr && gRenderer == nullptr)
    gRenderer = SDL_CreateRenderer(gWindow, -1, 0);
  if (gRenderer == nullptr) {
    std::snprintf(gWindowError, sizeof gWindowError, "no window: %s", SDL_GetError());
    SDL_Log("%s", gWindowError);
    CloseWindow();
    return false;
  }
  // Letterboxed: mouse events come back in logical pixels as well.
  SDL_RenderSetLogicalSize(gRenderer, width, height);
  SDL_StartTextInput();
  gActive = false;
  return true;
}

const char* WindowError()
{
  return gWindowError;
}

void ShowWindow()
{
  if (gWindow == nullptr)
    return;
  gActive = true;   // the neutral layer has queued MSG_ACTIVATE(1) already
  SDL_ShowWindow(gWindow);
}

void CloseWindow()
{
  if (gTexture != nullptr)
    SDL_DestroyTexture(gTexture);
  if (gRenderer != nullptr)
    SDL_DestroyRenderer(gRenderer);
  if (gWindow != nullptr)
    SDL_DestroyWindow(gWindow);
  gTexture = nullptr;
  gRenderer = nullptr;
  gWindow = nullptr;
  gHasFrame = false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RaiseWindow()
{
  if (gWindow == nullptr)
    return;
  if (SDL_GetWindowFlags(gWindow) & SDL_WINDOW_MINIMIZED)
    SDL_RestoreWindow(gWindow);
  SDL_RaiseWindow(gWindow);
}

void SetSystemCursorVisible(bool visible)
{
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

int ShowMessageBox(const char* caption, const char* text, int kind)
{
  const std::string title = Utf8Text(caption);
  const std::string message = Utf8Text(text);
  const SDL_MessageBoxButtonData okButton[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, ANSWER_OK, "OK"},
  };
  const SDL_MessageBoxButtonData yesNoButtons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, ANSWER_NO, "No"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, ANSWER_YES, "Yes"},
  };
  const bool yesNo = kind == BOX_YES_NO;
  SDL_MessageBoxData box{};
  box.flags = yesNo ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
  box.window = gWindow;
  box.title = title.c_str();
  box.message = message.c_str();
  box.numbuttons = yesNo ? 2 : 1;
  box.buttons = yesNo ? yesNoButtons : okButton;
  int pressed = -1;
  if (SDL_ShowMessageBox(&box, &pressed) != 0 || pressed < 0)
    return yesNo ? ANSWER_NO : ANSWER_OK;   // closed without an answer
  return pressed;
}

void PresentFrame(const u16* pixels, s32 pitchBytes, s32 width, s32 height, PixelFormat format,
                  const Rect* rects, int rectCount)
{
  // Only the thread that made the renderer may use it.
  if (!IsMainThread() || gRenderer == nullptr || pixels == nullptr || width <= 0 || height <= 0)
    return;
  const SDL_Texture* before = gTexture;
  if (!EnsureTexture(width, height, format))
    return;
  // Only what changed goes up; a new texture, or none shown yet, takes the whole frame.
  if (rectCount <= 0 || rects == nullptr || gTexture != before || !gHasFrame) {
    SDL_UpdateTexture(gTexture, nullptr, pixels, pitchBytes);
  } else {
    const u8* base = reinterpret_cast<const u8*>(pixels);
    for (int i = 0; i < rectCount; ++i) {
      const Rect& r = rects[i];
      const SDL_Rect area{r.left, r.top, r.right - r.left, r.bottom - r.top};
      if (area.w > 0 && area.h > 0)
        SDL_UpdateTexture(gTexture, &area, base + static_cast<size_t>(r.top) * pitchBytes + static_cast<size_t>(r.left) * 2,
                          pitchBytes);
    }
  }
  gHasFrame = true;
  DrawTextureToWindow();
}

const DisplayOptions* DisplayOptionsOverride()
{
  return nullptr;
}

}  // namespace plat::device
