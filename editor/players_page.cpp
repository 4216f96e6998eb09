// players_page.cpp -- GM_EDIT_PLAYERS: the nation palette, the player count, the sides,
// twenty nation slots, air points and prestige of up to four players.
//
// Owns gNationPaletteSel. A player's nations always fill slots 0 .. n-1 without gaps; the
// same nation may stand in several slots or with several players.
#include "editor/players_page.h"

#include <algorithm>

#include "editor/editor_pages.h"
#include "editor/editor_scenario.h"
#include "editor/game_config.h"
#include "game/destroy_unit.h"
#include "game/equipment.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "screens/scenario_select.h"
#include "shell/draw_context.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

// Edits the player set-up through one static hotspot table whose order matches the PlayersButton
// numbers. A click handler turns gActiveButton into a player and a slot, side or direction, then
// calls a public setter, which checks its input and writes gScenario.players, gPlayerTable or
// both. RefreshPlayersPage then derives the button flags from those records again and draws the
// buttons that differ. Flags and numbers inside the boxes are read from the records at draw time,
// so a handler that changes one without changing button flags must redraw that box itself.
s16 gNationPaletteSel = 0;

namespace {

// The values are also positions in gPlayersButtons, so a button's player and slot come from
// arithmetic: slot 2 of player 1 is 42 + 4 x 2 + 1 = 51. A new button has to be added here and in
// the table at the same place.
enum PlayersButton : int {
  PL_ERASER = EDIT_TB_COUNT,
  PL_NATION_1,                            // 11-29: nations 1-19
  PL_NATION_LAST = PL_NATION_1 + 18,
  PL_COUNT_1,                             // 30-33: one to four players
  PL_SIDE_0 = PL_COUNT_1 + MAX_PLAYERS,   // 34-41: east and west of each player
  PL_SLOT_0 = PL_SIDE_0 + 2 * MAX_PLAYERS,   // 42-61: 42 + 4 x slot + player
  PL_AIR_UP_0 = PL_SLOT_0 + SCEN_NATIONS * MAX_PLAYERS,
  PL_AIR_DOWN_0 = PL_AIR_UP_0 + MAX_PLAYERS,
  PL_AIR_0 = PL_AIR_DOWN_0 + MAX_PLAYERS,
  PL_PRESTIGE_UP_0 = PL_AIR_0 + MAX_PLAYERS,
  PL_PRESTIGE_DOWN_0 = PL_PRESTIGE_UP_0 + MAX_PLAYERS,
  PL_PRESTIGE_0 = PL_PRESTIGE_DOWN_0 + MAX_PLAYERS,
  PL_CONTINUE = PL_PRESTIGE_0 + MAX_PLAYERS,
  PL_CATCHER,
  PL_BUTTON_COUNT
};
// Ten toolbar buttons, twenty palette entries, four counts and eight sides end at 42; twenty slots
// end at 62; six groups of four end at 86.
static_assert(PL_SLOT_0 == 42 && PL_AIR_UP_0 == 62 && PL_CONTINUE == 86);

constexpr int PALETTE_NATIONS = 19;   // nation 20 is not offered
constexpr int AIR_STEP = 5, MAX_AIR_POINTS = 95;
constexpr int PRESTIGE_STEP = 500, MAX_PRESTIGE = 30000;
constexpr int FLAG_INSET = 6;
constexpr int SLOT_MARK = 2, AIR_MARK = 4, PRESTIGE_MARK = 6;   // MG_SNAP frames
constexpr u8 TEXT_COLOUR = 9;
constexpr s16 ROW_Y[MAX_PLAYERS] = {281, 322, 363, 404};
constexpr s16 PALETTE_X[10] = {119, 175, 231, 287, 343, 399, 455, 512, 569, 626};
constexpr s16 SLOT_X[SCEN_NATIONS] = {259, 317, 357, 397, 437};
constexpr struct { int x, y; } COLUMN_HEADERS[6] = {{114, 244}, {183, 244}, {258, 244}, {381, 244}, {592, 244}, {491, 244}};

void PlayersToolbarClick();
void PlayersHover();
void PlayersPostDraw(int index);
void OnPaletteClick();
void OnCountClick();
void OnSideClick();
void OnSlotClick();
void OnAirStep();
void OnPrestigeStep();
void PlayersContinue();

constexpr u16 BUTTON = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW;

// Right and bottom are inclusive, hence the -1: a box 35 wide at 119 covers 119 to 153.
// PlayersPostDraw is set on every box made here, but only Palette, Slot and Value also set
// HS_POST_DRAW.
constexpr Hotspot Box(int left, int top, int w, int h, int shape, int hint, HotspotProc click, u16 flags = BUTTON)
{
  return {.flags = flags, .left = s16(left), .top = s16(top), .right = s16(left + w - 1), .bottom = s16(top + h - 1),
          .shapeId = s16(shape), .textId = s16(hint), .preDraw = RestoreButtonBackground,
          .postDraw = PlayersPostDraw, .click = click, .hover = PlayersHover};
}
// Entry 0 is the eraser with its own hint 31; nation k takes hint k - 1. For k = 12 the box is in
// the second row at x 231, y 196, with hint 11.
constexpr Hotspot Palette(int k) { return Box(PALETTE_X[k % 10], k < 10 ? 159 : 196, 35, 28, 167, k == 0 ? 31 : k - 1, OnPaletteClick, BUTTON | HS_POST_DRAW); }
constexpr Hotspot Count(int p) { return Box(119, ROW_Y[p], 28, 28, 170 + p, 362, OnCountClick); }
// i = 2 x player + side, so i = 5 is player 2's western button at x 207, y 363.
constexpr Hotspot Side(int i) { return Box(i % 2 == 0 ? 172 : 207, ROW_Y[i / 2], 27, 28, 181 + i % 2, 363 + i % 2, OnSideClick); }
// The first slot of each player (i below 4) has a hint of its own. i = 9 is slot 2 of player 1, at
// x 357, y 322.
constexpr Hotspot Slot(int i)   // i = 4 x slot + player
{
  return Box(SLOT_X[i / MAX_PLAYERS], ROW_Y[i % MAX_PLAYERS], 35, 28, 167, i < MAX_PLAYERS ? 365 : 366, OnSlotClick,
             BUTTON | HS_POST_DRAW);
}
constexpr Hotspot StepArrow(int x, int p, int shape, int hint, HotspotProc click)
{
  return Box(x, ROW_Y[p] + 9, 17, 11, shape, hint, click, BUTTON | HS_FIRE_ON_PRESS);
}
// A display box without a click. It starts without HS_ACTIVE; SyncPlayerCountButtons later makes
// it active or disabled with its player.
constexpr Hotspot Value(int x, int p, int w, int shape, int hint)
{
  return Box(x, ROW_Y[p], w, 28, shape, hint, nullptr, HS_SHOWN | HS_PRE_DRAW | HS_POST_DRAW);
}

#define TOOLBAR(i) MakeEditorToolbarButton(i, PlayersToolbarClick, PlayersHover, RestoreButtonBackground)

// Must follow the PlayersButton order entry by entry. The entry before HS_END covers the whole 800
// x 600 screen, is disabled and has only a hover routine.
Hotspot gPlayersButtons[] = {
    TOOLBAR(0), TOOLBAR(1), TOOLBAR(2), TOOLBAR(3), TOOLBAR(4),
    TOOLBAR(5), TOOLBAR(6), TOOLBAR(7), TOOLBAR(8), TOOLBAR(9),
    Palette(0), Palette(1), Palette(2), Palette(3), Palette(4), Palette(5), Palette(6), Palette(7), Palette(8),
    Palette(9), Palette(10), Palette(11), Palette(12), Palette(13), Palette(14), Palette(15), Palette(16),
    Palette(17), Palette(18), Palette(19),
    Count(0), Count(1), Count(2), Count(3),
    Side(0), Side(1), Side(2), Side(3), Side(4), Side(5), Side(6), Side(7),
    Slot(0), Slot(1), Slot(2), Slot(3), Slot(4), Slot(5), Slot(6), Slot(7), Slot(8), Slot(9),
    Slot(10), Slot(11), Slot(12), Slot(13), Slot(14), Slot(15), Slot(16), Slot(17), Slot(18), Slot(19),
    StepArrow(478, 0, 110, 558, OnAirStep), StepArrow(478, 1, 110, 558, OnAirStep),
    StepArrow(478, 2, 110, 558, OnAirStep), StepArrow(478, 3, 110, 558, OnAirStep),
    StepArrow(542, 0, 109, 559, OnAirStep), StepArrow(542, 1, 109, 559, OnAirStep),
    StepArrow(542, 2, 109, 559, OnAirStep), StepArrow(542, 3, 109, 559, OnAirStep),
    Value(498, 0, 41, 154, 560), Value(498, 1, 41, 154, 560), Value(498, 2, 41, 154, 560), Value(498, 3, 41, 154, 560),
    StepArrow(561, 0, 110, 561, OnPrestigeStep), StepArrow(561, 1, 110, 561, OnPrestigeStep),
    StepArrow(561, 2, 110, 561, OnPrestigeStep), StepArrow(561, 3, 110, 561, OnPrestigeStep),
    StepArrow(643, 0, 109, 562, OnPrestigeStep), StepArrow(643, 1, 109, 562, OnPrestigeStep),
    StepArrow(643, 2, 109, 562, OnPrestigeStep), StepArrow(643, 3, 109, 562, OnPrestigeStep),
    Value(581, 0, 60, 184, 563), Value(581, 1, 60, 184, 563), Value(581, 2, 60, 184, 563), Value(581, 3, 60, 184, 563),
    Box(633, 480, 26, 26, 98, 535, PlayersContinue),
    {.flags = HS_DISABLED, .left = 0, .top = 0, .right = 799, .bottom = 599, .hover = PlayersHover},
    {.flags = HS_END},
};
#undef TOOLBAR
// The extra entry is HS_END. This catches a missing or surplus button, but not two that changed
// places.
static_assert(sizeof gPlayersButtons / sizeof gPlayersButtons[0] == PL_BUTTON_COUNT + 1);
static_assert(PL_BUTTON_COUNT == 88);

void SetChecked(int button, bool on)
{
  Hotspot& h = gPlayersButtons[button];
  h.flags = on ? u16(h.flags | HS_CHECKED) : u16(h.flags & ~HS_CHECKED);
}

// Sets one of HS_ACTIVE and HS_DISABLED and clears the other, so a button never carries both.
// HS_SHOWN is untouched.
void SetActive(int button, bool on)
{
  Hotspot& h = gPlayersButtons[button];
  h.flags = on ? u16((h.flags | HS_ACTIVE) & ~HS_DISABLED) : u16((h.flags & ~HS_ACTIVE) | HS_DISABLED);
}

// Gives 0 also when nobody is in the game, so the caller has a valid button to check.
int HighestPlayerInGame()
{
  for (int p = MAX_PLAYERS - 1; p >= 0; --p)
    if (IsPlayerInGame(p))
      return p;
  return 0;
}

void SyncNationPalette()
{
  for (int k = 0; k <= PALETTE_NATIONS; ++k)
    SetChecked(PL_ERASER + k, k == gNationPaletteSel);
}

void SyncPlayerCountButtons()
{
  // The lit count button follows the highest player in the game, not the number of players: with
  // players 0 and 2 in, the button for three is lit.
  const int highest = HighestPlayerInGame();
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    SetChecked(PL_COUNT_1 + p, p == highest);
    SetActive(PL_COUNT_1 + p, p > 0);   // one player cannot be chosen
    SetActive(PL_AIR_0 + p, IsPlayerInGame(p));
    SetActive(PL_PRESTIGE_0 + p, IsPlayerInGame(p));
  }
  // Continue needs a nation in player 0's first slot. Because SetPlayerNationSlot closes gaps,
  // erasing leaves that slot empty only when no nation follows it.
  SetActive(PL_CONTINUE, IsPlayerInGame(0) && gScenario.players[0].nations[0] != 0);
  SyncPlayerStances();
}

