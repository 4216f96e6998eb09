// setup_slots.cpp -- the slot boxes, the prestige values and the turn-limit panel of the
// game-setup page, and the reset of the network state for a new setup.
//
// Owns gOptionsOpen and the first of two slot clicks. A slot shows exactly when the selected
// scenario has that player; only the host changes prestige, swaps players or opens the panel.
#include "net/setup_slots.h"

#include "game/player.h"
#include "game/scenario.h"
#include "game/victory.h"
#include "net/message_cache.h"
#include "net/mplay_setup.h"
#include "net/net_log.h"
#include "net/player_slots.h"
#include "net/session.h"
#include "net/setup_messages.h"
#include "net/transport.h"
#include "shell/app_state.h"
#include "shell/draw_context.h"
#include "shell/hotspot.h"
#include "shell/interface_shapes.h"
#include "net/lobby.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

// Runs the players' part of the setup page. RefreshSlots sets up the hotspot records from the
// selected scenario and the host flag; a click handler then works out its slot from gActiveButton,
// changes the value, redraws it and sends it. DrawSlotRecord goes the other way, from a record
// number to the contents to paint. Both rely on the records of one kind being numbered
// consecutively by slot. The first click of a swap is held in the HS_CHECKED flag of its slot box,
// not in a variable.
u8 gOptionsOpen = 0;

namespace {

constexpr int PRESTIGE_STEP = 10, PRESTIGE_MAX = 500;
constexpr int TURN_LIMIT_MAX = 59;
constexpr int PRESTIGE_AREA_0 = 106, TURN_LIMIT_AREA = 110, NAME_AREA_0 = 113;
constexpr int MAX_NATION = 20;
constexpr u8 VALUE_COLOUR = 9;

// A slot exists when the first nation of its scenario entry is not 0; with no scenario selected,
// all slots count as absent.
bool IsSlotPresent(int slot)
{
  const ScenarioListEntry* entry = GetMplayScenarioEntry();
  return entry != nullptr && entry->players[slot].nations[0] != 0;
}

void SetRecordShown(int r, bool shown)
{
  if (shown)
    gMplayHotspots[r].flags.Change(HS_SHOWN, HS_TRANSPARENT);
  else
    gMplayHotspots[r].flags.Change(HS_TRANSPARENT, HS_SHOWN);
}

void SlotButtons(int slot, bool present)
{
  const int records[4] = {MPLAY_SLOT_0 + slot, MPLAY_PRESTIGE_UP_0 + slot, MPLAY_PRESTIGE_DOWN_0 + slot,
                          MPLAY_PRESTIGE_VALUE_0 + slot};
  gMplayHotspots[MPLAY_PRESTIGE_VALUE_0 + slot].shapeId = -1;
  for (int k = 0; k < 4; ++k) {
    const int r = records[k];
    // Entry 0 is the slot box, active on any machine; the three prestige records are active only
    // on the host. Being shown depends on present alone, so a guest has them shown but inactive.
    const bool active = present && (k == 0 || gIsHost);
    SetListButtonActive(gMplayHotspots, r, active ? 1 : 0);
    SetRecordShown(r, present);
    if (present)
      DrawMplayRecord(r);
    else
      MplayRecordBack(r);
  }
}

// The slot of a prestige button of record first + slot.
int SlotOfButton(int first)
{
  // With first + 2 pressed this gives slot 2; a button outside the run gives -1, which
  // ChangePrestige ignores.
  const int slot = gActiveButton - first;
  return slot >= 0 && slot < NET_SLOTS ? slot : -1;
}

void ChangePrestige(int first, int step)
{
  const int slot = SlotOfButton(first);
  if (slot < 0)
    return;
  // Wraps instead of stopping: 500 plus 10 is 510 and becomes 0, 0 minus 10 is -10 and becomes
  // 500. PlaySetPrestige refuses anything outside 0-500, so the two limits must change together.
  int percent = gPrestigePercent[slot] + step;
  if (percent > PRESTIGE_MAX)
    percent = 0;
  else if (percent < 0)
    percent = PRESTIGE_MAX;
  gPrestigePercent[slot] = percent;
  DrawMplayRecord(MPLAY_PRESTIGE_VALUE_0 + slot);
  MessageSetPrestige(slot, percent);
}

void ChangeTurnLimit(int step)
{
  // Unlike prestige this does not wrap: a step up at 59 or down at 0 returns before anything is
  // redrawn or sent.
  if ((step > 0 && gTurnTimeLimit >= TURN_LIMIT_MAX) || (step < 0 && gTurnTimeLimit <= 0))
    return;
  gTurnTimeLimit += step;
  DrawMplayRecord(MPLAY_TURN_LIMIT);
  MessageTimeLimit(gTurnTimeLimit);
}

void DrawValueInArea(int r, int area, int value)
{
  const TextArea& a = gTextAreas[area];
  // The background is restored first, or the new digits would be drawn over the old ones.
  MplayRecordBack(r);
  SetTextColorIndex(VALUE_COLOUR);
  PrintCentredInRect(a.x1, a.y1, a.x2, a.y2, &gScreenContext, "%d", value);
  // The text colour is shared drawing state; it goes back to 0 so that later text does not inherit
  // this one.
  SetTextColorIndex(0);
}

void DrawSlotBox(int slot)
{
  const Hotspot& h = gMplayHotspots[MPLAY_SLOT_0 + slot];
  NetLogPrintf(0, "draw country %d \n", slot);
  const ScenarioListEntry* entry = GetMplayScenarioEntry();
  const int nation = entry != nullptr ? entry->players[slot].nations[0] : 0;
  // Nations count from 1 and flag shapes from 0: nation 1 draws shape 0, nation 20 shape 19.
  // Nation 0 draws no flag.
  if (nation >= 1 && nation <= MAX_NATION)
    DrawShape(&gScreenContext, &gFlagShapes, nation - 1, h.left + 11, h.top + 7);
  // The flag comes from the scenario and the name from the player table, so a slot nobody has
  // taken shows its flag alone.
  if (gMultiPlayerTable[slot].used) {
    SetTextColorIndex(gPlayerColours[slot]);
    PrintInArea(NAME_AREA_0 + slot, "%s", gMultiPlayerTable[slot].name);
    SetTextColorIndex(0);
  }
}

}  // namespace

