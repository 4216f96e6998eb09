// game_config.cpp -- GM_EDIT_GAME_CONFIG: the scenario header's settings page.
//
// There is no confirm or cancel: every click and every entry writes straight into
// gScenario (and, through the offense flags, into the players' stances). Stepped values stay
// inside the ranges the page offers even when a loaded file held others.
#include "editor/game_config.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "editor/editor_pages.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/weather.h"
#include "screens/scenario_select.h"
#include "shell/draw_context.h"
#include "shell/app_state.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/text_draw.h"
#include "shell/text_entry.h"

namespace {

// The values are indexes into gGameConfigButtons, after the toolbar's ten buttons, so enum and
// list must keep one order. OnStepButton, OnRadioButton and ConfigMarkOf also test ranges of them,
// such as CFG_TOTAL_UP to CFG_NORM: a button added inside such a block falls into its range, and
// one moved away drops out of it.
enum ConfigButton : int {
  CFG_DESCRIPTION = EDIT_TB_COUNT,
  CFG_NAME,
  CFG_DAY_UP, CFG_DAY_DOWN, CFG_DAY,
  CFG_MONTH_UP, CFG_MONTH_DOWN, CFG_MONTH,
  CFG_YEAR_UP, CFG_YEAR_DOWN, CFG_YEAR,
  CFG_LATITUDE_0, CFG_LATITUDE_LAST = CFG_LATITUDE_0 + 4,
  CFG_SKY_0, CFG_SKY_LAST = CFG_SKY_0 + 3,
  CFG_GROUND_0, CFG_GROUND_1,
  CFG_DAY_TURN, CFG_NIGHT_TURN,
  CFG_TOTAL_UP, CFG_TOTAL_DOWN, CFG_TOTAL,
  CFG_BRILLIANT_UP, CFG_BRILLIANT_DOWN, CFG_BRILLIANT,
  CFG_NORM_UP, CFG_NORM_DOWN, CFG_NORM,
  CFG_AIR_UP, CFG_AIR_DOWN, CFG_AIR,
  CFG_OTHER_AIR_UP, CFG_OTHER_AIR_DOWN, CFG_OTHER_AIR,
  CFG_WEST_YES, CFG_WEST_NO,
  CFG_EAST_YES, CFG_EAST_NO,
  CFG_CONTINUE,
  CFG_CATCHER,
  CFG_BUTTON_COUNT
};

constexpr int MAX_TURNS = 30;
constexpr int MAX_YEAR = 127;
constexpr int AIR_STEP = 5, MAX_AIR_LEVEL = 100;
constexpr int DESCRIPTION_CHARS = SCEN_DESCRIPTION_SIZE - 2;   // 499
// A text of 497 characters may still take a break, which makes it 498 and leaves room for one more
// typed character.
constexpr int DESCRIPTION_BREAK_LIMIT = DESCRIPTION_CHARS - 1;  // no line break from 498 on
constexpr int TEXT_DEFAULT_NAME = 244;
constexpr int NAME_AREA = 140, DESCRIPTION_AREA = 139;
constexpr int NAME_MARK = 1, VALUE_MARK = 4, RADIO_MARK = 2;   // MG_SNAP frames
constexpr u8 TEXT_COLOUR = 9;

void ConfigToolbarClick();
void ConfigHover();
void ConfigPostDraw(int index);
void EnterScenarioDescription();
void EnterScenarioName();
void OnStepButton();
void OnRadioButton();
void GameConfigContinue();

constexpr u16 BUTTON = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW;
constexpr u16 ARROW = BUTTON | HS_FIRE_ON_PRESS;
// Without HS_ACTIVE: a value box shows its number and a hint but has no click routine, as the
// arrows beside it do the work.
constexpr u16 VALUE = HS_SHOWN | HS_PRE_DRAW | HS_POST_DRAW;

// All arrows share OnStepButton, which tells them apart by gActiveButton alone, so an arrow's
// place in the list decides what it changes.
constexpr Hotspot Arrow(int left, int top, int shape, int hint)
{
  return {.flags = ARROW, .left = s16(left), .top = s16(top), .right = s16(left + 16), .bottom = s16(top + 8),
          .shapeId = s16(shape), .textId = s16(hint), .preDraw = RestoreButtonBackground, .click = OnStepButton,
          .hover = ConfigHover};
}
constexpr Hotspot ValueBox(int left, int top, int hint)
{
  return {.flags = VALUE, .left = s16(left), .top = s16(top), .right = s16(left + 40), .bottom = s16(top + 25),
          .shapeId = 154, .textId = s16(hint), .preDraw = RestoreButtonBackground, .postDraw = ConfigPostDraw,
          .hover = ConfigHover};
}
// w counts both edge pixels, hence the - 1: a width of 33 at left 58 ends at 90.
constexpr Hotspot Radio(int left, int top, int w, int shape, int hint)
{
  return {.flags = BUTTON, .left = s16(left), .top = s16(top), .right = s16(left + w - 1), .bottom = s16(top + 25),
          .shapeId = s16(shape), .textId = s16(hint), .preDraw = RestoreButtonBackground, .click = OnRadioButton,
          .hover = ConfigHover};
}

#define TOOLBAR(i) MakeEditorToolbarButton(i, ConfigToolbarClick, ConfigHover, RestoreButtonBackground)

// One entry per ConfigButton value, in the enum's order, which is not the order on screen:
// brilliant (top 283) and norm (316) stand above total (349), though total comes first here. The
// catcher covers the whole screen, so it stays behind the other buttons, last before HS_END.
Hotspot gGameConfigButtons[] = {
    TOOLBAR(0), TOOLBAR(1), TOOLBAR(2), TOOLBAR(3), TOOLBAR(4),
    TOOLBAR(5), TOOLBAR(6), TOOLBAR(7), TOOLBAR(8), TOOLBAR(9),
    {.flags = BUTTON | HS_POST_DRAW, .left = 331, .top = 98, .right = 733, .bottom = 239, .shapeId = 308,
     .textId = 138, .preDraw = RestoreButtonBackground, .postDraw = ConfigPostDraw,
     .click = EnterScenarioDescription, .hover = ConfigHover},
    {.flags = BUTTON | HS_POST_DRAW, .left = 29, .top = 98, .right = 295, .bottom = 125, .shapeId = 155,
     .textId = 347, .preDraw = RestoreButtonBackground, .postDraw = ConfigPostDraw, .click = EnterScenarioName,
     .hover = ConfigHover},
    Arrow(96, 190, 110, 353), Arrow(34, 190, 109, 354), ValueBox(53, 181, 349),
    Arrow(184, 190, 110, 351), Arrow(122, 190, 109, 352), ValueBox(141, 181, 348),
    Arrow(271, 190, 110, 355), Arrow(209, 190, 109, 356), ValueBox(228, 181, 350),
    Radio(58, 306, 33, 161, 544), Radio(102, 306, 33, 162, 545), Radio(146, 306, 33, 163, 546),
    Radio(190, 306, 33, 164, 547), Radio(234, 306, 33, 165, 548),
    Radio(73, 366, 33, 158, 185), Radio(117, 366, 33, 159, 186), Radio(161, 366, 33, 160, 187),
    Radio(205, 366, 33, 157, 188),
    Radio(117, 428, 33, 156, 170), Radio(161, 428, 33, 157, 171),
    Radio(117, 488, 33, 158, 481), Radio(161, 488, 33, 183, 482),
    Arrow(716, 358, 110, 358), Arrow(654, 358, 109, 359), ValueBox(673, 349, 357),
    Arrow(716, 292, 110, 358), Arrow(654, 292, 109, 359), ValueBox(673, 283, 357),
    Arrow(716, 325, 110, 358), Arrow(654, 325, 109, 359), ValueBox(673, 316, 357),
    Arrow(716, 439, 110, 542), Arrow(654, 439, 109, 543), ValueBox(673, 430, 505),
    Arrow(716, 406, 110, 542), Arrow(654, 406, 109, 543), ValueBox(673, 397, 505),
    Radio(663, 512, 26, 168, 551), Radio(699, 512, 26, 169, 552),
    Radio(663, 479, 26, 168, 551), Radio(699, 479, 26, 169, 552),
    {.flags = BUTTON, .left = 756, .top = 548, .right = 781, .bottom = 573, .shapeId = 98, .textId = 535,
     .preDraw = RestoreButtonBackground, .click = GameConfigContinue, .hover = ConfigHover},
    {.flags = HS_DISABLED, .left = 0, .top = 0, .right = 799, .bottom = 599, .hover = ConfigHover},
    {.flags = HS_END},
};
#undef TOOLBAR
// The extra entry is the HS_END marker. This notices a missing or surplus entry, but not two
// entries that changed places.
static_assert(sizeof gGameConfigButtons / sizeof gGameConfigButtons[0] == CFG_BUTTON_COUNT + 1);
static_assert(CFG_BUTTON_COUNT == 55);

// The page's printed labels: text area, GUI text.
struct ConfigLabel {
  int area, text;
};
constexpr ConfigLabel CONFIG_LABELS[] = {
    {121, 553}, {122, 138}, {123, 245}, {124, 481}, {125, 483}, {126, 484}, {128, 249}, {120, 555}, {130, 554},
    {129, 248}, {131, 247}, {134, 246}, {132, 539}, {133, 540}, {136, 557}, {135, 556}, {137, 549}, {138, 550},
};

// ---- values ----

int ClampedMonth() { return std::clamp<int>(gScenario.startMonth, 1, 12); }
// The year is kept as 0 to 127 and becomes four digits only in GetDisplayedYear when drawn, so the
// date steps work on the small number.
int ClampedYear() { return std::clamp<int>(gScenario.startYear, 0, MAX_YEAR); }

void LowerDayToMonth()
{
  // Reads the stored month and year, so it has to run after the new one is written: 31 March
  // stepped to April becomes the 30th, and 29 February becomes the 28th in a year without a leap
  // day.
  const int days = DaysInMonth(ClampedMonth(), ClampedYear());
  gScenario.startDay = s16(std::clamp<int>(gScenario.startDay, 1, days));
}

// 1 <= brilliant <= norm <= total <= 30, minor = total: what the buttons keep, restored
// here when a loaded file broke it.
void KeepTurnOrder()
{
  Scenario& s = gScenario;
  // The clamps go from the total inwards, so each upper bound is already at least 1 and std::clamp
  // never gets a range with its ends swapped. A loaded total, norm and brilliant of 40, 35 and 0
  // become 30, 30 and 1.
  s.totalTurns = u8(std::clamp<int>(s.totalTurns, 1, MAX_TURNS));
  s.turnLimits[1] = u8(std::clamp<int>(s.turnLimits[1], 1, s.totalTurns));
  s.turnLimits[0] = u8(std::clamp<int>(s.turnLimits[0], 1, s.turnLimits[1]));
  s.turnLimits[2] = s.totalTurns;
}

// Both entries get half the turns, rounded down: 15 turns give 7, a single turn gives 0.
void SetTriggerEnds()
{
  gScenario.triggerEndTurn[0] = gScenario.triggerEndTurn[1] = u8(gScenario.totalTurns / 2);
}

// ---- the radio groups ----

// Checks button first + checkedIndex (-1: none) of a group of count buttons; with redraw the
// buttons whose flags changed are drawn.
void SyncRadioGroup(int first, int count, int checkedIndex, bool redraw)
{
  for (int i = 0; i < count; ++i) {
    Hotspot& h = gGameConfigButtons[first + i];
    const bool checked = i == checkedIndex;
    // A button already in the right state is skipped. What is left is known to be wrong, so
    // flipping the bit corrects it, both for the newly checked button and for the one that has to
    // be released.
    if (((h.flags & HS_CHECKED) != 0) == checked)
      continue;
    h.flags ^= HS_CHECKED;
    if (redraw)
      DrawHotspot(first + i);
  }
}

// A flag shown as a yes button then a no button: 1 is the first, 0 the second.
int YesNoIndex(int value) { return value == 1 ? 0 : value == 0 ? 1 : -1; }

// A value the page has no button for gives -1, which leaves its group with nothing checked. The
// value itself stays in gScenario until a button of that group is clicked.
int ValueIndex(int value, int count) { return (value >= 0 && value < count) ? value : -1; }

// Fields and buttons are tied by position: value n belongs to the button n places after the
// group's first, which is also how OnRadioButton turns a click back into a value.
void SyncLatitudeButtons(bool redraw) { SyncRadioGroup(CFG_LATITUDE_0, 5, ValueIndex(gScenario.latitude, 5), redraw); }
void SyncSkyButtons(bool redraw) { SyncRadioGroup(CFG_SKY_0, 4, ValueIndex(gScenario.weather, 4), redraw); }
void SyncGroundButtons(bool redraw) { SyncRadioGroup(CFG_GROUND_0, 2, ValueIndex(gScenario.ground, 2), redraw); }
void SyncDayNightButtons(bool redraw) { SyncRadioGroup(CFG_DAY_TURN, 2, YesNoIndex(gScenario.firstTurnDay), redraw); }
void SyncOffenseButtons(int side, bool redraw)
{
  // Side 1 owns the western pair of buttons and side 0 the eastern one.
  SyncRadioGroup(side == 1 ? CFG_WEST_YES : CFG_EAST_YES, 2, YesNoIndex(gScenario.offensive[side]), redraw);
}

void SyncGameConfigButtons()
{
  // Nothing is drawn by this routine: with redraw false only the flags are set, and
  // DrawEditGameConfig shows them later. The stances are set as well, so players that disagree
  // with the offense flags are brought in line as soon as the page opens.
  SetEditorToolbarStates(EDIT_TB_SETTINGS, -1);
  SyncLatitudeButtons(false);
  SyncSkyButtons(false);
  SyncGroundButtons(false);
  SyncDayNightButtons(false);
  SyncOffenseButtons(0, false);
  SyncOffenseButtons(1, false);
  SyncPlayerStances();
}

// ---- drawing ----

// inset: pixels kept free left and right of the number.
void DrawValue(const Hotspot& h, int value, int inset = 7)
{
  // The box spans 40 pixels, so the usual inset leaves 26 for the number and the year's inset of 2
  // leaves 36. The colour setting outlasts the call, which is why it is put back to 0.
  SetTextColorIndex(TEXT_COLOUR);
  PrintCentredInRect(h.left + inset, h.top + 6, h.right - inset, h.bottom - 5, &gScreenContext, "%d", value);
  SetTextColorIndex(0);
}

const char* ScenarioTitle()
{
  // The cast turns a negative id into a huge number, so one comparison rejects both ends of the
  // range. An empty text counts as no title too, and callers then fall back on gEditScenarioName
  // or take a new text entry.
  if (static_cast<unsigned>(gScenario.titleId) >= TEXTS_PER_SLOT)
    return nullptr;
  const char* title = TextOf(TEXT_SCENARIO, gScenario.titleId);
  return title[0] != 0 ? title : nullptr;
}

void ConfigPostDraw(int index)
{
  const Hotspot& h = gGameConfigButtons[index];
  // Numbers are read from gScenario at the moment of drawing, so after a change it is enough to
  // call DrawHotspot on the box.
  const Scenario& s = gScenario;
  switch (index) {
    case CFG_DESCRIPTION:
      SetTextColorIndex(TEXT_COLOUR);
      DrawTextWithCursor(gDescTopLine, gScenarioDescription, &gEditTextContext, 0);
      SetTextColorIndex(0);
      break;
    case CFG_NAME: {
      const char* title = ScenarioTitle();
      SetTextColorIndex(TEXT_COLOUR);
      PrintInArea(NAME_AREA, "%s", title != nullptr ? title : gEditScenarioName);
      SetTextColorIndex(0);
      break;
    }
    case CFG_DAY: DrawValue(h, s.startDay); break;
    case CFG_MONTH: DrawValue(h, s.startMonth); break;
    case CFG_YEAR: DrawValue(h, GetDisplayedYear(s.startYear), 2); break;   // four digits
    case CFG_TOTAL: DrawValue(h, s.totalTurns); break;
    case CFG_BRILLIANT: DrawValue(h, s.turnLimits[0]); break;
    case CFG_NORM: DrawValue(h, s.turnLimits[1]); break;
    case CFG_AIR: DrawValue(h, s.startAirLevel); break;
    // Both air boxes come from one stored level: 35 shows as 35 in CFG_AIR and as 65 here.
    case CFG_OTHER_AIR: DrawValue(h, MAX_AIR_LEVEL - s.startAirLevel); break;
    default: break;
  }
}

// ---- the two text entries ----

void DrawNameEntry(const char* text)
{
  const Hotspot& h = gGameConfigButtons[CFG_NAME];
  // EnterText calls this with the text typed so far. Background and box go down first, or letters
  // of a longer earlier text would stay visible after a deletion.
  RestoreButtonBackground(CFG_NAME);
  DrawGuiShape(&gScreenContext, h.shapeId, h.left, h.top);
  const TextArea& a = gTextAreas[NAME_AREA];
  // The field is the name's text area, not the whole button, so the typed text uses the same area
  // as the finished name in ConfigPostDraw.
  const DrawContext field{a.x1, a.y1, a.x2, a.y2, gScreenContext.surface};
  SetTextColorIndex(TEXT_COLOUR);
  DrawInputText(0, text, &field);
  SetTextColorIndex(0);
}

// The description box with the text being typed; a text longer than the box shows its end.
void DrawDescriptionEntry(const char* text)
{
  const Hotspot& h = gGameConfigButtons[CFG_DESCRIPTION];
  RestoreButtonBackground(CFG_DESCRIPTION);
  DrawGuiShape(&gScreenContext, h.shapeId, h.left, h.top);
  const int rows = (gEditTextContext.y1 - gEditTextContext.y0 + 1) / 14;
  const int first = std::max(0, CountTextLines(text, &gEditTextContext) - rows);
  SetTextColorIndex(TEXT_COLOUR);
  DrawInputText(first, text, &gEditTextContext);
  SetTextColorIndex(0);
}

// The typed name becomes the title's text; false when no text entry was free for it.
bool StoreScenarioTitle(const char* text)
{
  // The size includes the closing zero, which the memcpy below copies along with the text.
  const int size = int(std::strlen(text)) + 1;
  // A scenario with a title asks for its own entry again at the new size; one without takes a new
  // entry. On failure titleId is left as it was.
  const int index = ScenarioTitle() != nullptr ? AllocTextAt(TEXT_SCENARIO, gScenario.titleId, size)
                                               : AllocText(TEXT_SCENARIO, size);
  if (index < 0)
    return false;
  std::memcpy(gTextTable[TEXT_SCENARIO][index], text, size_t(size));
  gScenario.titleId = s16(index);
  return true;
}

// The name has two homes: gEditScenarioName is the typing buffer, and the text that titleId points
// to belongs to the scenario. Where both exist, the title is the one shown.
void EnterScenarioName()
{
  // 1. The entry starts from the title when there is one.
  if (const char* title = ScenarioTitle())
    std::snprintf(gEditScenarioName, sizeof gEditScenarioName, "%s", title);
  // 2. At most 30 printable characters, in place over the box.
  EnterText(EDIT_NAME_CHARS, 0, gEditScenarioName, DrawNameEntry);
  // 3-4. A name becomes the title; an empty one changes nothing, or brings the default
  // name back. Esc keeps what was there.
  if (!gEntryCancelled && gEntryText[0] != 0) {
    if (!StoreScenarioTitle(gEntryText))
      return;
  } else if (!gEntryCancelled && ScenarioTitle() == nullptr) {
    // Only the typing buffer receives the default. titleId stays as it is, so the box shows a name
    // while the scenario still has no title.
    std::snprintf(gEditScenarioName, sizeof gEditScenarioName, "%s", TextOf(TEXT_GUI, TEXT_DEFAULT_NAME));
  }
  // 5. Shown; the click that ended the entry goes on.
  DrawHotspot(CFG_NAME);
  ReplayDeferredClick();
  RequestRedraw(0);
}

void EnterScenarioDescription()
{
  // One pass per Enter: the text is stored, a line break is added and the entry opens again on the
  // longer text. Typing "ab" and Enter starts the second pass with "ab" and a break. The mode is
  // tested as well, since it can change while EnterText waits.
  for (;;) {
    EnterText(DESCRIPTION_CHARS, 0, gScenarioDescription, DrawDescriptionEntry);
    // An empty result keeps the old description; Esc keeps what was typed.
    const bool typed = gEntryText[0] != 0;
    if (typed)
      std::snprintf(gScenarioDescription, sizeof gScenarioDescription, "%.*s", DESCRIPTION_CHARS, gEntryText);
    if (gEntryCancelled || gEntryEndedByClick || gGameMode != GM_EDIT_GAME_CONFIG)
      break;
    // Enter: a new line, while there is room for one.
    const size_t length = std::strlen(gScenarioDescription);
    // At 498 characters Enter adds nothing and the entry simply reopens. An emptied entry gets no
    // break either, or the old description it keeps would grow by a line.
    if (typed && length < size_t(DESCRIPTION_BREAK_LIMIT)) {
      gScenarioDescription[length] = '\n';
      gScenarioDescription[length + 1] = 0;
    }
  }
  // The box is drawn before the click is passed on, because that click may lead to another page.
  DrawHotspot(CFG_DESCRIPTION);
  ReplayDeferredClick();
}

// ---- buttons ----

void RedrawButtons(std::initializer_list<int> buttons)
{
  for (int b : buttons)
    DrawHotspot(b);
}

void OnStepButton()
{
  switch (gActiveButton) {
    case CFG_DAY_UP: StepScenarioDay(1); RedrawButtons({CFG_DAY}); break;
    case CFG_DAY_DOWN: StepScenarioDay(-1); RedrawButtons({CFG_DAY}); break;
    // The day box goes with the month and the year, since LowerDayToMonth may have changed it.
    case CFG_MONTH_UP: StepScenarioMonth(1); RedrawButtons({CFG_MONTH, CFG_DAY}); break;
    case CFG_MONTH_DOWN: StepScenarioMonth(-1); RedrawButtons({CFG_MONTH, CFG_DAY}); break;
    case CFG_YEAR_UP: StepScenarioYear(1); RedrawButtons({CFG_YEAR, CFG_DAY}); break;
    case CFG_YEAR_DOWN: StepScenarioYear(-1); RedrawButtons({CFG_YEAR, CFG_DAY}); break;
    case CFG_TOTAL_UP: StepTotalTurns(1); break;
    case CFG_TOTAL_DOWN: StepTotalTurns(-1); break;
    case CFG_BRILLIANT_UP: StepBrilliantTurns(1); break;
    case CFG_BRILLIANT_DOWN: StepBrilliantTurns(-1); break;
    case CFG_NORM_UP: StepNormTurns(1); break;
    case CFG_NORM_DOWN: StepNormTurns(-1); break;
    case CFG_AIR_UP: StepAirLevel(AIR_STEP); break;
    case CFG_AIR_DOWN: StepAirLevel(-AIR_STEP); break;
    // The other side's share: its up arrow lowers the level.
    case CFG_OTHER_AIR_UP: StepAirLevel(-AIR_STEP); break;
    case CFG_OTHER_AIR_DOWN: StepAirLevel(AIR_STEP); break;
    // Leaving here keeps other buttons away from the open-ended test below, so CFG_AIR_UP and
    // beyond can only mean the four air arrows.
    default: return;
  }
  // One arrow can move all three limits: a raised limit pushes up those above it, a lowered one
  // pulls down those below.
  if (gActiveButton >= CFG_TOTAL_UP && gActiveButton <= CFG_NORM)
    RedrawButtons({CFG_TOTAL, CFG_BRILLIANT, CFG_NORM});
  else if (gActiveButton >= CFG_AIR_UP)
    RedrawButtons({CFG_AIR, CFG_OTHER_AIR});
}

void OnRadioButton()
{
  // The distance from the first button of a group is the value stored: the third sky button stores
  // 2. The sync call then moves the check mark and redraws only what changed.
  const int b = gActiveButton;
  if (b >= CFG_LATITUDE_0 && b <= CFG_LATITUDE_LAST) {
    gScenario.latitude = u8(b - CFG_LATITUDE_0);
    SyncLatitudeButtons(true);
  } else if (b >= CFG_SKY_0 && b <= CFG_SKY_LAST) {
    gScenario.weather = u8(b - CFG_SKY_0);
    SyncSkyButtons(true);
  } else if (b == CFG_GROUND_0 || b == CFG_GROUND_1) {
    gScenario.ground = u8(b - CFG_GROUND_0);
    SyncGroundButtons(true);
  } else if (b == CFG_DAY_TURN || b == CFG_NIGHT_TURN) {
    gScenario.firstTurnDay = b == CFG_DAY_TURN ? 1 : 0;
    SyncDayNightButtons(true);
  } else if (b >= CFG_WEST_YES && b <= CFG_EAST_NO) {
    // West comes before east in the enum, so within this block everything up to CFG_WEST_NO is
    // side 1.
    const int side = b <= CFG_WEST_NO ? 1 : 0;
    const bool yes = b == CFG_WEST_YES || b == CFG_EAST_YES;
    // Goes through SetSideOffense and not straight into gScenario, because the players' stances
    // have to follow the flag.
    SetSideOffense(side, yes ? 1 : 0);
    SyncOffenseButtons(side, true);
  }
}

void GameConfigContinue() { SetGameMode(GM_EDIT_PLAYERS, 1); }

void ConfigToolbarClick() { RunEditorToolbarClick(gActiveButton, nullptr); }

int ConfigMarkOf(int button)
{
  // The ranges here and below work only while the enum keeps buttons of one kind together. Arrows
  // and the catcher match no test and end with EDIT_MARK_NONE.
  if (button < EDIT_TB_COUNT || (button >= CFG_WEST_YES && button <= CFG_CONTINUE))
    return EDIT_MARK_FRAME;
  switch (button) {
    case CFG_DESCRIPTION: return EDIT_MARK_FLASH;
    case CFG_NAME: return NAME_MARK;
    case CFG_DAY: case CFG_MONTH: case CFG_YEAR: case CFG_TOTAL: case CFG_BRILLIANT: case CFG_NORM:
    case CFG_AIR: case CFG_OTHER_AIR: return VALUE_MARK;
    default: break;
  }
  if (button >= CFG_LATITUDE_0 && button <= CFG_NIGHT_TURN)
    return RADIO_MARK;
  return EDIT_MARK_NONE;
}

void ConfigHover() { RunEditorPageHover(ConfigMarkOf); }

}  // namespace

