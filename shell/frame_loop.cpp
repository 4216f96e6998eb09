// frame_loop.cpp -- the frame loop's steps, the main window's procedure, the hover step,
// the edge scroll and the redraw request.
//
// Owns gScrollX, gScrollY and gScrollStep. Mouse moves reach the hotspots only through the
// hover step, at most every 100 ms, however many moves arrive.
#include "shell/frame_loop.h"

#include <algorithm>

#include "ai/ai_turn.h"
#include "editor/main_edit.h"
#include "game/player.h"
#include "net/mplay_setup.h"
#include "net/session_calls.h"
#include "game/turn.h"
#include "game/victory.h"
#include "net/transport.h"
#include "platform/clock.h"
#include "screens/chat_window.h"
#include "screens/deploy_panel.h"
#include "screens/main_map.h"
#include "screens/main_map_panels.h"
#include "shell/animation.h"
#include "shell/app_state.h"
#include "shell/command.h"
#include "shell/cursor.h"
#include "shell/dirty_rects.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/map_surface.h"
#include "shell/music.h"
#include "shell/hotspot_draw.h"
#include "shell/screen.h"
#include "shell/screen_capture.h"
#include "shell/shutdown.h"
#include "shell/text_draw.h"

s32 gScrollX = 0;
s32 gScrollY = 0;
s32 gScrollStep = 8;

constexpr u32 HOVER_INTERVAL_MS = 100;
constexpr u32 FRAME_INTERVAL_MS = 16;           // edge scrolling: one step per displayed frame
constexpr u32 ANIMATION_WAIT_MS = 1;            // sprites step against the frame time
constexpr u32 NETWORK_POLL_MS = 20;             // the other machines' messages and our resends
constexpr u32 SESSION_LIST_POLL_MS = 100;
constexpr int END_TURN_BUTTON = 11;             // the main map toolbar's End Turn
constexpr u16 MAP_VIEW_SOUND_PANEL = 0x2;

static u32 gLastHoverTime = 0;
static bool gHoverRan = false;

void RequestRedraw(u8 now)
{
    gRedrawAll = 1;
    gRedrawScreen = 1;
    MarkWholeScreenDirty();
    if (now)
        DrawScreen();
}

void ClearHoverState()
{
    gLastHoverTime = 0;
    gHoverRan = false;
}

// Window procedure ---------------------------------------------------------------------

static void OnMouseButton(const plat::Message& message)
{
    switch (message.type) {
    case plat::MSG_LBUTTON_DOWN: gLeftButtonDown = 1; break;
    case plat::MSG_LBUTTON_UP: gLeftButtonDown = 0; break;
    case plat::MSG_RBUTTON_DOWN: gRightButtonDown = 1; break;
    case plat::MSG_RBUTTON_UP: gRightButtonDown = 0; break;
    }
    // Deliberate: the last recorded position, not the button message's own.
    ScanButtons(message.type, gMouseX, gMouseY);
}

void MainWindowProc(const plat::Message& message)
{
    gLastWindowMessage = static_cast<s32>(message.type);
    switch (message.type) {
    case plat::MSG_CLOSE:
    case plat::MSG_DESTROY:
        endgame(__LINE__, __FILE__);
        break;
    case plat::MSG_ACTIVATE:
        gAppActive = static_cast<u8>(message.key & 0xFF);
        break;
    case plat::MSG_KEY_DOWN:
        if (message.key == plat::KEY_F11)
            CaptureScreenToBmp();
        else if (message.key == plat::KEY_F1 + 8)
            OpenMainEditMode();   // the developer tools, from the scenario editor's pages
        break;
    case plat::MSG_COMMAND:
        HandleCommand(message.key);
        break;
    case plat::MSG_MOUSE_MOVE:
        gMouseX = static_cast<s16>(message.x);
        gMouseY = static_cast<s16>(message.y);
        break;
    case plat::MSG_LBUTTON_DOWN:
    case plat::MSG_LBUTTON_UP:
    case plat::MSG_RBUTTON_DOWN:
    case plat::MSG_RBUTTON_UP:
        OnMouseButton(message);
        break;
    }
}

void GameModeWindowProc(const plat::Message& message)
{
    const GameModeProc proc = GetGameModeProc(gGameMode);
    if (proc != nullptr)
        proc(message);
    else
        MainWindowProc(message);
}

// Frame-loop steps -----------------------------------------------------------------------

