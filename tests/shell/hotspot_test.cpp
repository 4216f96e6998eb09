// Mouse dispatch over a small hotspot list: press, release, slide, capture, fire on press.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/debug_log.h"
#include "platform/headless/harness.h"
#include "shell/app_state.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/modal_loop.h"

using plat::MSG_LBUTTON_DOWN;
using plat::MSG_LBUTTON_UP;
using plat::MSG_MOUSE_MOVE;
using plat::MSG_RBUTTON_DOWN;

namespace {

int gClicks[4];
int gRightClicks;
int gHovers;

void OnClick0() { ++gClicks[0]; }
void OnClick1() { ++gClicks[1]; }
void OnClick2() { ++gClicks[2]; }
void OnClick3() { ++gClicks[3]; }
void OnRightClick() { ++gRightClicks; }
void OnHover() { ++gHovers; }

enum { BTN_PLAIN, BTN_REPEAT, BTN_COVER, BTN_UNDER, BTN_COUNT };

Hotspot gList[BTN_COUNT + 1];

void MakeList()
{
  const u16 normal = HS_ACTIVE | HS_SHOWN;
  gList[BTN_PLAIN] = {.flags = normal, .left = 0, .top = 0, .right = 49, .bottom = 49,
                      .click = OnClick0, .rightClick = OnRightClick, .hover = OnHover};
  gList[BTN_REPEAT] = {.flags = u16(normal | HS_FIRE_ON_PRESS), .left = 100, .top = 0,
                       .right = 149, .bottom = 49, .click = OnClick1};
  // A shown inactive record over the left half of the button under it.
  gList[BTN_COVER] = {.flags = HS_SHOWN, .left = 200, .top = 0, .right = 224, .bottom = 49,
                      .click = OnClick2};
  gList[BTN_UNDER] = {.flags = normal, .left = 200, .top = 0, .right = 249, .bottom = 49,
                      .click = OnClick3};
  gList[BTN_COUNT] = {.flags = HS_END};
}

class HotspotTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ClearHotspotState();
    MakeList();
    std::memset(gClicks, 0, sizeof gClicks);
    gRightClicks = 0;
    gHovers = 0;
    gLeftButtonDown = 0;
    ASSERT_EQ(SetHotspotList(gList), BTN_COUNT);
    gClickSoundCount = 0;
  }
  void TearDown() override
  {
    gLeftButtonDown = 0;
    ClearHotspotState();
  }
  // The main window sets the held flag before it passes a button message on.
  static u8 Press(int x, int y)
  {
    gLeftButtonDown = 1;
    return ScanButtons(MSG_LBUTTON_DOWN, x, y);
  }
  static u8 Release(int x, int y)
  {
    gLeftButtonDown = 0;
    return ScanButtons(MSG_LBUTTON_UP, x, y);
  }
};

TEST_F(HotspotTest, PressAndReleaseOnOneButtonClicksOnce)
{
  EXPECT_EQ(Press(10, 10), 1);
  EXPECT_TRUE(gList[BTN_PLAIN].flags & HS_PRESSED);
  EXPECT_EQ(gPressedButton, BTN_PLAIN);
  EXPECT_EQ(gClicks[0], 0);   // a plain button fires on the release
  EXPECT_EQ(Release(12, 12), 1);
  EXPECT_EQ(gClicks[0], 1);
  EXPECT_FALSE(gList[BTN_PLAIN].flags & HS_PRESSED);
  EXPECT_EQ(gPressedButton, -1);
  EXPECT_EQ(gActiveButton, BTN_PLAIN);
  EXPECT_EQ(gClickSoundCount, 1u);
}

TEST_F(HotspotTest, SlidingOffReleasesWithSoundAndNoClick)
{
  Press(10, 10);
  EXPECT_EQ(ScanButtons(MSG_MOUSE_MOVE, 400, 300), 0);   // over nothing
  EXPECT_FALSE(gList[BTN_PLAIN].flags & HS_PRESSED);
  EXPECT_EQ(gPressedButton, -1);
  EXPECT_EQ(Release(400, 300), 0);
  EXPECT_EQ(gClicks[0], 0);
  EXPECT_EQ(gClickSoundCount, 2u);   // the press and the slide-off
}

