// high_score_screen.cpp -- GM_HIGH_SCORES: the table of the five best campaign commanders.
//
// It only reads gHighScores; a line's button opens the dossier kept in that entry.
#include "screens/high_score_screen.h"

#include <iterator>

#include "game/campaign_progress.h"
#include "game/high_scores.h"
#include "game/text_table.h"
#include "screens/dossier_screen.h"
#include "shell/draw_context.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

namespace {

// Shows the saved commanders as rows of name, score and rank, and opens the dossier of a chosen
// row. Entry paints the backdrop and panel once, saves them as the background and enables the
// buttons of used entries. Each requested draw restores that picture and runs the hotspot table,
// whose post-draw routine prints the texts. Hover and click both work from gActiveButton, an index
// into that table, so its order and the index constants must stay in step.
constexpr int HIGH_SCORE_DOSSIER_FIRST = 0;   // 0-4
constexpr int HIGH_SCORE_LINE_FIRST = 5;      // 5-9
constexpr int HIGH_SCORE_DONE = 10;
constexpr int HIGH_SCORE_SCREEN = 11;
constexpr int HIGH_SCORE_RECORD_COUNT = 12;
constexpr int PANEL_X = 120, PANEL_Y = 170;
enum : int { AREA_NAME = 183, AREA_SCORE = 188, AREA_RANK = 193 };

void DrawHighScoreLine(int index);
void HighScoreHover();
void OpenHighScoreDossier();

// Rows are 37 pixels apart: k = 2 gives top 254 and bottom 279, level with the top of Line(2).
Hotspot DossierButton(int k)
{
  return {.flags = HS_SHOWN | HS_ACTIVE, .left = 133, .top = s16(180 + 37 * k), .right = 158,
          .bottom = s16(205 + 37 * k), .shapeId = 79, .textId = 54, .postDraw = DrawHighScoreLine,
          .click = OpenHighScoreDossier, .hover = HighScoreHover};
}

Hotspot Line(int k)
{
  return {.flags = HS_POST_DRAW | HS_SHOWN, .left = 169, .top = s16(180 + 37 * k), .right = 653,
          .bottom = s16(195 + 37 * k), .postDraw = DrawHighScoreLine, .hover = HighScoreHover};
}

Hotspot gHighScoreHotspots[] = {
    DossierButton(0), DossierButton(1), DossierButton(2), DossierButton(3), DossierButton(4),
    Line(0), Line(1), Line(2), Line(3), Line(4),
    {.flags = HS_SHOWN | HS_ACTIVE, .left = 627, .top = 370, .right = 652, .bottom = 395, .shapeId = 98,
     .textId = 110, .postDraw = DrawHighScoreLine, .click = OnHighScoreDone, .hover = HighScoreHover},
    {.flags = HS_DISABLED, .left = 0, .top = 0, .right = 800, .bottom = 600, .shapeId = 98,
     .postDraw = DrawHighScoreLine, .hover = HighScoreHover},
    {.flags = HS_END},
};
static_assert(std::size(gHighScoreHotspots) == HIGH_SCORE_RECORD_COUNT + 1);

// The row comes from the record index: record 7 gives k = 2 and prints into areas 185, 190 and
// 195. The buttons at 0-4 share this routine but give a negative k, so they print nothing.
void DrawHighScoreLine(int index)
{
  const int k = index - HIGH_SCORE_LINE_FIRST;
  if (k < 0 || k >= HIGH_SCORE_ENTRIES || !gHighScores[k].used)
    return;
  const HighScoreEntry& entry = gHighScores[k];
  SetTextColorIndex(9);
  PrintInArea(AREA_NAME + k, "%s", entry.dossier.commanderName);
  PrintInArea(AREA_SCORE + k, "%d", int(entry.score));
  PrintInArea(AREA_RANK + k, "%s", TextOf(TEXT_GUI, GetHighScoreRankText(entry.score)));
  SetTextColorIndex(0);
}

void OpenHighScoreDossier()
{
  const int k = gActiveButton - HIGH_SCORE_DOSSIER_FIRST;
  if (k < 0 || k >= HIGH_SCORE_ENTRIES || !gHighScores[k].used)
    return;
  gDossierChoice = k;
  gCampaignActive = 1;   // the dossier shows its campaign part; the start menu clears it
  SetGameMode(GM_DOSSIER, 1);
}

bool IsHighlighted(int index)
{
  return (index >= HIGH_SCORE_DOSSIER_FIRST && index < HIGH_SCORE_LINE_FIRST) || index == HIGH_SCORE_DONE;
}

void HighScoreHover()
{
  const int index = gActiveButton;
  const int old = gHelpButton;
  if (index == old || index < 0 || index >= HIGH_SCORE_RECORD_COUNT)
    return;
  // Drawing the button left behind again removes its highlight; the text lines never had one.
  if (old >= 0 && IsHighlighted(old))
    DrawHotspotOf(gHighScoreHotspots, old);
  // The button of an unused entry is inactive and stays unlit.
  if (IsHighlighted(index) && (gHighScoreHotspots[index].flags & HS_ACTIVE))
    DrawHotspotHighlight();
  ShowHotspotHelp();
  gHelpButton = s16(index);
}

}  // namespace

void InitHighScoreScreen()
{
  SetHotspotList(gHighScoreHotspots);
  // No record is hovered yet, so the first hover is not taken for a repeat.
  gHelpButton = -1;
  DrawShape(&gScreenContext, &gStartShapes, 0, 0, 0);
  DrawShapeTranslucent(&gScreenContext, &gCareerShapes, 0, PANEL_X, PANEL_Y);
  // Saved before the rows are printed, so that restoring it at a redraw leaves no old text behind.
  SaveBackground();
  for (int k = 0; k < HIGH_SCORE_ENTRIES; ++k)
    SetListButtonActive(gHighScoreHotspots, HIGH_SCORE_DOSSIER_FIRST + k, gHighScores[k].used != 0);
  gRedrawScreen = 1;
}

void DrawHighScoreScreen()
{
  if (!gRedrawScreen)
    return;
  RestoreBackground();
  DrawHotspotTable(gHighScoreHotspots);
  gRedrawScreen = 0;
}

void OnHighScoreDone()
{
  SetGameMode(GM_START_MENU, 1);
}