void SyncSideButtons()
{
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    // For a player out of the game both side buttons are disabled and unchecked, whatever its
    // record still says.
    const bool in = IsPlayerInGame(p);
    const int western = gScenario.players[p].western ? 1 : 0;
    for (int s = 0; s < 2; ++s) {
      SetActive(PL_SIDE_0 + 2 * p + s, in);
      SetChecked(PL_SIDE_0 + 2 * p + s, in && s == western);
    }
  }
}

void SyncNationSlots()
{
  for (int i = 0; i < SCEN_NATIONS * MAX_PLAYERS; ++i)
    SetActive(PL_SLOT_0 + i, IsPlayerInGame(i % MAX_PLAYERS));
  // The same condition as in SyncPlayerCountButtons; keep the two alike, as the one that runs last
  // decides.
  SetActive(PL_CONTINUE, IsPlayerInGame(0) && gScenario.players[0].nations[0] != 0);
}

void SyncPlayersPage()
{
  SetEditorToolbarStates(EDIT_TB_PLAYERS, -1);
  SyncNationPalette();
  SyncPlayerCountButtons();
  SyncSideButtons();
  SyncNationSlots();
}

// SyncPlayersPage, then every button whose flags it changed is drawn.
void RefreshPlayersPage()
{
  // Only flags are compared. A new nation flag or number inside a box changes none of them, which
  // is why the slot and step handlers call DrawHotspot on their own.
  u16 before[PL_BUTTON_COUNT];
  for (int i = 0; i < PL_BUTTON_COUNT; ++i)
    before[i] = gPlayersButtons[i].flags;
  SyncPlayersPage();
  for (int i = 0; i < PL_BUTTON_COUNT; ++i)
    if (gPlayersButtons[i].flags != before[i])
      DrawHotspot(i);
}

