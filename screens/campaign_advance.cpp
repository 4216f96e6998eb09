// campaign_advance.cpp -- the campaign between its scenarios.
//
// The order of one step: the result's movie and debriefing page (a modal wait), the rules
// of progression, then the next scenario with its opening movie and its briefing page. The
// briefing is an ordinary message window: its closing goes on with the gift unit or the
// new equipment, and from there into the first turn.
#include "screens/campaign_advance.h"

#include <cstdlib>

#include "game/campaign.h"
#include "game/campaign_progress.h"
#include "game/high_scores.h"
#include "game/player.h"
#include "game/purchase.h"
#include "game/scenario.h"
#include "game/unit.h"
#include "game/victory.h"
#include "net/session.h"
#include "platform/clock.h"
#include "screens/new_equipment.h"
#include "screens/start_menu.h"
#include "screens/unit_screen.h"
#include "shell/cursor.h"
#include "platform/debug_log.h"
#include "shell/draw_context.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/map_objects.h"
#include "shell/message_window.h"
#include "shell/modal_loop.h"
#include "shell/movie.h"
#include "shell/music.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

namespace {

constexpr int PAGE_LEFT = 190, PAGE_RIGHT = 590, PAGE_CENTRE_Y = 300;
constexpr int BRIEFING_LINE_HEIGHT = 17, DEBRIEFING_LINE_HEIGHT = 15;
constexpr int RESULT_BRILLIANT_VICTORY = 0;
constexpr int NATION_GROUP_OF_INTRO = 1;   // groups 0 and 1 see the intro after a brilliant victory

int gLastCampaignResult = -1;   // the result AdvanceCampaign last went on from; -1 the start

void PlayCampaignMovie(const char* name)
{
  if (name[0] != 0)
    PlayMovie(name);
}

// Opens the message window on the page loaded into gHelpTextBuffer: x 190-590, as high as
// its lines need, centred on y 300. The buffer is freed; the window keeps a copy.
void OpenCampaignPage(int lineHeight)
{
  DrawContext page;
  InitDrawContext(&page, PAGE_LEFT, 0, PAGE_RIGHT, 599);
  const int lines = CountTextLines(gHelpTextBuffer, &page);
  const int height = (lines < 1 ? 1 : lines) * lineHeight;
  const int top = PAGE_CENTRE_Y - height / 2;
  OpenMessageWindow(gHelpTextBuffer, PAGE_LEFT, top, PAGE_RIGHT, top + height);
  std::free(gHelpTextBuffer);
  gHelpTextBuffer = nullptr;
}

// The outcome's text page, waited on until a click closes it.
void ShowCampaignDebriefing(const CampaignOutcome& outcome)
{
  if (outcome.victoryText[0] == 0 || !LoadHelpText(outcome.victoryText))
    return;
  if (outcome.victoryVoice[0] != 0)
    PlayMusicFile(outcome.victoryVoice);
  OpenCampaignPage(DEBRIEFING_LINE_HEIGHT);
  while (gGameMode == GM_MESSAGE_WINDOW) {
    if (PumpMessagesOnce() != 0)
      break;
    plat::SleepMs(1);
  }
}

void PlayBrilliantMovie(int result)
{
  if (result < 0 || result > 2)
    return;
  const int group = CountryGroupOf(gScenario.players[0].nations[0]);
  if (group >= 0 && group <= NATION_GROUP_OF_INTRO)
    PlayMovie("intro.avi");
}

// A gift unit opens the unit screen, whose closing shows the new equipment; otherwise the
// new equipment at once. Both lead into the first turn.
void OfferGiftUnit()
{
  const int slot = GiveCampaignGiftUnit(gLastCampaignResult);
  if (Unit* unit = GetUnitPtr(0, slot)) {
    gGiftUnitPending = 1;
    OpenUnitScreen(unit);
    return;
  }
  ShowNewEquipment(gScenario.players[0].nations[0], gPrevScenarioYear, gPrevScenarioMonth, gCampaignYear,
                   gCampaignMonth);
}

void ContinueAfterBriefing()
{
  PlayScenarioMusic();
  OfferGiftUnit();
}

// The view on the active unit, the block's opening page and voice; closing it goes on.
void ShowCampaignBriefing()
{
  const Unit* active = GetUnitPtr(gCurrentPlayer, gCurrentUnit);
  if (active == nullptr || active->mapObject < 0 || !CentreViewOnObject(active->mapObject, 1)) {
    gScrollX = 0;
    gScrollY = 0;
  }
  const CampaignBlock* block = GetCampaignBlockPtr(gCampaignBlock);
  if (block == nullptr || block->openText[0] == 0 || !LoadHelpText(block->openText)) {
    ContinueAfterBriefing();
    return;
  }
  DebugPrint("CAMPAIGN TEXT = %s\n", block->openText);
  OpenCampaignPage(BRIEFING_LINE_HEIGHT);
  SetMessageWindowCloseHook(ContinueAfterBriefing);
  if (block->openVoice[0] != 0)
    PlayMusicFile(block->openVoice);
}

// Won: the campaign enters the high scores; lost: the start menu.
void EndCampaign(const CampaignOutcome* outcome)
{
  StopMusic();
  if (outcome != nullptr)
    PlayCampaignMovie(outcome->gameOverMovie);
  if (gCampaignBlock == CAMPAIGN_BLOCK_WON) {
    AddHighScoreEntry();
    SetGameMode(GM_HIGH_SCORES, 1);
  } else {
    SetGameMode(GM_START_MENU, 1);
  }
}

}  // namespace

bool StartCampaign()
{
  gIAm = 0;
  // Set while the first scenario loads and its first turn may start.
  gCampaignActive = 1;
  gCampaignActive = AdvanceCampaign(0, -1) ? 1 : 0;
  return gCampaignActive != 0;
}

bool AdvanceCampaign(int block, int result)
{
  // 1. The map backdrop; the result is kept for the gift.
  SetGameMode(GM_MAP_BACKDROP, 1);
  gLastCampaignResult = result;
  const CampaignOutcome* outcome = nullptr;
  if (result < 0) {
    // 2. The start.
    BeginCampaignProgress();
  } else {
    // 3. The result's movie and page, then the rules: refit, dossier, branches, prestige.
    const CampaignBlock* played = GetCampaignBlockPtr(block);
    if (played != nullptr && result < CAMPAIGN_OUTCOMES) {
      outcome = &played->outcomes[result];
      StopMusic();
      PlayCampaignMovie(outcome->victoryMovie);
      ShowCampaignDebriefing(*outcome);
      if (result == RESULT_BRILLIANT_VICTORY)
        PlayBrilliantMovie(result);
    }
    FinishCampaignScenario(block, result);
  }
  // 5. The end of the campaign.
  if (gCampaignBlock >= CAMPAIGN_BLOCK_WON) {
    EndCampaign(outcome);
    return true;
  }
  // 4. The next scenario, its movie and its briefing.
  if (!LoadCampaignBlockScenario(result < 0))
    return false;
  SetCursorShape(0);
  StopMusic();
  PlayCampaignMovie(GetCampaignBlockPtr(gCampaignBlock)->openMovie);
  ShowCampaignBriefing();
  return true;
}