void StepScenarioDay(int delta)
{
  const int days = DaysInMonth(ClampedMonth(), ClampedYear());
  // Only the sign of delta counts. The day turns within its month and carries nothing over: a step
  // up from the 30th of a 30-day month gives 1 and leaves the month alone.
  int day = std::clamp<int>(gScenario.startDay, 1, days) + (delta > 0 ? 1 : -1);
  if (day > days)
    day = 1;
  else if (day < 1)
    day = days;
  gScenario.startDay = s16(day);
}

void StepScenarioMonth(int delta)
{
  // December steps up to January of the same year. The new month is stored before LowerDayToMonth
  // runs, so 31 January goes to the last day of February.
  int month = ClampedMonth() + (delta > 0 ? 1 : -1);
  month = month > 12 ? 1 : month < 1 ? 12 : month;
  gScenario.startMonth = s16(month);
  LowerDayToMonth();
}

void StepScenarioYear(int delta)
{
  int year = ClampedYear() + (delta > 0 ? 1 : -1);
  year = year > MAX_YEAR ? 0 : year < 0 ? MAX_YEAR : year;
  gScenario.startYear = s16(year);
  LowerDayToMonth();
}

void StepTotalTurns(int delta)
{
  // Repaired first, so the comparisons below can rely on the order of the limits. At the end of
  // the range this repair is all that happens.
  KeepTurnOrder();
  Scenario& s = gScenario;
  if (delta > 0 && s.totalTurns < MAX_TURNS) {
    ++s.totalTurns;
  } else if (delta < 0 && s.totalTurns > 1) {
    --s.totalTurns;
    // The smaller limits may not stay above the total: total 10, norm 10 and brilliant 8 become 9,
    // 9 and 8, and the trigger ends become 4.
    s.turnLimits[1] = std::min(s.turnLimits[1], s.totalTurns);
    s.turnLimits[0] = std::min(s.turnLimits[0], s.totalTurns);
  } else {
    return;
  }
  s.turnLimits[2] = s.totalTurns;
  SetTriggerEnds();
}