void DrawFlagIn(const Hotspot& h, int nation)
{
  // Nation 1 is frame 0. An empty slot (0) or a number past the range draws nothing, leaving just
  // the box.
  if (nation >= 1 && nation <= MAX_EQUIP_NATIONS - 1)
    DrawShape(&gScreenContext, &gFlagShapes, nation - 1, h.left + FLAG_INSET, h.top + FLAG_INSET);
}

void DrawValueIn(const Hotspot& h, int value)
{
  SetTextColorIndex(TEXT_COLOUR);
  PrintCentredInRect(h.left + 7, h.top + 6, h.right - 7, h.bottom - 5, &gScreenContext, "%d", value);
  // The text colour is shared state; it is put back so that later printing does not inherit this
  // one.
  SetTextColorIndex(0);
}

void PlayersPostDraw(int index)
{
  const Hotspot& h = gPlayersButtons[index];
  if (index >= PL_NATION_1 && index <= PL_NATION_LAST) {
    DrawFlagIn(h, index - PL_NATION_1 + 1);
  } else if (index >= PL_SLOT_0 && index < PL_AIR_UP_0) {
    // Undoes the slot numbering: button 51 gives 9, so player 9 % 4 = 1 and slot 9 / 4 = 2. Boxes
    // of players out of the game stay empty.
    const int player = (index - PL_SLOT_0) % MAX_PLAYERS;
    if (IsPlayerInGame(player))
      DrawFlagIn(h, gScenario.players[player].nations[(index - PL_SLOT_0) / MAX_PLAYERS]);
  } else if (index >= PL_AIR_0 && index < PL_AIR_0 + MAX_PLAYERS) {
    if (IsPlayerInGame(index - PL_AIR_0))
      DrawValueIn(h, gScenario.players[index - PL_AIR_0].maxAirPoints);
  } else if (index >= PL_PRESTIGE_0 && index < PL_PRESTIGE_0 + MAX_PLAYERS) {
    if (IsPlayerInGame(index - PL_PRESTIGE_0))
      DrawValueIn(h, int(gScenario.players[index - PL_PRESTIGE_0].prestige));
  }
}

