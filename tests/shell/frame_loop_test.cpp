// frame_loop_test.cpp -- the frame loop's steps: messages, the hover step, the turn time-out,
// the repeated click, the edge scroll and how long an idle pass sleeps.
#include <gtest/gtest.h>

#include "game/player.h"
#include "net/session_calls.h"
#include "platform/clock.h"
#include "platform/headless/harness.h"
#include "platform/window.h"
#include "screens/main_map.h"
#include "screens/main_map_panels.h"
#include "shell/animation.h"
#include "shell/app_state.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/map_surface.h"
#include "shell/screen.h"
#include "tests/shell/program_fixture.h"

namespace {

int gHovers = 0;
int gClicks = 0;
void CountHover() { ++gHovers; }
void CountClick() { ++gClicks; }

// One button over the whole screen: hovers counted, fire-on-press clicks counted.
Hotspot gTestHotspots[] = {
    {.flags = HS_ACTIVE | HS_FIRE_ON_PRESS, .left = 0, .top = 0, .right = 799, .bottom = 599,
     .click = CountClick, .hover = CountHover},
    {.flags = HS_END},
};

class FrameLoopTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        PutGoodProgramFolder();
        int exitCode = 0;
        ASSERT_EQ(RunDoInit(&exitCode), 1);
        RunPasses(1);   // the window's activation
        ASSERT_EQ(gAppActive, 1);
        SetHotspotList(gTestHotspots);
        gHovers = 0;
        gClicks = 0;
    }
    void TearDown() override
    {
        ClearHotspotState();
        ProgramTest::TearDown();
    }
    void RunPasses(int passes)
    {
        int exitCode = 0;
        for (int i = 0; i < passes; ++i)
            ASSERT_TRUE(FrameLoopPass(&exitCode));
    }
};

}  // namespace

TEST_F(FrameLoopTest, OneMessagePerPassAndTheQuitMessageEndsTheLoop)
{
    plat::headless::PushMouseMove(10, 20);
    plat::headless::PushMouseMove(30, 40);
    RunPasses(1);
    EXPECT_EQ(gMouseX, 10);   // the second move waits for the next pass
    RunPasses(1);
    EXPECT_EQ(gMouseX, 30);
    EXPECT_EQ(gMouseY, 40);
    plat::PostQuitMessage(3);
    int exitCode = 0;
    EXPECT_FALSE(FrameLoopPass(&exitCode));
    EXPECT_EQ(exitCode, 3);
}

TEST_F(FrameLoopTest, MouseMovesCollapseToOneHoverStepPer100Ms)
{
    // The first move hovers in its own pass, right after its message.
    plat::headless::PushMouseMove(100, 100);
    RunPasses(1);
    EXPECT_EQ(gHovers, 1);
    // Moves within the next 100 ms are only recorded.
    const u32 start = plat::TimeMs();
    for (int i = 0; i < 5; ++i)
        plat::headless::PushMouseMove(101 + i, 100);
    RunPasses(5);
    ASSERT_LE(plat::TimeMs() - start, 100u);
    EXPECT_EQ(gHovers, 1);
    EXPECT_EQ(gMouseX, 105);
    // Past 100 ms the waiting move gets its hover step.
    plat::headless::AdvanceClock(101);
    RunPasses(1);
    EXPECT_EQ(gHovers, 2);
    // No move since: no further hover step, however long it waits.
    plat::headless::AdvanceClock(500);
    RunPasses(3);
    EXPECT_EQ(gHovers, 2);
}

