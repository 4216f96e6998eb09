// dossier_screen.cpp -- GM_DOSSIER: the dossier, its medals and the commander's rename.
//
// The screen shows gDossiers of the current player or the copy kept in a high-score entry;
// only the rename changes either, and only the current player's.
#include "screens/dossier_screen.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "game/campaign_progress.h"
#include "game/dossier.h"
#include "game/high_scores.h"
#include "game/player.h"
#include "game/text_table.h"
#include "screens/briefing.h"
#include "screens/unit_panel.h"
#include "shell/app_state.h"
#include "shell/draw_context.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/map_objects.h"
#include "shell/screen.h"
#include "shell/text_draw.h"
#include "shell/text_entry.h"

// Shows one dossier, chosen by gDossierChoice: -1 stands for the current player's, a valid index
// for the copy in that high-score entry. On entry the backdrop is drawn and ChooseDossier fits the
// medal records to the results; DrawDossierScreen then paints text, counts and hotspots over the
// restored background whenever gRedrawScreen is set. Hovering a medal finds its scenario title
// through gMedalSlot, so that array and the medal records have to be filled together. Renaming
// writes straight into the dossier shown, and Done returns to the mode remembered on entry.
s32 gDossierChoice = -1;

namespace {

// These constants are indexes into gDossierHotspots and have to follow its order.
constexpr int DOSSIER_NAME = 0;
constexpr int DOSSIER_MEDAL_FIRST = 1;   // 1-18
constexpr int DOSSIER_RENAME = 19;
constexpr int DOSSIER_DONE = 20;
constexpr int DOSSIER_SCREEN = 21;
constexpr int DOSSIER_RECORD_COUNT = 22;
constexpr int MEDALS = 18;
constexpr int MEDAL_SHAPE_FIRST = 11;   // brilliant victory, victory, minor victory
constexpr int PANEL_X = 242, PANEL_Y = 54;
constexpr int HINT_Y = 67;
constexpr int CATEGORY_PICTURE_FIRST = 1;   // of gInspectShapes
constexpr int NAME_CHARS = 20;
enum : int { TEXT_KILLS = 203, TEXT_LOSSES = 204, TEXT_CAMPAIGN = 507, TEXT_RESULT_FIRST = 34 };

void RestoreDossierNameBackground(int index);
void DossierHover();
void RenameDossier();

// Two rows of nine, 30 pixels apart. Medal 10 is row 1, place 1: left 265 + 30 = 295, top 448. All
// start disabled and hidden until ChooseDossier gives them a shape.
Hotspot Medal(int m)
{
  const int row = m / 9, k = m % 9;
  const int top = row == 0 ? 383 : 448;
  return {.flags = HS_DISABLED, .left = s16(265 + 30 * k), .top = s16(top), .right = s16(294 + 30 * k),
          .bottom = s16(top + 58), .hover = DossierHover};
}

Hotspot Button(int left, int shape, int help, HotspotProc click)
{
  return {.flags = HS_PRE_DRAW | HS_SHOWN | HS_ACTIVE, .left = s16(left), .top = 507, .right = s16(left + 26),
          .bottom = 533, .shapeId = s16(shape), .textId = s16(help), .preDraw = RestoreDossierNameBackground,
          .click = click, .hover = DossierHover};
}

Hotspot gDossierHotspots[] = {
    {.flags = HS_PRE_DRAW | HS_DISABLED | HS_SHOWN, .left = 265, .top = 87, .right = 531, .bottom = 103,
     .preDraw = RestoreDossierNameBackground},
    Medal(0),  Medal(1),  Medal(2),  Medal(3),  Medal(4),  Medal(5),  Medal(6),  Medal(7),  Medal(8),
    Medal(9),  Medal(10), Medal(11), Medal(12), Medal(13), Medal(14), Medal(15), Medal(16), Medal(17),
    Button(472, 95, 506, RenameDossier),
    Button(516, 98, 110, OnDossierDone),
    {.flags = HS_ACTIVE, .left = 0, .top = 0, .right = 800, .bottom = 600, .rightClick = OnDossierDone,
     .hover = DossierHover},
    {.flags = HS_END},
};
// One more than the records in use, for the HS_END terminator.
static_assert(std::size(gDossierHotspots) == DOSSIER_RECORD_COUNT + 1);

s32 gDossierReturnMode = GM_MAIN_MAP;   // the screen Done goes back to
// Indexed by the medal's place on screen; entries past the medals shown may be left from an
// earlier dossier.
u8 gMedalSlot[MEDALS] = {};              // the result slot each shown medal stands for

// Returns the stored dossier itself, not a copy, so a change through the pointer lasts. A choice
// outside the table falls back to the current player, and an invalid player to 0.
Dossier* ShownDossier()
{
  if (gDossierChoice >= 0 && gDossierChoice < HIGH_SCORE_ENTRIES)
    return &gHighScores[gDossierChoice].dossier;
  const int player = gCurrentPlayer >= 0 && gCurrentPlayer < MAX_PLAYERS ? gCurrentPlayer : 0;
  return &gDossiers[player];
}

void DrawDossierBackdrop()
{
  if (gLastGameMode != GM_HIGH_SCORES) {
    DrawPanelBackdrop(&gAirShapes, 0, PANEL_X, PANEL_Y, true);
    return;
  }
  // Coming from the high scores, the start picture is painted first with the panel translucent
  // over it. The result has to be saved, since DrawDossierScreen begins by restoring the
  // background.
  DrawShape(&gScreenContext, &gStartShapes, 0, 0, 0);
  DrawShapeTranslucent(&gScreenContext, &gAirShapes, 0, PANEL_X, PANEL_Y);
  SaveBackground();
}

void ChooseDossier()
{
  SetListButtonActive(gDossierHotspots, DOSSIER_RENAME, gDossierChoice == -1);
  // All medals are cleared first, because this dossier may have fewer than the one shown before.
  for (int m = 0; m < MEDALS; ++m) {
    gDossierHotspots[DOSSIER_MEDAL_FIRST + m].flags = HS_DISABLED;
    gDossierHotspots[DOSSIER_MEDAL_FIRST + m].shapeId = -1;
  }
  if (!gCampaignActive)
    return;
  const Dossier* dossier = ShownDossier();
  int shown = 0;
  for (int slot = 0; slot < DOSSIER_RESULTS && shown < MEDALS; ++slot) {
    const int result = dossier->results[slot];
    // Results above 2 earn no medal and leave no gap: if only slots 0 and 3 qualify, they become
    // medals 0 and 1, and gMedalSlot holds 0 and 3. Results 0-2 pick shapes 11-13.
    if (result > 2)
      continue;
    Hotspot& medal = gDossierHotspots[DOSSIER_MEDAL_FIRST + shown];
    medal.shapeId = s16(MEDAL_SHAPE_FIRST + result);
    // Drawn but disabled; the hover code tells a medal in use by HS_SHOWN.
    medal.flags = HS_SHOWN | HS_DISABLED;
    gMedalSlot[shown++] = u8(slot);
  }
}

void DrawCategoryCounts(const Dossier& dossier)
{
  constexpr int kPictureX[4] = {309, 358, 408, 458};
  for (int c = 0; c < DOSSIER_CATEGORIES; ++c) {
    // Four categories to a row. Category 5 is column 1, row 1: its counts are centred between x
    // 355 and 398, kills from y 240 and losses from y 343.
    const int col = c % 4, row = c / 4;
    const int left = 306 + 49 * col, right = 349 + 49 * col;
    PrintCentredInRect(left, 207 + 33 * row, right, 220 + 33 * row, &gScreenContext, "%d", int(dossier.kills[c]));
    PrintCentredInRect(left, 310 + 33 * row, right, 323 + 33 * row, &gScreenContext, "%d", int(dossier.losses[c]));
    const ShapeItem* item = GetShapeItem(&gInspectShapes, CATEGORY_PICTURE_FIRST + c);
    const int dx = item != nullptr ? item->xOffset : 0, dy = item != nullptr ? item->yOffset : 0;
    // The same picture is drawn twice, once above the kills and once above the losses.
    for (int y : {row == 0 ? 180 : 213, row == 0 ? 283 : 316})
      DrawShape(&gScreenContext, &gInspectShapes, CATEGORY_PICTURE_FIRST + c, kPictureX[col] + dx, y + dy);
  }
}

void DrawCampaignResults(const Dossier& dossier)
{
  PrintCentredInRect(265, 367, 531, 382, &gScreenContext, "%s", TextOf(TEXT_GUI, TEXT_CAMPAIGN));
  for (int i = 0; i < 3; ++i) {
    PrintRightInRect(294, 107 + 16 * i, 321, 121 + 16 * i, &gScreenContext, "%d", int(dossier.resultCounts[i]));
    PrintXY(357, 107 + 16 * i, &gScreenContext, "%s", TextOf(TEXT_GUI, TEXT_RESULT_FIRST + i));
  }
}

// Run before the name record and the two buttons are drawn, so their old pixels don't show
// through.
void RestoreDossierNameBackground(int index)
{
  const Hotspot& h = gDossierHotspots[index];
  RestoreUnderRect(h.left, h.top, h.right, h.bottom);
}

void DrawDossierNameEntry(const char* text)
{
  const Hotspot& h = gDossierHotspots[DOSSIER_NAME];
  // Drops a pending full redraw, which would print the stored name over the text being typed.
  gRedrawScreen = 0;
  RestoreUnderRect(h.left, h.top, h.right, h.bottom);
  const DrawContext line{h.left, h.top, h.right, h.bottom, gScreenContext.surface};
  SetTextColorIndex(9);
  DrawInputText(0, text, &line);
  SetTextColorIndex(0);
}

// At most NAME_CHARS characters: the field keeps its terminator.
void SetDossierName(Dossier* dossier, const char* text)
{
  // Clearing the whole field leaves no tail of a longer old name and supplies the terminator after
  // the copied characters.
  std::memset(dossier->commanderName, 0, DOSSIER_NAME_SIZE);
  std::memcpy(dossier->commanderName, text, strnlen(text, NAME_CHARS));
}

void RenameDossier()
{
  // A dossier kept in a high-score entry is not to be renamed, so this holds even apart from the
  // inactive button.
  if (gDossierChoice != -1)
    return;
  EnterText(NAME_CHARS, 0, "", DrawDossierNameEntry);
  // Esc, or a message that closed the entry, keeps the old name.
  if (!gEntryCancelled && gEntryText[0] != 0)
    SetDossierName(ShownDossier(), gEntryText);
  ReplayDeferredClick();
  RequestRedraw(1);
}

void DossierHover()
{
  const int index = gActiveButton;
  const int old = gHelpButton;
  if (index == old || index < 0 || index >= DOSSIER_RECORD_COUNT)
    return;
  // The button the mouse has left is drawn again before the new record is handled.
  if (old == DOSSIER_RENAME || old == DOSSIER_DONE)
    DrawHotspotOf(gDossierHotspots, old);
  if (index < DOSSIER_MEDAL_FIRST || index > DOSSIER_DONE) {
    HideHint();
  } else if (index == DOSSIER_RENAME || index == DOSSIER_DONE) {
    if (gDossierHotspots[index].flags & HS_ACTIVE)
      DrawHotspotHighlight();
    ShowHotspotHelp();
  } else if (gDossierHotspots[index].flags & HS_SHOWN) {
    // A medal: the title of the scenario it was won in, centred over the panel.
    const char* title = ShownDossier()->resultTitles[gMedalSlot[index - DOSSIER_MEDAL_FIRST]];
    s32 width = 0, height = 0;
    GetShapeSize(&gAirShapes, 0, &width, &height);
    // With a panel 300 pixels wide and a title of 100, the hint starts at 242 + 150 - 50 = 342. An
    // empty title hides the hint.
    if (title[0] != 0)
      ShowHint(PANEL_X + width / 2 - MeasureTextWidth(title) / 2, HINT_Y, 0, "%s", title);
    else
      HideHint();
  } else {
    HideHint();
  }
  gHelpButton = s16(index);
}

}  // namespace