// ---- buttons ----

void OnPaletteClick()
{
  // Button 10, the eraser, gives 0 and button 11 gives nation 1, the same values the slots store.
  gNationPaletteSel = s16(gActiveButton - PL_ERASER);
  RefreshPlayersPage();
}

void OnCountClick()
{
  // Button 30 stands for one player, hence the + 1. Choosing fewer players removes the others'
  // units and nations at once, with no question asked.
  SetScenarioPlayerCount(gActiveButton - PL_COUNT_1 + 1);
  RefreshPlayersPage();
}

void OnSideClick()
{
  // Button 39 gives i = 5: player 2, side 1.
  const int i = gActiveButton - PL_SIDE_0;
  SetScenarioPlayerSide(i / 2, i % 2);
  RefreshPlayersPage();
}

void OnSlotClick()
{
  const int i = gActiveButton - PL_SLOT_0;
  const int player = i % MAX_PLAYERS;
  // All five slots are remembered because one click can change others than the one clicked: a
  // nation may land in an earlier slot, and erasing shifts the later ones down.
  const u8 before[SCEN_NATIONS] = {gScenario.players[player].nations[0], gScenario.players[player].nations[1],
                                   gScenario.players[player].nations[2], gScenario.players[player].nations[3],
                                   gScenario.players[player].nations[4]};
  SetPlayerNationSlot(player, i / MAX_PLAYERS, gNationPaletteSel);
  for (int slot = 0; slot < SCEN_NATIONS; ++slot)
    if (gScenario.players[player].nations[slot] != before[slot])
      DrawHotspot(PL_SLOT_0 + MAX_PLAYERS * slot + player);
  // The slots are drawn already; this updates the buttons that depend on them, such as Continue
  // after player 0's first nation is set or erased.
  RefreshPlayersPage();
}