TEST_F(HotspotTest, SlidingOntoAnotherButtonReleasesTheFirstAndPressesTheSecond)
{
  Press(10, 10);
  EXPECT_EQ(ScanButtons(MSG_MOUSE_MOVE, 240, 10), 1);
  EXPECT_FALSE(gList[BTN_PLAIN].flags & HS_PRESSED);
  EXPECT_TRUE(gList[BTN_UNDER].flags & HS_PRESSED);
  EXPECT_EQ(gPressedButton, BTN_UNDER);
  EXPECT_EQ(Release(240, 10), 1);
  EXPECT_EQ(gClicks[0], 0);
  EXPECT_EQ(gClicks[3], 1);
  EXPECT_EQ(gClickSoundCount, 2u);   // press and slide-off; sliding on is silent
}

TEST_F(HotspotTest, ReleaseAwayFromTheHeldButtonLetsItGo)
{
  Press(10, 10);
  EXPECT_EQ(Release(400, 300), 0);   // no move seen in between
  EXPECT_FALSE(gList[BTN_PLAIN].flags & HS_PRESSED);
  EXPECT_EQ(gPressedButton, -1);
  EXPECT_EQ(gClicks[0], 0);
  EXPECT_EQ(gClickSoundCount, 2u);
}

TEST_F(HotspotTest, FireOnPressClicksOnPressAndRepeatsNotOnRelease)
{
  EXPECT_EQ(Press(120, 10), 1);
  EXPECT_EQ(gClicks[1], 1);
  EXPECT_EQ(ScanButtons(SCAN_REPEAT, 120, 10), 1);
  EXPECT_EQ(ScanButtons(SCAN_REPEAT, 120, 10), 1);
  EXPECT_EQ(gClicks[1], 3);
  EXPECT_EQ(Release(120, 10), 1);
  EXPECT_EQ(gClicks[1], 3);
  EXPECT_EQ(gClickSoundCount, 1u);
  // A repeat over a plain button does not click it.
  EXPECT_EQ(ScanButtons(SCAN_REPEAT, 10, 10), 1);
  EXPECT_EQ(gClicks[0], 0);
}

TEST_F(HotspotTest, ShownInactiveButtonAbsorbsButTransparentPassesOn)
{
  EXPECT_EQ(Press(210, 10), 1);
  EXPECT_EQ(Release(210, 10), 1);
  EXPECT_EQ(gClicks[2] + gClicks[3], 0);
  EXPECT_EQ(gClickSoundCount, 0u);

  gList[BTN_COVER].flags |= HS_TRANSPARENT;
  Press(210, 10);
  Release(210, 10);
  EXPECT_EQ(gClicks[2], 0);
  EXPECT_EQ(gClicks[3], 1);

  // A hidden inactive record passes the click on too.
  gList[BTN_COVER].flags = 0;
  Press(210, 10);
  Release(210, 10);
  EXPECT_EQ(gClicks[3], 2);
}

TEST_F(HotspotTest, HoverRightClickAndHitTest)
{
  EXPECT_EQ(ScanButtons(MSG_MOUSE_MOVE, 5, 5), 1);
  EXPECT_EQ(gHovers, 1);
  EXPECT_EQ(ScanButtons(MSG_RBUTTON_DOWN, 5, 5), 1);
  EXPECT_EQ(gRightClicks, 1);
  EXPECT_EQ(ScanButtons(MSG_RBUTTON_DOWN, 120, 5), 0);   // no right-click procedure
  EXPECT_EQ(ScanButtons(SCAN_HIT_TEST, 120, 5), 1);
  EXPECT_EQ(gActiveButton, BTN_REPEAT);
  EXPECT_EQ(gClicks[1], 0);
  EXPECT_EQ(ScanButtons(SCAN_HIT_TEST, 700, 500), 0);
  EXPECT_EQ(gActiveButton, -1);
  EXPECT_EQ(ScanButtons(plat::MSG_KEY_DOWN, 5, 5), 0);   // not a mouse event
  EXPECT_EQ(gClickSoundCount, 0u);
}

TEST_F(HotspotTest, CapturingThumbKeepsTheMouseWhereverItGoes)
{
  gList[BTN_PLAIN].flags |= HS_CAPTURES;
  Press(10, 10);
  gHovers = 0;
  EXPECT_EQ(ScanButtons(MSG_MOUSE_MOVE, 400, 400), 1);   // far from every record
  EXPECT_EQ(gActiveButton, BTN_PLAIN);
  EXPECT_TRUE(gList[BTN_PLAIN].flags & HS_PRESSED);
  EXPECT_EQ(gHovers, 1);
  EXPECT_EQ(ScanButtons(MSG_MOUSE_MOVE, 240, 10), 1);    // over another button
  EXPECT_EQ(gActiveButton, BTN_PLAIN);
  EXPECT_FALSE(gList[BTN_UNDER].flags & HS_PRESSED);
  EXPECT_EQ(gClickSoundCount, 1u);
  // Once the button is up the capture ends.
  gLeftButtonDown = 0;
  EXPECT_EQ(ScanButtons(MSG_MOUSE_MOVE, 400, 400), 0);
  EXPECT_EQ(gPressedButton, -1);
}