void StepBrilliantTurns(int delta)
{
  KeepTurnOrder();
  Scenario& s = gScenario;
  if (delta > 0 && s.turnLimits[0] < MAX_TURNS) {
    // Going up pushes the others along: 5, 5 and 5 become 6, 6 and 6. Going down moves brilliant
    // alone, since no other limit lies below it.
    ++s.turnLimits[0];
    if (s.totalTurns < s.turnLimits[0])
      s.totalTurns = s.turnLimits[2] = s.turnLimits[0];
    if (s.turnLimits[1] < s.turnLimits[0])
      s.turnLimits[1] = s.turnLimits[0];
  } else if (delta < 0 && s.turnLimits[0] >= 2) {
    --s.turnLimits[0];
  }
}

void StepNormTurns(int delta)
{
  KeepTurnOrder();
  Scenario& s = gScenario;
  if (delta > 0 && s.turnLimits[1] < MAX_TURNS) {
    ++s.turnLimits[1];
    if (s.totalTurns < s.turnLimits[1])
      s.totalTurns = s.turnLimits[2] = s.turnLimits[1];
  } else if (delta < 0 && s.turnLimits[1] >= 2) {
    --s.turnLimits[1];
    // With norm and brilliant both at 6, a step down gives 5 and 5, while the total keeps its
    // value.
    s.turnLimits[0] = std::min(s.turnLimits[0], s.turnLimits[1]);
  }
}

