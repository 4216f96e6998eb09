// display_surfaces.cpp -- owns the display and the twelve surfaces.
#include "shell/display_surfaces.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "game/map.h"
#include "platform/debug_log.h"
#include "platform/window.h"
#include "shell/cursor.h"
#include "shell/draw_context.h"
#include "shell/draw_lock.h"
#include "shell/game_mode.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/modal_loop.h"
#include "shell/screen.h"

// Opens the display, creates its surfaces, hands them out through plain global pointers and
// rebuilds them after a loss. Private unique_ptrs own the surfaces; the globals are views, set
// once creation succeeds and nulled before the owner lets go. The pixel format is read early in
// creation because it decides the colour key that the keyed surfaces get. Loss travels through one
// atomic flag: a helper thread raises it, and the main thread clears it and runs the full restore,
// which also redraws the map, cursor and current screen.
plat::Surface* gPrimarySurface = nullptr;
plat::Surface* gBackSurface = nullptr;
plat::Surface* gMapSurface = nullptr;
plat::Surface* gCleanMapSurface = nullptr;
plat::Surface* gCursorSaveSurface = nullptr;
plat::Surface* gOddsCursorSurface = nullptr;
plat::Surface* gHintSaveSurface = nullptr;
plat::Surface* gHintSurface = nullptr;
plat::Surface* gChatSurface = nullptr;
plat::Surface* gBackgroundSurface = nullptr;
u8 gPixelFormat555 = 0;
u16 gColorKey = 0xF81F;

namespace {

bool gDisplayCreated = false;
std::atomic<bool> gSurfaceLossPending{false};   // seen by another thread, for the main thread

// Start-up's creation order after the primary; restore order differs and is listed below.
struct SurfaceDef {
    plat::Surface** view;
    s32 width, height;
    bool keyed;
    const char* failure;   // extra log line on failure, or null
};

// Row i pairs with gSurfaceOwners[i], and release walks the rows backwards, so moving a row
// changes both orders. RestoreEverySurface keeps its own list: a surface added here has to be
// added there too.
const SurfaceDef kSurfaces[] = {
    {&gMapSurface, MAP_SURFACE_SIDE, MAP_SURFACE_SIDE, false, "ERROR : Could not create map surface \n"},
    {&gCleanMapSurface, MAP_SURFACE_SIDE, MAP_SURFACE_SIDE, false, "ERROR : Could not create editor surface \n"},
    {&gCursorSaveSurface, 90, 70, false, nullptr},
    {&gOddsCursorSurface, 90, 70, true, nullptr},
    {&gHintSaveSurface, 300, 60, false, nullptr},
    {&gHintSurface, 300, 60, true, nullptr},
    {&gChatSurface, 420, 200, true, nullptr},
    {&gBackgroundSurface, SCREEN_WIDTH, SCREEN_HEIGHT, true, nullptr},
};
constexpr int SURFACE_COUNT = sizeof kSurfaces / sizeof kSurfaces[0];

std::unique_ptr<plat::Surface> gPrimaryOwner;
std::unique_ptr<plat::Surface> gSurfaceOwners[SURFACE_COUNT];

// A failed SetColorKey undoes the creation as well: the owner is reset, and the view is assigned
// only at the end, so it never points at a keyed surface that lacks its key.
plat::DisplayResult CreateOneSurface(int index)
{
    const SurfaceDef& desc = kSurfaces[index];
    plat::DisplayResult result = plat::CreateSurface(desc.width, desc.height, gSurfaceOwners[index]);
    if (result == plat::DISPLAY_OK && desc.keyed)
        result = gSurfaceOwners[index]->SetColorKey(gColorKey);
    if (result != plat::DISPLAY_OK) {
        if (desc.failure != nullptr)
            DebugPrint("%s", desc.failure);
        gSurfaceOwners[index].reset();
        return result;
    }
    *desc.view = gSurfaceOwners[index].get();
    return plat::DISPLAY_OK;
}

}  // namespace

bool IsDisplayCreated()
{
    return gDisplayCreated;
}

plat::DisplayResult CreateDisplaySurfaces()
{
    plat::DisplayResult result = plat::OpenDisplay(SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_BITS);
    if (result != plat::DISPLAY_OK)
        return result;
    // Set before any surface exists, so ReleaseDisplaySurfaces closes the display even when a
    // later step here fails.
    gDisplayCreated = true;
    result = plat::CreatePrimarySurface(gPrimaryOwner);
    if (result != plat::DISPLAY_OK)
        return result;
    gPrimarySurface = gPrimaryOwner.get();
    gBackSurface = gPrimarySurface->BackBuffer();
    plat::SetPresentGuard(GuardPresent);
    if (gBackSurface == nullptr)
        return plat::DISPLAY_ERR_GENERIC;
    // A green mask of 0x03E0 covers bits 5 to 9, five bits of green, hence 5-5-5. The key is full
    // red plus full blue in either format: 31 << 10 | 31 is 0x7C1F, and 31 << 11 | 31 is 0xF81F.
    // This must come before the loop, where CreateOneSurface reads gColorKey.
    gPixelFormat555 = plat::GetDisplayGreenMask() == 0x03E0 ? 1 : 0;
    gColorKey = gPixelFormat555 ? 0x7C1F : 0xF81F;
    for (int i = 0; i < SURFACE_COUNT; ++i) {
        result = CreateOneSurface(i);
        if (result != plat::DISPLAY_OK)
            return result;
    }
    return plat::DISPLAY_OK;
}

