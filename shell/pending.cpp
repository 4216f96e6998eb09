// pending.cpp -- stand-ins for calls into parts not built yet; each does nothing.
#include "shell/pending.h"

#include "game/archive.h"
#include "game/equipment.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "shell/debug.h"

u8 gIAm = 0xFF;        // replaced by the network slot table
u8 gNetworkGame = 0;   // replaced by the network session
void PollNetwork() {}  // replaced by the network transport

plat::Surface* gPrimarySurface = nullptr;      // replaced by the spine's surfaces
plat::Surface* gBackSurface = nullptr;         // replaced by the spine's surfaces
plat::Surface* gMapSurface = nullptr;          // replaced by the spine's surfaces
plat::Surface* gBackgroundSurface = nullptr;   // replaced by the spine's surfaces
plat::Surface* gHintSurface = nullptr;         // replaced by the spine's surfaces
int RestoreAllSurfaces() { return 0; }         // replaced by the spine's surface restore

u8 gShowHexGrid = 0;     // replaced by the map surface
u8 gStrategicMap = 0;           // replaced by the map surface
void ToggleHexGridAndShade() {} // replaced by the map surface
void DrawHexGrid(int) {}        // replaced by the map surface

u8 LoadUnitIconShapes() { return 1; }   // replaced by the unit graphics loader

void DrawMapObjects(int, int) {}   // replaced by the map objects
void DrawActiveObjects() {}        // replaced by the map objects

u8 gTerrainView = 0;            // replaced by the main map panels
u8 gChatUnread = 0;             // replaced by the chat window
void ClearTopAndBottomBars() {} // replaced by the main map panels
void ClearTopBar() {}           // replaced by the main map panels
void InitChatWindow() {}        // replaced by the chat window
void BlitChatWindow() {}        // replaced by the chat window


void SetCursorShape(int) {}   // replaced by the mouse cursor
void DrawCursor() {}          // replaced by the mouse cursor
void EraseCursor() {}         // replaced by the mouse cursor
int RenderHintText() { return 1; }   // replaced by the hint box of the mouse cursor

void SetMusicVolume(int) {}   // replaced by sound and music
void SetEffectVolume(int) {}  // replaced by sound and music
void InitSoundSliders() {}    // replaced by the sound panel
int PlaySoundEffect(int, u8) { return -1; }   // replaced by sound and music
void NextMusicTrack() {}      // replaced by sound and music
void StopMusic() {}           // replaced by sound and music
u8 gVoicePlaying = 0;         // replaced by sound and music

s32 GetCalendarSeconds() { return 0; }   // replaced by a calendar clock of the platform layer

s32 gViewLeft = 0, gViewTop = 22, gViewRight = 799, gViewBottom = 571;   // replaced by the map surface
u8 gCombatTableDump = 0;   // replaced by the combat values
bool GetMoveCellOccupant(int, int, int, int*, int*) { return false; }   // replaced by the move map
u32* GetMapObjectFlags(int) { return nullptr; }                         // replaced by the map objects

s32 gBufferScrollY[2] = {-1, -1};    // replaced by frame composition
s32 gMapPixelWidth = 0, gMapPixelHeight = 0;                        // replaced by the map surface
u8 gStrategicMap = 0;                // replaced by the strategic overview
u8 gAnimating = 0;                   // replaced by the animations
u16 gMapViewFlags = 0;               // replaced by the main map panels
u8 LoadMapImage(int) { return 0; }   // replaced by the map surface
void DrawHexGrid(int) {}             // replaced by the map surface
void ClearMapObjects() {}            // replaced by the map objects
void ClearActiveObjects() {}         // replaced by the map objects
void DrawMapObjects(int, int) {}     // replaced by the map objects
void ClearMoveMap() {}               // replaced by the move maps

u8 SetupDrawContexts() { return 1; }   // replaced by the draw contexts
// Replaced by the interface shapes: until then only checks that each member is there.
u8 LoadInterfaceShapes()
{
    static const char* const kNames[] = {
        "BUTTNAP.S16", "STAZR.S16", "MOUSA.S16", "fire.s16", "explode.s16", "hex.s16",
        "olduInfo.s16", "PURCHACW.S16", "FLAGS.S16", "BRIEF.S16", "DOSSZR.S16", "oldneqp.s16",
        "CAREER.S16", "loadsave.s16", "dialog.s16", "oldescen.s16", "MG_SNAP.S16", "INFONAP.S16",
        "mainbar.s16", "audio.s16", "AIRNAP.s16", "gamefunc.s16", "AIRSNAP.s16", "INSPUNAP.S16",
        "deploy.s16", "vicflags.s16", "LEADZR.S16", "strngm.s16", "EDPLSNAP.S16", "scendesc.s16",
    };
    for (const char* name : kNames) {
        ArchiveHandle* handle = OpenArchiveFile(name);
        if (handle == nullptr) {
            DebugPrint("ERROR : Loading Shape %d %s \n", __LINE__, __FILE__);
            return 0;
        }
        CloseArchiveFile(handle);
    }
    return 1;
}
u8 FreeAllShapes() { return 1; }     // replaced by the shape library
void FreeTextFont() {}               // replaced by text drawing
void RefreshChatOverlay() {}         // replaced by text drawing
void SetHelpHotspot(int) {}          // replaced by hotspot drawing
void ClearTextArea(int) {}           // replaced by text drawing

// Replaced by sound and music: until then only opens and closes the output.
u8 InitSound() { return plat::OpenAudio(22050, 16, 1) ? 1 : 0; }
void ShutdownSound() { plat::CloseAudio(); }
void PlayMusicTrack(int) {}          // replaced by sound and music
u8 InitQuickTime() { return 1; }     // replaced by movies
void PlayMovie(const char*) {}       // replaced by movies
void StopMovie() {}                  // replaced by movies
void StopCursorTimer() {}            // replaced by the wait cursor
void StartClockThread() {}           // replaced by the clock thread
void StopClockThread() {}            // replaced by the clock thread

s16 gHoverHexX = -1;                 // replaced by the main map screen
void ClearTopAndBottomBars() {}      // replaced by the main map screen

u8 gScenarioResult = 255;            // replaced by victory and scenario end
s16 NextPlayer(int) { return -1; }   // replaced by the turn sequence
void NewTurn(int, int) {}            // replaced by the turn sequence
void RunComputerTurn(int) {}         // replaced by the computer opponent

void FreeScenarioList() {}           // replaced by the scenario list
void LoadHighScores() {}             // replaced by the high scores

void SetAppGuid() {}                 // replaced by network sessions
u8 ConnectUsingLobby() { return 0; } // replaced by the lobby start
u8 gReturnToMplaySetup = 0;          // replaced by the multiplayer setup screen
u8 gForcedResultSide = 0xFF;         // replaced by the game messages
void RefreshSessionsPeriodic() {}    // replaced by the multiplayer setup screen
void FlushReplayBuffer() {}          // replaced by the replay file
void CloseSession() {}               // replaced by network sessions

// Defined by their owners' headers; stand-ins until the bodies land.
