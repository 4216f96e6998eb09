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

u8 gShowHexGrid = 0;     // replaced by the map surface
void ToggleHexGridAndShade() {} // replaced by the map surface

void DrawActiveObjects() {}             // replaced by the map objects
u8 LoadUnitIconShapes() { return 1; }   // replaced by the unit graphics loader
void FreeUnitIconShapes() {}            // replaced by the unit graphics loader


u8 gTerrainView = 0;            // replaced by the main map panels
u8 gChatUnread = 0;             // replaced by the chat window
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