void ReleaseDisplaySurfaces()
{
    // Held for the whole teardown, so a thread drawing under the same lock sees the pointers
    // either all set or all null.
    std::lock_guard<std::recursive_mutex> hold(gDrawLock);
    ClearDrawContexts();
    gCursorSourceSurface = nullptr;   // the odds cursor's surface goes too
    ForgetShownCursor();              // and the page that showed the cursor
    for (int i = SURFACE_COUNT - 1; i >= 0; --i) {
        *kSurfaces[i].view = nullptr;
        gSurfaceOwners[i].reset();
    }
    gBackSurface = nullptr;
    gPrimarySurface = nullptr;
    gPrimaryOwner.reset();
    gCurrentMap = -1;   // the picture went with the map surface: new surfaces load it again
    if (gDisplayCreated)
        plat::CloseDisplay();
    gDisplayCreated = false;
}

static plat::DisplayResult RestoreEverySurface()
{
    std::lock_guard<std::recursive_mutex> hold(gDrawLock);
    plat::Surface* const order[] = {gPrimarySurface, gMapSurface, gCursorSaveSurface, gOddsCursorSurface,
                                    gCleanMapSurface, gHintSurface, gHintSaveSurface, gChatSurface,
                                    gBackgroundSurface};
    for (plat::Surface* surface : order) {
        // A surface that was never created is skipped and does not count as a failure.
        if (surface == nullptr)
            continue;
        const plat::DisplayResult result = surface->Restore();
        if (result != plat::DISPLAY_OK)
            return result;
    }
    return plat::DISPLAY_OK;
}

int RestoreAllSurfaces()
{
    // 1. Every surface, in order; the first failure stops.
    const plat::DisplayResult result = RestoreEverySurface();
    // Leaving here keeps gCurrentMap and both modes untouched, so a later attempt still knows
    // which picture to load and which screen to enter.
    if (result != plat::DISPLAY_OK)
        return result;
    // 2. Both flipping pages must take the map view again.
    gBufferScrollX[0] = gBufferScrollX[1] = -1;
    gBufferScrollY[0] = gBufferScrollY[1] = -1;
    // 3. The map picture, forced to reload, and the grid over it.
    const s16 picture = gCurrentMap;
    gCurrentMap = -1;
    LoadMapImage(picture);
    if (gShowHexGrid)
        DrawHexGrid(0);
    // 4. Cursor and map objects.
    HideSystemCursor();
    DrawMapObjects(1, 0);
    SetCursorShape(0);
    // 5. The current mode's enter routine rebuilds the screen; both modes stay as they were.
    const s32 mode = gGameMode;
    const s32 lastMode = gLastGameMode;
    DebugPrint("before gGameMode = %d gLastGameMode = %d \n", mode, lastMode);
    // SetGameMode runs with the previous mode in gGameMode, and both values are written back
    // afterwards, whatever the call stored. With mode 5 and last mode 2, the call for 5 starts
    // with gGameMode at 2, and the pair ends as 5 and 2 again.
    gGameMode = lastMode;
    SetGameMode(mode, 1);
    gGameMode = mode;
    gLastGameMode = lastMode;
    DebugPrint("after gGameMode = %d gLastGameMode = %d \n", static_cast<int>(gGameMode), gLastGameMode);
    return 0;
}

int RestoreSurfacesAfterLoss()
{
    if (!plat::IsMainThread()) {
        gSurfaceLossPending = true;
        return plat::DISPLAY_ERR_SURFACE_LOST;
    }
    // Cleared before the restore, not after it, so a loss that another thread notes meanwhile
    // stays pending for RestoreSurfacesLostElsewhere.
    gSurfaceLossPending = false;
    return RestoreAllSurfaces();
}

void RestoreSurfacesLostElsewhere()
{
    // The thread test comes first, so a helper thread returns without clearing the flag. The
    // exchange reads and clears in one step, so a loss noted just after it is kept for the next
    // call.
    if (!plat::IsMainThread() || !gSurfaceLossPending.exchange(false))
        return;
    const int result = RestoreAllSurfaces();
    if (result != 0) {
        OutputError(result, __LINE__, __FILE__);
        gSurfaceLossPending = true;   // tried again before the next frame
    }
}
