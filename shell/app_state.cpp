// app_state.cpp -- owns the shell's process-wide state and the build banner.
#include "shell/app_state.h"

#include <cstdio>
#include <cstring>

std::atomic<u8> gAppActive{0};
std::atomic<s16> gMouseX{0};
std::atomic<s16> gMouseY{0};
std::atomic<s32> gLeftButtonDown{0};
std::atomic<s32> gRightButtonDown{0};
s32 gLastWindowMessage = 0;
std::atomic<u8> gForceEndTurn{0};
std::atomic<u8> gRepeatClick{0};
u32 gFrameTime = 0;
u8 gShowBriefingTip = 1;
std::atomic<s32> gChatWindowOpen{0};
char gBuildBanner[BUILD_BANNER_SIZE];

void FormatBuildBanner()
{
    std::memset(gBuildBanner, 0, sizeof gBuildBanner);
    // The bound of 50 counts the terminating zero, so a longer text would be cut to end at byte 49
    // and could not reach bytes 50 and 51; the memset above leaves zeros behind a shorter one.
    std::snprintf(gBuildBanner, 50, "Korvane for Linux, build %s\n\n", __DATE__);
    gBuildBanner[50] = 0;
    gBuildBanner[51] = 1;
}