void OnAirStep()
{
  const int b = gActiveButton;
  // The up and down groups are adjacent and four long, so one remainder serves both: button 67
  // gives 5, and 5 % 4 is player 1. Being at or past PL_AIR_DOWN_0 makes it a step down.
  const int player = (b - PL_AIR_UP_0) % MAX_PLAYERS;
  const s16 before = gScenario.players[player].maxAirPoints;
  StepMaxAirPoints(player, b < PL_AIR_DOWN_0 ? 1 : -1);
  if (gScenario.players[player].maxAirPoints != before)
    DrawHotspot(PL_AIR_0 + player);
}

void OnPrestigeStep()
{
  const int b = gActiveButton;
  // Same arithmetic as for the air points: the ups are 74-77 and the downs 78-81, so button 80
  // gives 6 and player 2.
  const int player = (b - PL_PRESTIGE_UP_0) % MAX_PLAYERS;
  const s32 before = gScenario.players[player].prestige;
  StepStartingPrestige(player, b < PL_PRESTIGE_DOWN_0 ? 1 : -1);
  if (gScenario.players[player].prestige != before)
    DrawHotspot(PL_PRESTIGE_0 + player);
}

void PlayersContinue()
{
  // Set before the mode changes, because the player editor works on gCurrentPlayer and should
  // begin with the first player.
  gCurrentPlayer = 0;
  SetGameMode(GM_EDIT_PLAYER, 1);
}