void ResetMultiplayerState()
{
  if (!gReturnToMplaySetup) {
    gSessionEnded = 0;
    ClearMultiPlayerTable();
    gIAm = IAM_NONE;
    gMyPlayerID = 0;
    gSelectedSession[0] = 0;
    gSessionRow = -1;
    gUseTcp = 0;
    gNumNetPlayers = 0;
    ClearTransport();
  }
  gOptionsOpen = 0;
  gSetupFresh = 1;
}

void RefreshSlots()
{
  gOptionsOpen = 0;
  gMplayHotspots[MPLAY_OPTIONS].flags &= u16(~HS_CHECKED);
  gMplayHotspots[MPLAY_OPTIONS_FRAME].flags &= u16(~HS_DRAWABLE);
  for (int r = MPLAY_TURN_LIMIT; r <= MPLAY_TURN_DOWN; ++r) {
    SetListButtonActive(gMplayHotspots, r, 0);
    SetRecordShown(r, false);
  }
  for (int slot = 0; slot < NET_SLOTS; ++slot)
    SlotButtons(slot, IsSlotPresent(slot));
  if (IsMplaySetupShown())
    RequestRedraw(1);
}

void SlotClick()
{
  if (!gIsHost)
    return;
  const int slot = gActiveButton - MPLAY_SLOT_0;
  if (slot < 0 || slot >= NET_SLOTS)
    return;
  // Looks for a box checked by an earlier click. With box 1 checked and box 3 clicked, box 1 is
  // unchecked, players 3 and 1 are swapped, and the return leaves box 3 unchecked, so the next
  // click starts a new pair.
  for (int other = 0; other < NET_SLOTS; ++other) {
    Hotspot& box = gMplayHotspots[MPLAY_SLOT_0 + other];
    if (other == slot || !(box.flags & HS_CHECKED))
      continue;
    box.flags &= u16(~HS_CHECKED);
    SwapMultiPlayer(slot, other, 0);
    RequestRedraw(1);
    return;
  }
  // No other box was checked, so this is the first click of a pair. A second click on the same box
  // also ends here and leaves it checked.
  gMplayHotspots[MPLAY_SLOT_0 + slot].flags |= HS_CHECKED;
  RequestRedraw(1);
}

void ToggleOptionsPanel()
{
  if (!gIsHost)
    return;
  if (gOptionsOpen) {
    // RefreshSlots does the closing: it clears gOptionsOpen and the check mark and hides the
    // panel's records.
    RefreshSlots();
    return;
  }
  gMplayHotspots[MPLAY_OPTIONS].flags |= HS_CHECKED;
  gOptionsOpen = 1;
  gMplayHotspots[MPLAY_OPTIONS_FRAME].flags |= HS_DRAWABLE;
  // The same range that RefreshSlots hides, so a record numbered between these two opens and
  // closes with the panel.
  for (int r = MPLAY_TURN_LIMIT; r <= MPLAY_TURN_DOWN; ++r) {
    SetListButtonActive(gMplayHotspots, r, 1);
    SetRecordShown(r, true);
  }
  RequestRedraw(1);
}

void TurnLimitUp() { ChangeTurnLimit(1); }
void TurnLimitDown() { ChangeTurnLimit(-1); }
void PrestigeUp() { ChangePrestige(MPLAY_PRESTIGE_UP_0, PRESTIGE_STEP); }
void PrestigeDown() { ChangePrestige(MPLAY_PRESTIGE_DOWN_0, -PRESTIGE_STEP); }

void DrawSlotRecord(int r)
{
  // Record MPLAY_PRESTIGE_VALUE_0 + 2, for example, prints gPrestigePercent[2] in area 108. A
  // record outside the three groups draws nothing.
  if (r >= MPLAY_SLOT_0 && r < MPLAY_SLOT_0 + NET_SLOTS)
    DrawSlotBox(r - MPLAY_SLOT_0);
  else if (r >= MPLAY_PRESTIGE_VALUE_0 && r < MPLAY_PRESTIGE_VALUE_0 + NET_SLOTS)
    DrawValueInArea(r, PRESTIGE_AREA_0 + r - MPLAY_PRESTIGE_VALUE_0, gPrestigePercent[r - MPLAY_PRESTIGE_VALUE_0]);
  else if (r == MPLAY_TURN_LIMIT)
    DrawValueInArea(r, TURN_LIMIT_AREA, gTurnTimeLimit);
}
