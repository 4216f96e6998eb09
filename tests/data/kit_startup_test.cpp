// kit_startup_test.cpp -- the program starts headless on the program folder mkdata built.
#include <gtest/gtest.h>

#include <string>

#include "game/equipment.h"
#include "game/text_table.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/process.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "tests/data/kit_folder.h"

namespace {

TEST(KitStartup, TheProgramStartsOnTheKit)
{
    ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
    int exitCode = -1;
    StartLogCapture();
    EXPECT_EQ(StartProgramOnKit(&exitCode), 1);
    EXPECT_EQ(exitCode, -1);
    // A normal start: the kit names its language, and nothing is missing.
    EXPECT_FALSE(LogContains("Failed"));
    EXPECT_FALSE(LogContains("ERROR"));
    StopLogCapture();
    EXPECT_GT(gEquipmentCount, 700);
    EXPECT_GE(gTipCount, 30);
    EXPECT_STRNE(TextOf(TEXT_GUI, 597), "");
    StopProgramOnKit();
}

}  // namespace
