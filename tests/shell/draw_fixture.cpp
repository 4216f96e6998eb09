// draw_fixture.cpp -- the screen fixture of the drawing tests.
#include "tests/shell/draw_fixture.h"

#include "platform/debug_log.h"
#include "platform/headless/harness.h"
#include "platform/text.h"
#include "shell/app_state.h"
#include "shell/dirty_rects.h"
#include "shell/display_surfaces.h"
#include "shell/draw_context.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

// A failed ASSERT leaves only this function: a derived SetUp carries on after the call, and
// GoogleTest still runs TearDown.
void ScreenTest::SetUp()
{
  plat::headless::Reset();
  plat::DisplayOptions options;
  options.pitchPaddingBytes = 6;
  plat::headless::SetDisplayOptions(options);
  ASSERT_EQ(CreateDisplaySurfaces(), plat::DISPLAY_OK);
  ASSERT_EQ(SetupDrawContexts(), 1);
  plat::OpenGameFont(true);
  ClearDirtyRects();
  ClearHotspotState();
  gAppActive = 1;
  gGameMode = GM_NONE;   // a mode left by an earlier test would take the clicks
  gLastGameMode = GM_NONE;
  gRedrawScreen = 0;
  gRedrawAll = 0;
  gBackBufferIndex = 0;
  SetTextColorIndex(0);
  // The hints are global, so one left with shown set would be drawn by the next test's DrawCursor.
  for (Hint& hint : gHints)
    hint = Hint{};
}

void ScreenTest::TearDown()
{
  FreeInterfaceShapes();
  ClearHotspotState();
  ReleaseDisplaySurfaces();
  plat::CloseGameFont();
  plat::ClearDisplayFaults();
  // Ends a capture still running when a failed ASSERT returned before the test's own
  // StopLogCapture.
  StopLogCapture();
  // Redraw requests stay set after the test; SetUp zeroes them again for the next one.
  gRedrawScreen = 2;
  gRedrawAll = 1;
  gAppActive = 0;
}