void StepAirLevel(int delta)
{
  // A loaded level above 100 counts as 100, so its first step down gives 95.
  int level = std::min<int>(gScenario.startAirLevel, MAX_AIR_LEVEL);
  if (delta > 0) {
    if (level >= MAX_AIR_LEVEL)
      return;
    // The division drops the remainder, so a level between two steps goes to the next multiple of
    // 5: 33 becomes 35, and 98 becomes 100.
    level = level / AIR_STEP * AIR_STEP + AIR_STEP;
  } else {
    if (level <= 0)
      return;
    // Without the - 1 a level already on a step would not move: 35 becomes 34 / 5 * 5 = 30, and 33
    // becomes 30 as well.
    level = (level - 1) / AIR_STEP * AIR_STEP;
  }
  gScenario.startAirLevel = u8(level);
}

void SetSideOffense(int side, int offense)
{
  if (side != 0 && side != 1)
    return;
  gScenario.offensive[side] = offense ? 1 : 0;
  SyncPlayerStances();
}

void SyncPlayerStances()
{
  // The whole table is set, whether or not a player is in the game, and a side other than 1 reads
  // the flag of side 0.
  for (Player& player : gPlayerTable)
    player.aiStance = gScenario.offensive[player.side == 1 ? 1 : 0];
}

