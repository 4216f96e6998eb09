// hotspot.h -- buttons and sensitive rectangles: the Hotspot record, the current list, the
// mouse dispatcher and the button-state setters.
//
// A HotspotList is a static array of Hotspot records ended by a record whose flags hold
// HS_END. Screens own their lists and change flags and rectangles in place, but only through
// the setters below once a list is current. All of this runs on the main thread, except that
// the clock thread reads the current list, its count and gActiveButton to time auto-repeats
// (under gDrawLock, the index checked against gHotspotCount) and redraws the blinking chat
// button, which flips its blink phase: hence the atomic flags word.
#pragma once

#include <atomic>
#include <cstddef>

#include "platform/types.h"
#include "platform/window.h"

// Flag bits of Hotspot::flags.
enum : u16 {
  HS_ACTIVE = 0x0001,         // takes presses, releases and repeats; an inactive button only hovers
  HS_LABELLED = 0x0002,       // the text id is drawn as a label
  HS_SHOWN = 0x0004,          // drawn; a shown inactive button absorbs the events that fall on it
  HS_CHECKED = 0x0008,        // drawn pressed (toggle buttons)
  HS_PRESSED = 0x0010,        // the left button holds it down
  HS_DISABLED = 0x0020,       // drawn with the disabled frame
  HS_BLINK_PHASE = 0x0040,    // toggled by each draw of a blinking button
  HS_DRAWABLE = 0x0080,       // drawn even when not shown
  HS_CENTRED_LABEL = 0x0100,  // the label is centred on the button
  HS_CAPTURES = 0x0200,       // keeps the mouse while the left button is held after a press (thumbs)
  HS_TRANSPARENT = 0x0400,    // hover and button events pass on to the records after it
  HS_POST_DRAW = 0x0800,      // call the post-draw procedure
  HS_PRE_DRAW = 0x1000,       // call the pre-draw procedure
  HS_BLINKING = 0x2000,       // drawn alternately pressed and normal
  HS_FIRE_ON_PRESS = 0x4000,  // click runs on the press and on each auto-repeat, not on the release
  HS_END = 0x8000,            // end-of-list record; nothing else of it is read
};

using HotspotDrawProc = void (*)(int index);   // pre-draw and post-draw: the button's index
using HotspotProc = void (*)();                // click, right click, hover: read gActiveButton

// The flags word of a record. The clock thread reads the current list's flags and flips the
// chat button's blink phase while the main thread presses and enables buttons, so every
// access is atomic and |=, &= and ^= are each one atomic step: neither thread can lose the
// other's change. Write a change of several bits as one of these, not as a load and a store.
class HotspotFlags {
 public:
  constexpr HotspotFlags(u16 value = 0) : mValue(value) {}
  HotspotFlags(const HotspotFlags& other) : mValue(u16(other)) {}
  HotspotFlags& operator=(const HotspotFlags& other) { return *this = u16(other); }
  HotspotFlags& operator=(u16 value)
  {
    mValue.store(value, std::memory_order_relaxed);
    return *this;
  }
  operator u16() const { return mValue.load(std::memory_order_relaxed); }
  HotspotFlags& operator|=(u16 bits)
  {
    mValue.fetch_or(bits, std::memory_order_relaxed);
    return *this;
  }
  HotspotFlags& operator&=(u16 bits)
  {
    mValue.fetch_and(bits, std::memory_order_relaxed);
    return *this;
  }
  HotspotFlags& operator^=(u16 bits)
  {
    mValue.fetch_xor(bits, std::memory_order_relaxed);
    return *this;
  }
  // Sets the bits of set and clears those of clear in one step.
  void Change(u16 set, u16 clear)
  {
    u16 old = mValue.load(std::memory_order_relaxed);
    while (!mValue.compare_exchange_weak(old, u16((old | set) & ~clear), std::memory_order_relaxed)) {
    }
  }

 private:
  std::atomic<u16> mValue;
};
static_assert(sizeof(HotspotFlags) == 2 && std::atomic<u16>::is_always_lock_free);

// One button. Held in static tables only; no file stores it, so only the field order is
// fixed (the pointers make it wider than the 16-byte head on 64-bit machines). Not packed:
// the atomic flags word keeps its alignment, and the layout is the same either way.
struct Hotspot {
  HotspotFlags flags = 0;
  s16 left = 0, top = 0, right = 0, bottom = 0;   // inclusive on all four sides
  s16 shapeId = -1;     // GUI shape drawn for the button, -1 none
  s16 textId = -1;      // GUI text used as label and help text, -1 none
  s16 value = 0;        // carried by the lists, read by no operation
  HotspotDrawProc preDraw = nullptr;
  HotspotDrawProc postDraw = nullptr;
  HotspotProc click = nullptr;
  HotspotProc rightClick = nullptr;
  HotspotProc hover = nullptr;
};
static_assert(offsetof(Hotspot, value) == 14);
static_assert(offsetof(Hotspot, preDraw) == 16);
static_assert(sizeof(Hotspot) == 16 + 5 * sizeof(void*));

// The current list and its state. gHotspotList and gHotspotCount change together, under
// gDrawLock, in SetHotspotList only.
extern Hotspot* gHotspotList;                // null before the first list is made current
extern std::atomic<s16> gHotspotCount;       // records before the end record
extern std::atomic<s16> gActiveButton;       // button hit by the last ScanButtons, -1 none
extern s16 gPressedButton;                   // button held down in the current list, -1 none
extern s16 gHelpButton;                      // button whose help text was last shown, -1 none

// Makes a list current (nothing when it already is) and returns its count. A button left
// pressed in the old list is released without redrawing.
int SetHotspotList(Hotspot* list);
// Records up to the end record.
int CountHotspots(const Hotspot* list);
// Runs draw with list current, then makes the current list current again, both under
// gDrawLock; no pressed state changes hands. The screen under an overlay that brought its
// own list draws so: its records are read through the current list. Main thread; a null
// list leaves the current one.
void DrawWithHotspotList(Hotspot* list, void (*draw)());

// ScanButtons events besides MSG_MOUSE_MOVE, MSG_LBUTTON_DOWN, MSG_LBUTTON_UP and
// MSG_RBUTTON_DOWN. Other events find nothing.
enum : u32 {
  SCAN_REPEAT = 1,     // auto-repeat of a held fire-on-press button
  SCAN_HIT_TEST = 2,   // only sets gActiveButton
};
// Offers a mouse event at (x, y) to the current list; 1 when a hotspot took it. Sets
// gActiveButton to the record hit (-1 none). Plays click sound 1 on a press and on a slide-off.
u8 ScanButtons(u32 event, int x, int y);

// Button-state setters on the current list (SetListButtonActive on the given one). An index
// at or past the list's end logs and changes nothing. Only ToggleButtonChecked redraws.
void ToggleButtonChecked(int index);
void SetButtonActive(int index, u8 on);              // on: active, normal look; off: disabled look
void SetListButtonActive(Hotspot* list, int index, u8 on);
void SetButtonVisible(int index, u8 on);

// Click sounds played by ScanButtons since start (press and slide-off); tests read it.
extern u32 gClickSoundCount;

// Tests: no list current, nothing pressed or active.
void ClearHotspotState();