// The clock thread's turn time-out presses End Turn on the main map.
static void RunTurnTimeOut()
{
    // End Turn ignores presses while a sprite moves: the time-out waits for the move to end.
    if (!gForceEndTurn || gAnimating)
        return;
    gForceEndTurn = 0;
    // A deployment the time ran out on is closed first: the map would keep the panel's
    // narrowed view, and the next deployment would find the panel still marked open.
    CloseDeployment();
    SetGameMode(GM_MAIN_MAP, 1);
    gActiveButton = END_TURN_BUTTON;
    MainButtonClicked();
}

static bool IsComputerPlayersTurn()
{
    const Player* player = GetPlayerPtr(gCurrentPlayer);
    return player != nullptr && player->computer && gGameMode == GM_MAIN_MAP;
}

// A computer player plays its whole turn, then the turn passes on.
static void RunComputerPlayerTurn()
{
    if (!IsComputerPlayersTurn())
        return;
    RunComputerTurn(gCurrentPlayer);
    if (gScenarioResult == RESULT_NONE && NextPlayer(0) == -1)
        NewTurn(1, 0);
}

// One window message at most: accelerators become commands, the rest goes to the window.
static bool HandleOneMessage(int* exitCode, bool* quit)
{
    plat::Message message;
    if (!plat::PeekMessage(message))
        return false;
    if (message.type == plat::MSG_QUIT) {
        *exitCode = static_cast<int>(message.key);
        *quit = true;
        return true;
    }
    plat::Message command;
    if (message.type == plat::MSG_KEY_DOWN && plat::TranslateAccelerator(gAccelTable, ACCEL_COUNT, message, command)) {
        GameModeWindowProc(command);
        return true;
    }
    if (message.type == plat::MSG_KEY_DOWN)
        plat::TranslateKeyMessage(message);
    GameModeWindowProc(message);
    return true;
}

// Mouse moves collapse to one hover step per 100 ms.
static void RunHoverStep()
{
    if (gLastWindowMessage != static_cast<s32>(plat::MSG_MOUSE_MOVE))
        return;
    if (gHoverRan && gFrameTime - gLastHoverTime <= HOVER_INTERVAL_MS)
        return;
    HandleMouseHover(plat::MSG_MOUSE_MOVE);
    gLastWindowMessage = 0;
    gLastHoverTime = gFrameTime;
    gHoverRan = true;
}

// A full frame when asked, else the chat overlay, the cursor and the dirty rectangles.
static void DrawFrame()
{
    RestoreSurfacesLostElsewhere();
    if (UpdateEdgeScroll()) {
        if (gRedrawAll)
            gBufferScrollX[0] = gBufferScrollX[1] = -1;   // both pages need the map view again
        DrawScreen();
        return;
    }
    RefreshChatOverlayOverChanges();
    DrawCursor();
    UpdateDirtyRects(0);
}

bool FrameLoopPass(int* exitCode)
{
    // 0. A chat entry put aside opens again here, outside any turn change: inside one it
    // held the rest of the change, the End Turn message included, until the line was done.
    if (gGameMode == GM_MAIN_MAP)
        ResumePendingChatEntry();
    // 1. A turn time-out presses End Turn.
    RunTurnTimeOut();
    // 2. Music, outside the movies.
    if (gGameMode != GM_MOVIE_STREAM && gGameMode != GM_MOVIE)
        NextMusicTrack();
    // 3. A computer player's whole turn.
    RunComputerPlayerTurn();
    // 4. The frame time that animations step against.
    gFrameTime = plat::TimeMs();
    // 5. The session list of the multiplayer setup.
    if (gGameMode == GM_MULTIPLAYER_SETUP)
        RefreshSessionsPeriodic();
    // 6. At most one window message; the quit message ends the loop.
    bool quit = false;
    const bool handled = HandleOneMessage(exitCode, &quit);
    if (quit)
        return false;
    // 7. The hover step.
    RunHoverStep();
    // 8. Network messages.
    PollNetwork();
    // 9. The held button's repeated click.
    if (gRepeatClick) {
        gRepeatClick = 0;
        ScanButtons(SCAN_REPEAT, gMouseX, gMouseY);
    }
    // 10. A full or a partial frame.
    DrawFrame();
    // Nothing to do: sleep until a message, a timer or a helper thread has work.
    if (!handled)
        plat::WaitMessage(FrameLoopWaitMs());
    return true;
}