TEST_F(HotspotTest, NewListDropsThePressedButtonOfTheOld)
{
  Press(10, 10);
  Hotspot other[] = {{.flags = HS_ACTIVE, .left = 0, .top = 0, .right = 9, .bottom = 9},
                     {.flags = HS_END}};
  EXPECT_EQ(SetHotspotList(other), 1);
  EXPECT_FALSE(gList[BTN_PLAIN].flags & HS_PRESSED);
  EXPECT_EQ(gPressedButton, -1);
  EXPECT_EQ(gHotspotCount, 1);
  EXPECT_EQ(SetHotspotList(other), 1);   // already current: nothing
  ClearHotspotState();
}

TEST_F(HotspotTest, SettersChangeOnlyRecordsInsideTheList)
{
  SetButtonActive(BTN_PLAIN, 0);
  EXPECT_EQ(gList[BTN_PLAIN].flags & (HS_ACTIVE | HS_DISABLED), HS_DISABLED);
  SetButtonActive(BTN_PLAIN, 1);
  EXPECT_EQ(gList[BTN_PLAIN].flags & (HS_ACTIVE | HS_DISABLED), HS_ACTIVE);
  ToggleButtonChecked(BTN_REPEAT);
  EXPECT_TRUE(gList[BTN_REPEAT].flags & HS_CHECKED);
  SetButtonVisible(BTN_UNDER, 0);
  EXPECT_FALSE(gList[BTN_UNDER].flags & HS_SHOWN);
  SetListButtonActive(gList, BTN_COVER, 1);
  EXPECT_TRUE(gList[BTN_COVER].flags & HS_ACTIVE);

  Hotspot before[std::size(gList)];
  std::copy(std::begin(gList), std::end(gList), before);
  StartLogCapture();
  for (int index : {-1, int(BTN_COUNT), 500}) {
    SetButtonActive(index, 1);
    ToggleButtonChecked(index);
    SetButtonVisible(index, 1);
    SetListButtonActive(gList, index, 1);
  }
  EXPECT_TRUE(LogContains("ERROR bad button set active"));
  EXPECT_TRUE(LogContains("ERROR : SetListButtonActive bad button 4"));
  StopLogCapture();
  EXPECT_EQ(std::memcmp(before, gList, sizeof gList), 0);
}

// The same sequences as the window delivers them: buttons go to the hotspots at once, at
// the last recorded mouse position.
TEST_F(HotspotTest, SequencesThroughTheMessageQueue)
{
  plat::headless::Reset();
  gGameMode = GM_FORCES;
  plat::headless::PushClick(10, 10);                          // a click
  plat::headless::PushMouseButton(MSG_LBUTTON_DOWN, 10, 10);  // a press slid off
  plat::headless::PushMouseMove(400, 300);
  plat::headless::PushMouseButton(MSG_LBUTTON_UP, 400, 300);
  plat::headless::PushClick(120, 10);                         // fire on press
  DrainMessages();
  EXPECT_EQ(gClicks[0], 1);
  EXPECT_EQ(gClicks[1], 1);
  EXPECT_EQ(gLeftButtonDown, 0);
  // The main window passes moves on only in the hover step, so the slide-off is seen at the
  // release: three presses and one slide-off, and no button is left drawn pressed.
  EXPECT_EQ(gClickSoundCount, 4u);
  EXPECT_FALSE(gList[BTN_PLAIN].flags & HS_PRESSED);
  EXPECT_EQ(gPressedButton, -1);
  gGameMode = GM_NONE;
  plat::headless::Reset();
}

TEST(HotspotNoList, ScanButtonsLogsAndFindsNothing)
{
  ClearHotspotState();
  StartLogCapture();
  EXPECT_EQ(ScanButtons(MSG_LBUTTON_DOWN, 1, 1), 0);
  EXPECT_TRUE(LogContains("ERROR : bad hotspotlist in scanbuttons"));
  StopLogCapture();
  EXPECT_EQ(gActiveButton, -1);
}

}  // namespace
