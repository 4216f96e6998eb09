// equipment_import.h -- the equipment text table (one tab-separated line of 44 columns per
// equipment type) and its tokenizer, which the campaign compiler shares.
//
// The parse works on one whole file held by LoadImportFile; tokens go to gScratchText.
// Cells are found by skipping everything that is not a letter or a digit, so an empty
// cell must be written "none" (text) or 0 (number), and numbers have no sign.
#pragma once

#include <cstddef>

#include "platform/types.h"

constexpr int EQUIP_IMPORT_COLUMNS = 44;
// The kit's table in the program folder: no text of the game, so it has no translations.
constexpr const char* EQUIPMENT_TABLE_FILE = "equipment.txt";

// Takes a copy of a whole text image as the parse buffer (any previous one is freed) and
// puts the cursor at its start. False when the copy cannot be made.
bool SetImportImage(const u8* image, size_t size);
void FreeImportFile();

// Reads the whole file at path into the parse buffer, then empties the equipment table,
// the equipment names (text slot 0 from 1; name 0 is the banner) and the highest index seen. A file that cannot be
// opened or read is logged and changes nothing.
bool LoadImportFile(const char* path);
// The same for an image already in memory.
bool LoadImportImage(const u8* image, size_t size);

// The next token into gScratchText: skips what is not a letter or a digit, then copies up
// to a tab, line end or delimiter (lower case when asked; at most SCRATCH_TEXT_SIZE - 1
// characters, the rest of the cell is dropped) and moves past the stopping character. A
// line end, met while skipping or as the stopping character, or the end of the buffer
// sets the end-of-line flag; a line end met while skipping stops there and gives "none".
// An empty token is "none".
const char* GetToken(bool lowerCase, char delimiter);
// GetToken, converted to a decimal integer ("none" and other words give 0).
bool GetIntToken(int* out, char delimiter);
// Moves the cursor past the next line end ("\r\n", "\r" or "\n").
void SkipToNextLine();
bool ImportAtEnd();        // the cursor has reached the end of the buffer
bool ImportLineEnded();    // the last token ended its line

// Parses one line into the record its first column selects; flag EQUIP_VALID is set after
// the third column. A column that fails, or a line that ends before the last column, is
// logged with the column's name and the index and gives false; the parse goes on with the
// next line either way.
bool ParseEquipmentLine();

// Parses lines until the end of the buffer (blank lines and lines whose first character
// is '#' are passed over); then the equipment count and the count of
// equipment names are the highest index seen + 1 (ids without a line stay empty records),
// and the transport tables are rebuilt from the new records.
void ImportEquipmentLines();

// The kit's import: LoadImportFile, ImportEquipmentLines, then SaveEquipmentFile at
// savePath (with the names file beside it). On success gEquipment holds the table.
bool ImportEquipmentFile(const char* path, const char* savePath);

// The main edit mode's import: lets the user choose a text table, imports it, saves the
// program folder's ZRequip.eqp with its names and reads them back as a start would, reloads
// the unit shapes, then redraws.
// False when nothing was chosen or the table could not be read or saved; a file that gives
// no equipment type is logged and leaves the database and its files as they were.
bool ImportEquipmentText();

// The player settings import: keywords separated by blanks. "player n" (0-3) selects the
// scenario player (and makes it the current player); "prestige_start n" sets its prestige
// of the first turn; "prestige_bucket t.v t.v ..." sets the prestige of turn slot t
// (0-29; others are logged and skipped) up to the end of the line; "replacement n" sets
// its air transports. Other tokens are skipped; a keyword before any valid "player" is
// logged and ignored.
int ReadPlayerKeyword();    // the next token's keyword index 0-3, or -1
void ImportPlayerLines();   // reads the parse buffer to its end
// Lets the user choose a player file (scenario filter) and imports it.
bool ImportPlayerText();

// The column labels, in column order.
extern const char* const gEquipImportColumns[EQUIP_IMPORT_COLUMNS];