TEST_F(FrameLoopTest, ButtonsScanAtTheLastRecordedPosition)
{
    // No move yet: a press is scanned at (0, 0), which the test button covers.
    plat::headless::PushMouseButton(plat::MSG_LBUTTON_DOWN, 500, 500);
    RunPasses(1);
    EXPECT_EQ(gLeftButtonDown, 1);
    EXPECT_EQ(gClicks, 1);
    EXPECT_EQ(gMouseX, 0);
    // The clock thread's repeat flag repeats the held button's click once.
    gRepeatClick = 1;
    RunPasses(1);
    EXPECT_EQ(gClicks, 2);
    EXPECT_EQ(gRepeatClick, 0);
    plat::headless::PushMouseButton(plat::MSG_LBUTTON_UP, 500, 500);
    RunPasses(1);
    EXPECT_EQ(gLeftButtonDown, 0);
}

TEST_F(FrameLoopTest, TurnTimeOutSwitchesToTheMainMapAndPressesEndTurn)
{
    ASSERT_EQ(gGameMode, GM_START_MENU);
    gForceEndTurn = 1;
    RunPasses(1);
    EXPECT_EQ(gForceEndTurn, 0);
    // End Turn ran from the main map: with nobody in the game the scenario ends at once.
    EXPECT_EQ(gLastGameMode, GM_MAIN_MAP);
    EXPECT_EQ(gGameMode, GM_END_OF_SCENARIO);
    EXPECT_EQ(gActiveButton, 11);
}

TEST_F(FrameLoopTest, TurnTimeOutWaitsForAMoveToEnd)
{
    gForceEndTurn = 1;
    gAnimating = 1;
    RunPasses(1);
    EXPECT_EQ(gForceEndTurn, 1);
    EXPECT_EQ(gGameMode, GM_START_MENU);
    gAnimating = 0;
    RunPasses(1);
    EXPECT_EQ(gForceEndTurn, 0);
    EXPECT_EQ(gLastGameMode, GM_MAIN_MAP);
}

// After a pass without a message the loop sleeps, but never past work that is due.
TEST_F(FrameLoopTest, AnIdleLoopSleepsUntilTheNextWorkIsDue)
{
    ASSERT_EQ(gGameMode, GM_START_MENU);
    EXPECT_EQ(FrameLoopWaitMs(), plat::WAIT_FOREVER);
    // The hover step of a move that came within 100 ms of the last one.
    plat::headless::PushMouseMove(100, 100);
    RunPasses(1);
    EXPECT_EQ(FrameLoopWaitMs(), plat::WAIT_FOREVER);   // hovered at once
    plat::headless::AdvanceClock(30);
    plat::headless::PushMouseMove(120, 100);
    RunPasses(1);
    const u32 hoverWait = FrameLoopWaitMs();
    EXPECT_GT(hoverWait, 0u);
    EXPECT_LE(hoverWait, 71u);

    struct Case {
        const char* what;
        void (*set)();
        void (*clear)();
        u32 wait;
    };
    const Case cases[] = {
        {"a repeated click", [] { gRepeatClick = 1; }, [] { gRepeatClick = 0; }, 0},
        {"a turn time-out", [] { gForceEndTurn = 1; }, [] { gForceEndTurn = 0; }, 0},
        {"a redraw", [] { gRedrawAll = 1; }, [] { gRedrawAll = 0; }, 0},
        {"a network session", [] { gSessionEndpoint = 1; }, [] { gSessionEndpoint = 0; }, 20},
        {"the mouse on the map's edge", [] { gGameMode = GM_MAIN_MAP; gMouseX = 0; },
         [] { gGameMode = GM_START_MENU; gMouseX = 120; }, 16},
        {"a computer player's turn",
         [] { gGameMode = GM_MAIN_MAP; gCurrentPlayer = 0; gPlayerTable[0].computer = 1; },
         [] { gGameMode = GM_START_MENU; gCurrentPlayer = -1; gPlayerTable[0].computer = 0; }, 0},
    };
    gLastWindowMessage = 0;   // no hover due
    gMapViewFlags = 0;
    gStrategicMap = 0;
    gBufferScrollX[0] = gBufferScrollX[1] = 0;
    gBufferScrollY[0] = gBufferScrollY[1] = 0;
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(FrameLoopWaitMs(), c.wait) << c.what;
        c.clear();
        EXPECT_EQ(FrameLoopWaitMs(), plat::WAIT_FOREVER) << c.what;
    }
}

