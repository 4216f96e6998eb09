// hotspot.cpp -- the current hotspot list, the mouse dispatcher and the button setters.
//
// Owns gHotspotList, gHotspotCount, gActiveButton, gPressedButton and gHelpButton.
// gPressedButton always indexes the current list or is -1: SetHotspotList drops it.
#include "shell/hotspot.h"

#include "platform/debug_log.h"
#include "shell/app_state.h"
#include "shell/draw_lock.h"
#include "shell/sound_effects.h"
#include "shell/hotspot_draw.h"

Hotspot* gHotspotList = nullptr;
std::atomic<s16> gHotspotCount{0};
std::atomic<s16> gActiveButton{-1};
s16 gPressedButton = -1;
s16 gHelpButton = -1;
u32 gClickSoundCount = 0;

namespace {

constexpr int CLICK_SOUND = 1;

void PlayClickSound()
{
  ++gClickSoundCount;
  PlaySoundEffect(CLICK_SOUND, 0);
}

bool IsPointInHotspot(const Hotspot& spot, int x, int y)
{
  return x >= spot.left && x <= spot.right && y >= spot.top && y <= spot.bottom;
}

// The held button of the current list, or null.
Hotspot* GetPressedHotspot()
{
  if (gHotspotList == nullptr || gPressedButton < 0 || gPressedButton >= gHotspotCount)
    return nullptr;
  return &gHotspotList[gPressedButton];
}

// Lets go of the held button: click sound, normal look, nothing held.
void ReleasePressedButton()
{
  Hotspot* pressed = GetPressedHotspot();
  if (pressed == nullptr) {
    gPressedButton = -1;
    return;
  }
  PlayClickSound();
  pressed->flags &= ~HS_PRESSED;
  DrawHotspot(gPressedButton);
  gPressedButton = -1;
}

void PressButton(int index)
{
  gHotspotList[index].flags |= HS_PRESSED;
  DrawHotspot(index);
  gPressedButton = static_cast<s16>(index);
}

// The held capturing button keeps the mouse wherever it goes while the left button is down.
int GetCapturingButton()
{
  const Hotspot* pressed = GetPressedHotspot();
  if (pressed == nullptr || !(pressed->flags & HS_CAPTURES) || !gLeftButtonDown)
    return -1;
  return gPressedButton;
}

// A mouse move over record index (or the captured record). 1 when it took the move.
bool HoverHotspot(int index)
{
  gActiveButton = static_cast<s16>(index);
  Hotspot& spot = gHotspotList[index];
  // 1. Sliding off a held button lets it go, with the click sound and without a click.
  if (gPressedButton != -1 && gPressedButton != index && (spot.flags & HS_ACTIVE))
    ReleasePressedButton();
  // 2. Sliding onto an active button with the left button held presses it.
  if (gLeftButtonDown && (spot.flags & HS_ACTIVE) && !(spot.flags & HS_PRESSED))
    PressButton(index);
  if (spot.flags & HS_TRANSPARENT)
    return false;
  if (spot.hover != nullptr)
    spot.hover();
  return true;
}

// Event on a containing record; 1 taken, 0 offer it to the next record. A procedure called
// here may switch lists, so nothing reads the list after it.
int OfferEventToHotspot(u32 event, int index)
{
  Hotspot& spot = gHotspotList[index];
  gActiveButton = static_cast<s16>(index);
  switch (event) {
    case SCAN_HIT_TEST:
      return 1;
    case plat::MSG_LBUTTON_DOWN:
      PlayClickSound();
      PressButton(index);
      if (!(spot.flags & HS_FIRE_ON_PRESS))
        return 1;
      [[fallthrough]];
    case SCAN_REPEAT:
      if (spot.click != nullptr && (spot.flags & HS_FIRE_ON_PRESS))
        spot.click();
      return 1;
    case plat::MSG_LBUTTON_UP:
      spot.flags &= ~HS_PRESSED;
      DrawHotspot(index);
      gPressedButton = -1;
      if (spot.click == nullptr)
        return 0;
      if (!(spot.flags & HS_FIRE_ON_PRESS))
        spot.click();
      return 1;
    case plat::MSG_RBUTTON_DOWN:
      if (spot.rightClick == nullptr)
        return 0;
      spot.rightClick();
      return 1;
    case plat::MSG_MOUSE_MOVE:
      return HoverHotspot(index) ? 1 : 0;
    default:
      return 0;
  }
}

// Index past the current list (or the list's own end): logs and refuses.
bool CheckButtonIndex(const Hotspot* list, int index, const char* caller)
{
  if (list != nullptr && index >= 0 && index < CountHotspots(list))
    return true;
  DebugPrint("ERROR : %s bad button %d \n", caller, index);
  return false;
}

}  // namespace