void PlayersToolbarClick() { RunEditorToolbarClick(gActiveButton, nullptr); }

int PlayersMarkOf(int button)
{
  // The tests run by button shape: framed buttons first, then flag boxes, then the two widths of
  // number box. Step arrows and the full-screen catcher match none and get no mark.
  if (button < EDIT_TB_COUNT || (button >= PL_COUNT_1 && button < PL_SLOT_0) || button == PL_CONTINUE)
    return EDIT_MARK_FRAME;
  if ((button >= PL_ERASER && button <= PL_NATION_LAST) || (button >= PL_SLOT_0 && button < PL_AIR_UP_0))
    return SLOT_MARK;
  if (button >= PL_AIR_0 && button < PL_AIR_0 + MAX_PLAYERS)
    return AIR_MARK;
  if (button >= PL_PRESTIGE_0 && button < PL_PRESTIGE_0 + MAX_PLAYERS)
    return PRESTIGE_MARK;
  return EDIT_MARK_NONE;
}

void PlayersHover() { RunEditorPageHover(PlayersMarkOf); }

// Strips what a removed player held from its hexes; its side and deployment bits stay.
bool StripPlayerHexes(int player)
{
  // The shifts by one add the second side's reaction and trigger bits to those of side 0.
  constexpr u32 HELD = HEX_NATION_MASK | HEX_OWNER_MASK | HEX_SUPPLY | HEX_VICTORY | HEX_REACTION_SIDE0
                     | (HEX_REACTION_SIDE0 << 1) | HEX_TRIGGER_SIDE0 | (HEX_TRIGGER_SIDE0 << 1);
  bool changed = false;
  // The map size is limited to the scenario's largest map before it is used to index the hexes; a
  // negative size gives an empty loop.
  const int width = std::clamp<int>(gMapWidth, 0, SCEN_MAX_WIDTH);
  const int height = std::clamp<int>(gMapHeight, 0, SCEN_MAX_HEIGHT);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      ScenarioHex& cell = gScenario.hexes[y][x];
      if (GetHexOwner(&cell) != player)
        continue;
      cell.bits &= ~HELD;
      changed = true;
    }
  return changed;
}

void RemoveScenarioPlayer(int player)
{
  gPlayerTable[player].inGame = 0;
  for (u8& nation : gScenario.players[player].nations)
    nation = 0;
  // Cleared before the units go, so that the selection cannot keep pointing at a destroyed one.
  gCurrentUnit = -1;
  for (int slot = 0; slot < MAX_UNITS; ++slot) {
    Unit* unit = GetUnitPtr(player, slot);
    if (IsUnitSlotInUse(unit))
      DestroyUnit(unit, false, false);
  }
  // The map is reloaded only if a hex was changed, so removing a player without land skips that
  // work.
  if (StripPlayerHexes(player))
    ReloadEditorMap();
}

}  // namespace

// A count outside 2 to 4 is ignored. Going from 4 to 2 removes players 2 and 3; going back to 4
// only switches them on again, with their nations still empty. Players already out are not removed
// a second time.
void SetScenarioPlayerCount(int count)
{
  if (count < 2 || count > MAX_PLAYERS)
    return;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (p < count)
      gPlayerTable[p].inGame = 1;
    else if (IsPlayerInGame(p))
      RemoveScenarioPlayer(p);
  }
}

