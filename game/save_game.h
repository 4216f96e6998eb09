// save_game.h -- saved games: the one file layout of plain saves (.sav), campaign saves
// (.csv), the quick saves and e-mail games (.eml), its writer, its loader and the title
// read for the file lists.
//
// A save is a fixed 27422-byte head (banner, title, the turn and view globals, players,
// scenario block, weather, prestige, bridges, leaders, dossiers), three text tables, the
// units in use, the spot map and a tail by kind: a campaign save adds the campaign block and
// progress, an e-mail game the four player names. The loader reads and checks the whole
// file, the scenario's map and the campaign file before the running game changes; a file
// it refuses leaves the game exactly as it was. Main thread only.
#pragma once

#include <cstddef>

#include "platform/types.h"

constexpr int SAVE_BANNER_SIZE = 52;
constexpr int SAVE_TITLE_SIZE = 250;      // at most 249 characters and the terminator
constexpr int SAVE_RESERVED_SIZE = 9999;
constexpr int SAVE_HEAD_SIZE = 27422;     // where the text tables begin
constexpr int SAVE_UNIT_NAME_CHARS = 20;  // a player-given unit name (text slot 1)

extern char gSaveTitle[SAVE_TITLE_SIZE];  // description of the game saved, or of the file listed last

// Writes the running game as path (a temporary file, renamed over path only when every
// write succeeded). campaign adds the campaign tail, email the e-mail player names; callers
// pass campaign = gCampaignActive, since the loader picks the tail by the saved flag.
bool SaveGameToFile(const char* path, bool campaign, bool email);
// Writes the blocks to a file of CreateGameFile; the first failed write logs
// "ERROR : In save game \n" and gives false.
bool WriteSaveGame(int file, bool campaign, bool email);

// Opens path ("ERROR : Could not open file %s \n" when it cannot) and loads it with LoadGame.
bool LoadGameFromFile(const char* path, bool email);
// Loads the open file (read from its start to its end): email says an e-mail tail follows.
// On success the running game is the saved one: units, texts, map, move map, victory lists
// and music rebuilt, gIAm the one human player (IAM_NONE for none or several). On any
// fault "ERROR : In LoadGame at %d \n" (the step) with the reason, false, and nothing of the
// running game changed.
bool LoadGame(int file, bool email);

// Loads the saved-game image at the start of image, which other bytes may follow (a replay
// file's records); *used gets the image's length. As LoadGame otherwise.
bool LoadGameImage(const u8* image, size_t size, bool email, size_t* used);
// The largest saved game the loaders take.
constexpr size_t SAVE_IMAGE_MAX = 1 << 20;

// The title of a saved file (a std::malloc'ed 250-byte copy the caller frees), also left
// in gSaveTitle; null when the file is missing or shorter than its head's title.
char* ReadSaveTitle(const char* path);
