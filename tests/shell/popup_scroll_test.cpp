// The popup menu through the queue, and the scroll-bar arithmetic.
#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"
#include "platform/headless/harness.h"
#include "shell/app_state.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/popup_menu.h"
#include "shell/scroll_bar.h"
#include "shell/text_entry.h"

namespace headless = plat::headless;

namespace {

class PopupMenuTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    headless::Reset();
    ClearHotspotState();
    ClearPopupMenu();
    gGameMode = GM_MULTIPLAYER_SETUP;
    gLastGameMode = GM_START_MENU;
  }
  void TearDown() override
  {
    ClearPopupMenu();
    ClearHotspotState();
    headless::Reset();
    gGameMode = GM_NONE;
    gLastGameMode = GM_NONE;
  }
};

TEST_F(PopupMenuTest, ClickChoosesAnItemAndEscChoosesNone)
{
  AddPopupMenuItem("TCP/IP", PopupItemClicked);
  AddPopupMenuItem(nullptr, PopupItemClicked);   // ignored
  AddPopupMenuItem("Cancel", PopupItemClicked);
  EXPECT_EQ(gPopupItemCount, 2);
  // Two rows centred on (320,240): the second covers y 240-259.
  headless::PushClick(320, 250);
  EXPECT_EQ(ShowPopupMenu(-1, -1), 1);
  EXPECT_EQ(gGameMode, GM_MULTIPLAYER_SETUP);
  EXPECT_EQ(gLastGameMode, GM_START_MENU);

  headless::PushKey(plat::KEY_ESCAPE);
  EXPECT_EQ(ShowPopupMenu(-1, -1), -1);
  EXPECT_EQ(gGameMode, GM_MULTIPLAYER_SETUP);
}

TEST_F(PopupMenuTest, TakesAtMostFifteenItemsAndStaysEnded)
{
  for (int i = 0; i < 20; ++i)
    AddPopupMenuItem(("item " + std::to_string(i)).c_str(), PopupItemClicked);
  EXPECT_EQ(gPopupItemCount, POPUP_MAX_ITEMS);
  EXPECT_EQ(CountHotspots(gPopupMenuList), POPUP_MAX_ITEMS);
  ClearPopupMenu();
  EXPECT_EQ(CountHotspots(gPopupMenuList), 0);
  EXPECT_EQ(gPopupMenuItems[0].text, nullptr);
}

// A mode change under a text entry (a network message) cancels it.
void SwitchToMainMap(void*) { SetGameMode(GM_MAIN_MAP, 0); }
void IgnoreText(const char*) {}

TEST_F(PopupMenuTest, TextEntryClosedByAModeChangeIsCancelled)
{
  const u32 id = plat::StartPeriodicCallback(20, SwitchToMainMap, nullptr);
  headless::PushText("hello");
  EXPECT_EQ(EnterText(20, 0, nullptr, IgnoreText), 1);
  plat::StopPeriodicCallback(id);
  EXPECT_EQ(gEntryCancelled, 1);
  EXPECT_EQ(gGameMode, GM_MAIN_MAP);
}

TEST(ScrollBar, MetricsAndThumbPositions)
{
  // 20 rows, 5 visible, a 124-pixel track: 15 steps of 6.66 pixels.
  ScrollMetricsResult metrics = ScrollMetrics(20, 5, 100, 224, 1);
  EXPECT_EQ(metrics.steps, 15);
  EXPECT_EQ(metrics.travel, 666);
  EXPECT_EQ(ThumbToFirstRow(100, 20, 5, 100, 224, 1), 0);
  EXPECT_EQ(ThumbToFirstRow(107, 20, 5, 100, 224, 1), 1);
  EXPECT_EQ(ThumbToFirstRow(200, 20, 5, 100, 224, 1), 15);
  // Paged by 5: three steps of rows 0, 5, 10, 15.
  EXPECT_EQ(ThumbToFirstRow(166, 20, 5, 100, 224, 5), 10);
  // A step of 0 counts as 1 instead of dividing by zero; a list that fits has no steps.
  EXPECT_EQ(ScrollMetrics(20, 5, 100, 224, 0).steps, 15);
  metrics = ScrollMetrics(4, 5, 100, 224, 1);
  EXPECT_EQ(metrics.travel, 0);
  EXPECT_EQ(ThumbToFirstRow(150, 4, 5, 100, 224, 1), 0);
}

TEST(ScrollBar, ThumbFollowsTheMouseOnlyWhileHeld)
{
  Hotspot list[] = {
      {.flags = HS_ACTIVE | HS_SHOWN | HS_CAPTURES, .left = 500, .top = 100, .right = 523,
       .bottom = 123},
      {.flags = HS_END},
  };
  ClearHotspotState();
  SetHotspotList(list);
  SetScrollThumb(20, 5, 100, 224, 0, 15, 20);
  EXPECT_EQ(list[0].top, 200);
  EXPECT_EQ(list[0].bottom, 223);
  SetScrollThumb(20, 5, 100, 224, 0, 3, 20);
  EXPECT_EQ(list[0].top, 100 + 3 * 666 / 100);

  gMouseY = 150;
  gLeftButtonDown = 0;
  EXPECT_EQ(TrackScrollThumb(20, 5, 100, 224, 0, 1), -1);
  gLeftButtonDown = 1;
  gActiveButton = 0;
  gMouseY = 20;   // above the track: kept at its top
  EXPECT_EQ(TrackScrollThumb(20, 5, 100, 224, 0, 1), 0);
  EXPECT_EQ(list[0].top, 100);
  gMouseY = 400;   // below it: kept 24 pixels above the bottom
  EXPECT_EQ(TrackScrollThumb(20, 5, 100, 224, 0, 1), 15);
  EXPECT_EQ(list[0].top, 200);
  gLeftButtonDown = 0;
  ClearHotspotState();
}

}  // namespace