// An occupied slot is overwritten in place; an empty one passes the nation down to the first gap.
// With nations 5, 7, 0, 0, 0, a click on slot 4 with nation 9 fills slot 2.
void SetPlayerNationSlot(int player, int slot, int nation)
{
  if (!IsPlayerInGame(player) || slot < 0 || slot >= SCEN_NATIONS || nation < 0 || nation > PALETTE_NATIONS)
    return;
  u8* nations = gScenario.players[player].nations;
  if (nation != 0) {
    int target = slot;
    // An empty slot takes the nation only after the last occupied one.
    if (nations[slot] == 0)
      while (target > 0 && nations[target - 1] == 0)
        --target;
    nations[target] = u8(nation);
    return;
  }
  if (nations[slot] == 0)
    return;
  // Moves the later nations down one by one, then clears the last slot that was in use: erasing
  // slot 0 of 5, 7, 9, 0, 0 leaves 7, 9, 0, 0, 0.
  int last = slot;
  while (last + 1 < SCEN_NATIONS && nations[last + 1] != 0) {
    nations[last] = nations[last + 1];
    ++last;
  }
  nations[last] = 0;
}

// The side is kept in the scenario and in the player table, and both must agree. It also indexes
// offensive[], so other values are refused first.
void SetScenarioPlayerSide(int player, int side)
{
  if (!IsPlayerInGame(player) || (side != 0 && side != 1))
    return;
  gScenario.players[player].western = u8(side);
  gPlayerTable[player].side = u8(side);
  gPlayerTable[player].aiStance = gScenario.offensive[side];
}

void StepMaxAirPoints(int player, int delta)
{
  if (!IsPlayerInGame(player))
    return;
  int v = std::clamp<int>(gScenario.players[player].maxAirPoints, 0, MAX_AIR_POINTS);
  if (delta > 0) {
    // Goes up to the next multiple of 5: 12 becomes 12 + 5 - 2 = 15. From 95 the result is 100,
    // past the limit, and wraps to 0.
    v = v + AIR_STEP - v % AIR_STEP;
    if (v > MAX_AIR_POINTS)
      v = 0;
  } else {
    v = v - v % AIR_STEP - AIR_STEP;
    if (v < 0)
      v = MAX_AIR_POINTS;
  }
  gScenario.players[player].maxAirPoints = s16(v);
}

void StepStartingPrestige(int player, int delta)
{
  if (!IsPlayerInGame(player))
    return;
  // Stepped on the whole field, kept in range: a file's 40000 must not wrap through 16 bits.
  const int stored = gScenario.players[player].prestige;
  // Rounds down to a multiple of 500 before stepping: 1234 counts as 1000, so up gives 1500 and
  // down gives 500. A stored 40000 counts as 30000, and a step up from there wraps to 0.
  int v = std::clamp(stored, 0, MAX_PRESTIGE) / PRESTIGE_STEP * PRESTIGE_STEP;
  v += delta > 0 ? PRESTIGE_STEP : -PRESTIGE_STEP;
  if (v > MAX_PRESTIGE)
    v = 0;
  else if (v < 0)
    v = MAX_PRESTIGE;
  gScenario.players[player].prestige = v;
}

void EnterEditPlayers()
{
  gInEditor = 1;
  SetHotspotList(gPlayersButtons);
  // Coming back from a timed wait or a text entry keeps the palette choice and the button states;
  // only the hotspot list is installed again.
  if (gLastGameMode == GM_TIMED_WAIT || gLastGameMode == GM_TEXT_ENTRY)
    return;
  gNationPaletteSel = 0;
  SyncPlayersPage();
}

void DrawEditPlayers()
{
  if (!gRedrawScreen)
    return;
  DrawShape(&gScreenContext, &gStartShapes, 0, 0, 0);
  for (int i = 0; i < 6; ++i)
    DrawShape(&gScreenContext, &gEditPlayerShapes, i, COLUMN_HEADERS[i].x, COLUMN_HEADERS[i].y);
  // Drawn after the backdrop and the column headers, since the full-screen backdrop would cover
  // the buttons.
  DrawAllHotspots();
  gRedrawScreen = 0;
}

void EditPlayersEscape()
{
  // PlayersToolbarClick reads gActiveButton, so Escape stands in for a click on the leave button.
  gActiveButton = EDIT_TB_LEAVE;
  PlayersToolbarClick();
}
