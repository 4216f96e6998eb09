// event_pump.cpp -- SDL events into the message queue.
//
// Keys: letters by the layout's key code, the digit row by position (so that every layout
// gives '0'-'9' without Shift), the keypad's plus and minus apart from the main ones. The
// text a key types (UTF-8, converted to CP1252) rides on its key-down, so that a key an
// accelerator takes never types. Mouse positions are logical pixels, clamped to the screen.
// Only minimising or hiding the window makes the game inactive, never a mere focus change.
#include <algorithm>
#include <atomic>
#include <climits>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/sdl/internal.h"
#include "platform/text.h"
#include "platform/window.h"

namespace plat::sdl {

constexpr s32 SCREEN_MAX_X = 799;
constexpr s32 SCREEN_MAX_Y = 599;
constexpr int EMPTY_PEEKS_BEFORE_NAP = 16;
// A wait still looks for a second start's request to come forward this often.
constexpr u32 INSTANCE_POLL_MS = 500;
constexpr u32 NO_WINDOW_WAIT_MS = 10;

static s32 gMouseX = 0;
static s32 gMouseY = 0;
static Message gPendingKeyDown;   // held back until its text, if any, has arrived
static bool gHasPendingKeyDown = false;
static int gEmptyPeeks = 0;
// The main thread is inside WaitForEvents, or about to be: a wake must post an event.
static std::atomic<bool> gWaiting{false};
static std::atomic<bool> gWakeSent{false};
static std::atomic<Uint32> gWakeEventType{0};   // registered on first use; (Uint32)-1 when none is left

static s32 ClampCoordinate(s32 value, s32 max)
{
  return value < 0 ? 0 : value > max ? max : value;
}

static u8 ModifiersFromSdl(Uint16 mod)
{
  u8 mods = 0;
  if (mod & KMOD_SHIFT)
    mods |= MOD_SHIFT;
  if (mod & KMOD_CTRL)
    mods |= MOD_CTRL;
  if (mod & KMOD_ALT)
    mods |= MOD_ALT;
  return mods;
}

static u32 KeyCodeFromSdl(const SDL_Keysym& sym)
{
  if (sym.scancode >= SDL_SCANCODE_1 && sym.scancode <= SDL_SCANCODE_9)
    return '1' + (sym.scancode - SDL_SCANCODE_1);
  if (sym.scancode == SDL_SCANCODE_0)
    return '0';
  if (sym.sym >= SDLK_a && sym.sym <= SDLK_z)
    return 'A' + (sym.sym - SDLK_a);
  if (sym.sym >= SDLK_F1 && sym.sym <= SDLK_F12)
    return KEY_F1 + (sym.sym - SDLK_F1);
  switch (sym.sym) {
    case SDLK_BACKSPACE: return KEY_BACKSPACE;
    case SDLK_TAB: return KEY_TAB;
    case SDLK_RETURN: return KEY_RETURN;
    case SDLK_ESCAPE: return KEY_ESCAPE;
    case SDLK_SPACE: return KEY_SPACE;
    case SDLK_LEFT: return KEY_LEFT;
    case SDLK_RIGHT: return KEY_RIGHT;
    case SDLK_UP: return KEY_UP;
    case SDLK_DOWN: return KEY_DOWN;
    case SDLK_HOME: return KEY_HOME;
    case SDLK_END: return KEY_END;
    case SDLK_PAGEUP: return KEY_PAGE_UP;
    case SDLK_PAGEDOWN: return KEY_PAGE_DOWN;
    case SDLK_INSERT: return KEY_INSERT;
    case SDLK_DELETE: return KEY_DELETE;
    case SDLK_KP_PLUS: return KEY_PAD_PLUS;
    case SDLK_KP_MINUS: return KEY_PAD_MINUS;
    case SDLK_KP_ENTER: return KEY_PAD_ENTER;
    case SDLK_EQUALS:
    case SDLK_PLUS: return KEY_PLUS;
    case SDLK_MINUS: return KEY_MINUS;
    default: return 0;   // still queued: it may type a character
  }
}

static Message MessageAtMouse(u32 type)
{
  Message message;
  message.type = type;
  message.x = gMouseX;
  message.y = gMouseY;
  return message;
}

static void FlushPendingKeyDown()
{
  if (!gHasPendingKeyDown)
    return;
  gHasPendingKeyDown = false;
  PostMessage(gPendingKeyDown);
}

static void OnKeyDown(const SDL_KeyboardEvent& key)
{
  FlushPendingKeyDown();
  gPendingKeyDown = MessageAtMouse(MSG_KEY_DOWN);
  gPendingKeyDown.key = KeyCodeFromSdl(key.keysym);
  gPendingKeyDown.mods = ModifiersFromSdl(key.keysym.mod);
  gHasPendingKeyDown = true;
}

static void OnKeyUp(const SDL_KeyboardEvent& key)
{
  FlushPendingKeyDown();
  Message message = MessageAtMouse(MSG_KEY_UP);
  message.key = KeyCodeFromSdl(key.keysym);
  message.mods = ModifiersFromSdl(key.keysym.mod);
  PostMessage(message);
}

// The first character goes with the key-down that typed it; any further ones (an input
// method's composition) are queued as characters of their own.
static void OnTextInput(const SDL_TextInputEvent& text)
{
  char cp1252[SDL_TEXTINPUTEVENT_TEXT_SIZE];
  Cp1252FromUtf8(text.text, cp1252, sizeof cp1252);
  const char* next = cp1252;
  // Ctrl and left-Alt combinations type nothing; right Alt is AltGr on many layouts.
  const bool commandHeld = (SDL_GetModState() & (KMOD_CTRL | KMOD_LALT)) != 0;
  if (gHasPendingKeyDown && *next != 0 && !commandHeld) {
    gPendingKeyDown.typed = static_cast<u8>(*next++);
    FlushPendingKeyDown();
  }
  for (; *next != 0 && !commandHeld; ++next) {
    Message message = MessageAtMouse(MSG_CHAR);
    message.key = static_cast<u8>(*next);
    PostMessage(message);
  }
}

static void OnMouseMotion(const SDL_MouseMotionEvent& motion)
{
  gMouseX = ClampCoordinate(motion.x, SCREEN_MAX_X);
  gMouseY = ClampCoordinate(motion.y, SCREEN_MAX_Y);
  device::PostMouseMove(MessageAtMouse(MSG_MOUSE_MOVE));
}

static void OnMouseButton(const SDL_MouseButtonEvent& button)
{
  gMouseX = ClampCoordinate(button.x, SCREEN_MAX_X);
  gMouseY = ClampCoordinate(button.y, SCREEN_MAX_Y);
  const bool down = button.state == SDL_PRESSED;
  if (button.button == SDL_BUTTON_LEFT)
    PostMessage(MessageAtMouse(down ? MSG_LBUTTON_DOWN : MSG_LBUTTON_UP));
  else if (button.button == SDL_BUTTON_RIGHT)
    PostMessage(MessageAtMouse(down ? MSG_RBUTTON_DOWN : MSG_RBUTTON_UP));
}

static void OnWindowEvent(const SDL_WindowEvent& window)
{
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE: PostMessage(MessageAtMouse(MSG_CLOSE)); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: SetWindowActive(false); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: SetWindowActive(true); break;
    case SDL_WINDOWEVENT_EXPOSED: RepresentLastFrame(); break;
    default: break;
  }
}