u32 FrameLoopWaitMs()
{
    u32 wait = plat::WAIT_FOREVER;
    const auto within = [&wait](u32 ms) { wait = std::min(wait, ms); };
    // Work that the next pass does at once.
    if (IsComputerPlayersTurn() || gForceEndTurn || gRepeatClick)
        return 0;
    if (gAppActive && gRedrawAll)
        return 0;
    if (gAnimating)
        within(ANIMATION_WAIT_MS);
    // The edge scroll steps once per frame; a page behind is brought up to date at once.
    if (gAppActive && WantsEdgeScrollFrame())
        within(FRAME_INTERVAL_MS);
    // The hover step of the last mouse move, once its 100 ms have passed.
    if (gLastWindowMessage == static_cast<s32>(plat::MSG_MOUSE_MOVE)) {
        const u32 since = plat::TimeMs() - gLastHoverTime;
        within(!gHoverRan || since > HOVER_INTERVAL_MS ? 0 : HOVER_INTERVAL_MS + 1 - since);
    }
    if (gSessionEndpoint != 0)
        within(NETWORK_POLL_MS);
    if (gGameMode == GM_MULTIPLAYER_SETUP)
        within(SESSION_LIST_POLL_MS);
    return wait;
}

// Hover and edge scroll -----------------------------------------------------------------

void HandleMouseHover(u32 messageType)
{
    const s16 before = gActiveButton;
    if (ScanButtons(messageType, gMouseX, gMouseY))
        return;
    SetCursorShape(0);
    if (before == -1)
        return;
    HideHint();
    // The help button is remembered first: cleared before the redraw, the redraw would get
    // -1 and the old button would keep its highlight.
    const s16 helped = gHelpButton;
    SetHelpHotspot(-1);
    DrawHotspot(helped);
    switch (gGameMode) {
    case GM_MAIN_MAP:
    case GM_AIR_MISSION_TARGET:
        gHoverHexX = -1;   // the next hover over the map rebuilds the status line
        ClearTopAndBottomBars();
        break;
    case GM_PURCHASE:
    case GM_UPGRADE:
    case GM_PURCHASE_EDITOR:
    case GM_INSPECT_UNIT:
    case GM_FORCES:
        ClearTextArea(2);
        break;
    default:
        break;
    }
}

static bool IsEdgeScrollMode()
{
    if (gStrategicMap)
        return false;
    const s32 mode = gGameMode;
    if (mode == GM_MAIN_MAP)
        return (gMapViewFlags & MAP_VIEW_SOUND_PANEL) == 0;
    if (mode == GM_TEXT_ENTRY)
        return gLastGameMode == GM_MAIN_MAP && gChatWindowOpen;
    return mode == GM_MAP_REVEALED || mode == GM_DEPLOY || mode >= GM_AIR_MISSION_TARGET;
}

// Clamped to [0, bound]: a picture smaller than the view never scrolls negative.
static s32 ScrollWithin(s32 position, s32 step, s32 pictureSize, s32 viewSize)
{
    const s32 bound = std::max(0, pictureSize - viewSize - 1);
    return std::clamp(position + step, 0, bound);
}

static bool IsMouseAtScreenEdge()
{
    return gMouseX == 0 || gMouseX == 799 || gMouseY == 0 || gMouseY == 599;
}

static bool ArePagesScrolledAlike()
{
    return gBufferScrollX[0] == gBufferScrollX[1] && gBufferScrollY[0] == gBufferScrollY[1];
}

bool WantsEdgeScrollFrame()
{
    return IsEdgeScrollMode() && (IsMouseAtScreenEdge() || !ArePagesScrolledAlike());
}

u8 UpdateEdgeScroll()
{
    const bool fullAsked = gRedrawAll || gAnimating == 2;
    if (!IsEdgeScrollMode())
        return fullAsked ? 1 : 0;
    if (!fullAsked && !IsMouseAtScreenEdge() && ArePagesScrolledAlike())
        return 0;
    const s32 viewWidth = gViewRight - gViewLeft + 1;
    const s32 viewHeight = gViewBottom - gViewTop + 1;
    if (gMouseX == 0)
        gScrollX = ScrollWithin(gScrollX, -gScrollStep, gMapPixelWidth, viewWidth);
    else if (gMouseX == 799)
        gScrollX = ScrollWithin(gScrollX, gScrollStep, gMapPixelWidth, viewWidth);
    if (gMouseY == 0)
        gScrollY = ScrollWithin(gScrollY, -gScrollStep, gMapPixelHeight, viewHeight);
    else if (gMouseY == 599)
        gScrollY = ScrollWithin(gScrollY, gScrollStep, gMapPixelHeight, viewHeight);
    return 1;
}