void InitDossierScreen()
{
  SetHotspotList(gDossierHotspots);
  // No record counts as hovered yet, so the first one under the mouse gets its help.
  gHelpButton = -1;
  gRedrawAll = 1;
  // Coming back from a modal box keeps the earlier return mode; otherwise Done would lead to the
  // box.
  if (!IsModalGameMode(gLastGameMode))
    gDossierReturnMode = gLastGameMode;
  DrawDossierBackdrop();
  ChooseDossier();
  gRedrawScreen = 1;
}

void DrawDossierScreen()
{
  // Does nothing until a redraw is asked for, and clears the request at the end.
  if (!gRedrawScreen)
    return;
  RestoreBackground();
  const Dossier& dossier = *ShownDossier();
  SetTextColorIndex(9);
  // 1. The name and the two headings, 2. and 3. the counts under their pictures.
  PrintCentredInRect(265, 87, 531, 102, &gScreenContext, "%s", dossier.commanderName);
  PrintCentredInRect(265, 167, 531, 182, &gScreenContext, "%s", TextOf(TEXT_GUI, TEXT_KILLS));
  PrintCentredInRect(265, 270, 531, 285, &gScreenContext, "%s", TextOf(TEXT_GUI, TEXT_LOSSES));
  DrawCategoryCounts(dossier);
  // 4. A campaign's results.
  if (gCampaignActive)
    DrawCampaignResults(dossier);
  SetTextColorIndex(0);
  // 5. The buttons and medals.
  DrawHotspotTable(gDossierHotspots);
  gRedrawScreen = 0;
}

void OnDossierDone()
{
  gRedrawAll = 1;
  SetGameMode(gDossierReturnMode, 1);
}