void EnterEditGameConfig()
{
  // 1. The page's list; the description box's context.
  gInEditor = 1;
  SetHotspotList(gGameConfigButtons);
  const TextArea& area = gTextAreas[DESCRIPTION_AREA];
  // Set before the early return below, because the finished description and the one being typed
  // are both drawn through this shared context.
  gEditTextContext = DrawContext{area.x1, area.y1, area.x2, area.y2, gScreenContext.surface};
  // 2. Back from an entry or a wait the page stays as it was.
  if (gLastGameMode == GM_TIMED_WAIT || gLastGameMode == GM_TEXT_ENTRY)
    return;
  // 3. The buttons from the scenario.
  gDescTopLine = 0;
  SyncGameConfigButtons();
}

void DrawEditGameConfig()
{
  // Only a full redraw passes: single changes are drawn at once with DrawHotspot. The picture goes
  // first, then labels and buttons on top of it.
  if (!gRedrawScreen)
    return;
  DrawShape(&gScreenContext, &gStartShapes, 0, 0, 0);
  SetTextColorIndex(TEXT_COLOUR);
  for (const ConfigLabel& label : CONFIG_LABELS)
    PrintInArea(label.area, "%s", TextOf(TEXT_GUI, label.text));
  SetTextColorIndex(0);
  DrawAllHotspots();
  gRedrawScreen = 0;
}

void EditGameConfigEscape()
{
  // The toolbar routine acts on gActiveButton, so Esc has to pose as a click on the leave button.
  gActiveButton = EDIT_TB_LEAVE;
  ConfigToolbarClick();
}