TEST_F(FrameLoopTest, ActivationFollowsTheWindow)
{
    plat::headless::PushActivate(false);
    RunPasses(1);
    EXPECT_EQ(gAppActive, 0);
    plat::headless::PushActivate(true);
    RunPasses(1);
    EXPECT_EQ(gAppActive, 1);
}

TEST_F(FrameLoopTest, HoverOffEveryButtonTakesTheHelpAway)
{
    // A small button: the hover over it leaves it active and its help shown.
    gTestHotspots[0].right = 99;
    gTestHotspots[0].bottom = 99;
    plat::headless::PushMouseMove(50, 50);
    RunPasses(1);
    ASSERT_EQ(gActiveButton, 0);
    gHelpButton = 0;
    SetGameMode(GM_MAIN_MAP, 0);
    SetHotspotList(gTestHotspots);   // the test's list, whatever the main map's enter made current
    gHoverHexX = 7;
    plat::headless::AdvanceClock(200);
    plat::headless::PushMouseMove(500, 500);
    RunPasses(1);
    EXPECT_EQ(gActiveButton, -1);
    EXPECT_EQ(gHelpButton, -1);
    EXPECT_EQ(gHoverHexX, -1);   // the next hover over the map rebuilds the status line
    gTestHotspots[0].right = 799;
    gTestHotspots[0].bottom = 599;
}

TEST(EdgeScroll, ScrollsInMapModesWithinZeroAndTheBound)
{
    const s32 savedMode = gGameMode;
    gGameMode = GM_MAIN_MAP;
    gMapViewFlags = 0;
    gStrategicMap = 0;
    gRedrawAll = 0;
    gAnimating = 0;
    gBufferScrollX[0] = gBufferScrollX[1] = 0;
    gBufferScrollY[0] = gBufferScrollY[1] = 0;
    gMapPixelWidth = 1920;
    gMapPixelHeight = 1440;
    gScrollStep = 8;
    const s32 viewWidth = gViewRight - gViewLeft + 1;

    gScrollX = 12;
    gMouseX = 0;
    gMouseY = 300;
    EXPECT_EQ(UpdateEdgeScroll(), 1);
    EXPECT_EQ(gScrollX, 4);
    EXPECT_EQ(UpdateEdgeScroll(), 1);
    EXPECT_EQ(gScrollX, 0);   // stops at 0

    gMouseX = 799;
    gScrollX = 1920 - viewWidth - 1 - 3;
    UpdateEdgeScroll();
    EXPECT_EQ(gScrollX, 1920 - viewWidth - 1);   // stops at the bound

    // A picture narrower than the view never scrolls negative.
    gMapPixelWidth = 680;
    gScrollX = 0;
    UpdateEdgeScroll();
    EXPECT_EQ(gScrollX, 0);

    // Away from the edges with both pages current: no full frame.
    gMouseX = 400;
    EXPECT_EQ(UpdateEdgeScroll(), 0);
    // The sound panel stops the scroll; modes from the air-mission target up scroll.
    gMapViewFlags = 0x2;
    gMouseX = 0;
    gScrollX = 8;
    gMapPixelWidth = 1920;
    EXPECT_EQ(UpdateEdgeScroll(), 0);
    EXPECT_EQ(gScrollX, 8);
    gMapViewFlags = 0;
    gGameMode = GM_AIR_SUPREMACY;
    UpdateEdgeScroll();
    EXPECT_EQ(gScrollX, 0);
    // Outside the map modes only a redraw request asks for a full frame.
    gGameMode = GM_START_MENU;
    EXPECT_EQ(UpdateEdgeScroll(), 0);
    gRedrawAll = 1;
    EXPECT_EQ(UpdateEdgeScroll(), 1);
    gRedrawAll = 0;
    gMouseX = 0;
    gGameMode = savedMode;
}