int CountHotspots(const Hotspot* list)
{
  int count = 0;
  while (!(list[count].flags & HS_END))
    ++count;
  return count;
}

int SetHotspotList(Hotspot* list)
{
  if (list == gHotspotList)
    return gHotspotCount;
  // The pressed state belongs to the old list; it is not redrawn.
  if (Hotspot* pressed = GetPressedHotspot())
    pressed->flags &= ~HS_PRESSED;
  gPressedButton = -1;
  const int count = list != nullptr ? CountHotspots(list) : 0;
  // List and count change together: the clock thread reads them under the same lock.
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  gHotspotList = list;
  gHotspotCount = static_cast<s16>(count);
  return count;
}

void DrawWithHotspotList(Hotspot* list, void (*draw)())
{
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  Hotspot* const own = gHotspotList;
  const s16 ownCount = gHotspotCount;
  if (list != nullptr) {
    gHotspotList = list;
    gHotspotCount = static_cast<s16>(CountHotspots(list));
  }
  draw();
  gHotspotList = own;
  gHotspotCount = ownCount;
}

u8 ScanButtons(u32 event, int x, int y)
{
  gActiveButton = -1;
  if (gHotspotList == nullptr) {
    DebugPrint("ERROR : bad hotspotlist in scanbuttons \n");
    return 0;
  }
  // A release away from the held button: the mouse slid off it before the hover step saw
  // the move. It is let go as a slide-off would, so that it cannot stay drawn pressed.
  if (event == plat::MSG_LBUTTON_UP) {
    const Hotspot* pressed = GetPressedHotspot();
    if (pressed != nullptr && !IsPointInHotspot(*pressed, x, y))
      ReleasePressedButton();
  }
  // A captured thumb follows the mouse even when the mouse is over no record.
  if (event == plat::MSG_MOUSE_MOVE) {
    const int captured = GetCapturingButton();
    if (captured >= 0 && HoverHotspot(captured))
      return 1;
  }
  for (int i = 0; !(gHotspotList[i].flags & HS_END); ++i) {
    const Hotspot& spot = gHotspotList[i];
    if (!IsPointInHotspot(spot, x, y))
      continue;
    if (!(spot.flags & HS_ACTIVE) && event != plat::MSG_MOUSE_MOVE && event != SCAN_HIT_TEST) {
      if ((spot.flags & HS_SHOWN) && !(spot.flags & HS_TRANSPARENT))
        return 1;   // a shown inactive button absorbs the event
      continue;
    }
    if (OfferEventToHotspot(event, i))
      return 1;
  }
  // Off every button with one held: it is let go.
  if (event == plat::MSG_MOUSE_MOVE && gPressedButton != -1)
    ReleasePressedButton();
  return 0;
}

void ToggleButtonChecked(int index)
{
  if (!CheckButtonIndex(gHotspotList, index, "ToggleButtonChecked"))
    return;
  gHotspotList[index].flags ^= HS_CHECKED;
  DrawHotspot(index);
}

void SetButtonActive(int index, u8 on)
{
  if (gHotspotList == nullptr || index < 0 || index >= gHotspotCount) {
    DebugPrint("ERROR bad button set active \n");
    return;
  }
  SetListButtonActive(gHotspotList, index, on);
}

void SetListButtonActive(Hotspot* list, int index, u8 on)
{
  if (!CheckButtonIndex(list, index, "SetListButtonActive"))
    return;
  if (on)
    list[index].flags.Change(HS_ACTIVE, HS_DISABLED);
  else
    list[index].flags.Change(HS_DISABLED, HS_ACTIVE);
}

void SetButtonVisible(int index, u8 on)
{
  if (!CheckButtonIndex(gHotspotList, index, "SetButtonVisible"))
    return;
  if (on)
    gHotspotList[index].flags |= HS_SHOWN;
  else
    gHotspotList[index].flags &= ~HS_SHOWN;
}

void ClearHotspotState()
{
  gHotspotList = nullptr;
  gHotspotCount = 0;
  gActiveButton = -1;
  gPressedButton = -1;
  gHelpButton = -1;
}
