// kit_startup_test.cpp -- the program starts headless on the program folder mkdata built.
#include <gtest/gtest.h>

#include <string>

#include "game/equipment.h"
#include "game/text_table.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/process.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "tests/data/kit_folder.h"

namespace {

struct KitExit {
    int code;
};

[[noreturn]] void ThrowKitExit(int code)
{
    throw KitExit{code};
}

TEST(KitStartup, TheProgramStartsOnTheKit)
{
    ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
    plat::headless::Reset();
    plat::SetProgramFolder(KitProgramFolder().c_str());
    plat::SetExitHook(ThrowKitExit);
    int exitCode = -1;
    u8 started = 0;
    try {
        started = DoInit();
    } catch (const KitExit& exit) {
        exitCode = exit.code;
    }
    EXPECT_EQ(started, 1);
    EXPECT_EQ(exitCode, -1);
    EXPECT_GT(gEquipmentCount, 700);
    EXPECT_GE(gTipCount, 30);
    EXPECT_STRNE(TextOf(TEXT_GUI, 597), "");
    ReleaseAll();
    plat::CloseAudio();
    plat::CloseMainWindow();
    plat::SetExitHook(nullptr);
    plat::SetProgramFolder(nullptr);
    plat::headless::Reset();
}

}  // namespace