static void OnEvent(const SDL_Event& event)
{
  const Uint32 wakeType = gWakeEventType;
  if (wakeType != 0 && event.type == wakeType)
    return;   // only there to end a wait
  if (event.type != SDL_TEXTINPUT && event.type != SDL_KEYDOWN)
    FlushPendingKeyDown();
  switch (event.type) {
    case SDL_KEYDOWN: OnKeyDown(event.key); break;
    case SDL_KEYUP: OnKeyUp(event.key); break;
    case SDL_TEXTINPUT: OnTextInput(event.text); break;
    case SDL_MOUSEMOTION: OnMouseMotion(event.motion); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: OnMouseButton(event.button); break;
    case SDL_WINDOWEVENT: OnWindowEvent(event.window); break;
    case SDL_QUIT: PostMessage(MessageAtMouse(MSG_CLOSE)); break;   // a signal asked us to end
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: ForgetShownFrame(); break;
    default: break;
  }
}

}  // namespace plat::sdl

namespace plat::device {

using namespace plat::sdl;

void PumpEvents()
{
  PollInstanceRequests();
  if (GetWindow() == nullptr)
    return;
  SDL_Event event;
  while (SDL_PollEvent(&event))
    OnEvent(event);
  FlushPendingKeyDown();
}

// Loops that only peek get a short nap after a run of empty peeks, which keeps them from
// taking a whole processor without slowing a busy one; the frame loop waits instead.
void AfterPeek(const Message* found)
{
  if (found != nullptr) {
    gEmptyPeeks = 0;
    return;
  }
  if (++gEmptyPeeks >= EMPTY_PEEKS_BEFORE_NAP) {
    gEmptyPeeks = 0;
    SDL_Delay(1);
  }
}

void WhileJoining() {}

void WaitForEvents(u32 timeoutMs)
{
  gEmptyPeeks = 0;   // a wait is a nap of its own
  u32 due = 0;
  if (GetNextWindowTimerDue(&due)) {
    const s32 ahead = static_cast<s32>(due - TimeMs());
    if (ahead <= 0)
      return;
    timeoutMs = std::min(timeoutMs, static_cast<u32>(ahead));
  }
  if (gWakeEventType == 0)
    gWakeEventType = SDL_RegisterEvents(1);
  // Set before the queue is looked at: a helper thread that posts after the look sees it
  // and wakes the wait.
  gWaiting = true;
  if (!IsMessageQueued()) {
    if (GetWindow() == nullptr) {
      SleepMs(std::min(timeoutMs, NO_WINDOW_WAIT_MS));
    } else {
      u32 limit = std::min(timeoutMs, INSTANCE_POLL_MS);
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, limit > INT_MAX ? INT_MAX : static_cast<int>(limit)) != 0)
        OnEvent(event);
    }
  }
  gWaiting = false;
  gWakeSent = false;
}

void WakeWait()
{
  if (!gWaiting.load() || gWakeSent.exchange(true))
    return;
  const Uint32 type = gWakeEventType;
  if (type == 0 || type == static_cast<Uint32>(-1)) {
    gWakeSent = false;
    return;
  }
  SDL_Event wake{};
  wake.type = type;
  SDL_PushEvent(&wake);
}

}  // namespace plat::device
