// equipment_import.cpp -- the tokenizer and the 44-column equipment text import.
#include "game/equipment_import.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "game/equipment.h"
#include "game/game_files.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit_shapes.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "shell/app_state.h"
#include "shell/file_dialog.h"
#include "shell/screen.h"

namespace {

// Owned here: SetImportImage allocates it and FreeImportFile releases it. It has no terminating
// zero, so each scan compares gImportCursor with gImportSize before it reads a byte.
u8* gImportBuffer = nullptr;
size_t gImportSize = 0;
size_t gImportCursor = 0;
// GetToken only sets this flag and never clears it. The parse loops must reset it themselves
// before they start a new line or keyword.
bool gEndOfLine = false;
// Set by ReadEquipIndex alone and used by the readers of the later columns. It still points at the
// previous line's record until the index column has been accepted.
Equipment* gImportRecord = nullptr;
int gImportIndex = 0;      // index of the line being parsed
// Raised as soon as an index is accepted, so a line that fails in a later column still counts
// towards the table size.
int gHighestEquipIndex = 0;

bool IsLineEnd(u8 c) { return c == '\r' || c == '\n'; }

// Moves past one line end at the cursor: "\r\n", "\r" or "\n".
void PassLineEnd()
{
    // The order of the two tests makes "\r\n" one line end, while "\n\r" would count as two.
    if (gImportCursor < gImportSize && gImportBuffer[gImportCursor] == '\r')
        ++gImportCursor;
    if (gImportCursor < gImportSize && gImportBuffer[gImportCursor] == '\n')
        ++gImportCursor;
}

// Blank lines and comment lines ('#' first) hold no equipment and are passed over.
void PassBlankLines()
{
    while (gImportCursor < gImportSize) {
        const u8 c = gImportBuffer[gImportCursor];
        // Leading blanks go too, so an indented '#' still starts a comment line.
        if (IsLineEnd(c) || c == ' ' || c == '\t')
            ++gImportCursor;
        else if (c == '#')
            SkipToNextLine();
        else
            return;
    }
}

void StoreName(char (&field)[EQUIP_NAME_SIZE], const char* token)
{
    // Zeroing the whole field first clears what a longer earlier name left and supplies the
    // terminator: strncpy below copies at most 10 of the 11 bytes.
    std::memset(field, 0, sizeof field);
    if (std::strcmp(token, "none") == 0)   // an empty cell: no shape
        return;
    std::strncpy(field, token, EQUIP_NAME_SIZE - 1);
}

// Returns true whatever the cell holds (a word gives 0), so such a column fails only when the line
// ends too early. Only the low eight bits of the number are stored.
bool ReadByte(u8* field)
{
    int value = 0;
    GetIntToken(&value, '\t');
    *field = static_cast<u8>(value);
    return true;
}

// A byte that indexes a table elsewhere: a value past the table fails the column, so the
// field keeps a value the rest of the game can look up.
bool ReadIndexByte(u8* field, int count)
{
    int value = 0;
    GetIntToken(&value, '\t');
    // With a count of 11 for move modes, 10 is stored and 11 fails the column. The field is not
    // touched on failure.
    if (value < 0 || value >= count)
        return false;
    *field = static_cast<u8>(value);
    return true;
}

// Any number but 0 sets the bit. 0 clears it rather than leaving it, so a second line for the same
// index fully replaces the flags of the first.
bool ReadFlag(u32 mask)
{
    int value = 0;
    GetIntToken(&value, '\t');
    if (value != 0)
        gImportRecord->flags |= mask;
    else
        gImportRecord->flags &= ~mask;
    return true;
}

// A sound id may be written as the effect number (2015 for fire sound 15).
s16 ReadSoundId(int base)
{
    int value = 0;
    GetIntToken(&value, '\t');
    // Numbers up to 255 are taken as ids already. With base 2000, both 15 and 2015 come out as 15,
    // and the mask keeps the result within 0 to 255.
    if (value > 255)
        value -= base;
    return static_cast<s16>(value & 0xFF);
}

bool ReadEquipIndex()
{
    int index = 0;
    GetIntToken(&index, '\t');
    // Stored before the range check so that the log line of a refused index shows the number that
    // was read.
    gImportIndex = index;
    // Index 0 is refused because record 0 stands for "no equipment". A line that starts with a
    // word, such as a heading, also reads as 0 and is dropped here, before gImportRecord changes.
    if (index < 1 || index >= MAX_EQUIPMENT)
        return false;
    gImportRecord = &gEquipment[index];
    if (index > gHighestEquipIndex)
        gHighestEquipIndex = index;
    return true;
}

// The token is lower case, so only codes written in lower case in gNationCodes can match. An
// unknown code is logged but does not fail the line: the nation keeps its value, which is 0
// ("any") after the table was cleared.
bool ReadCountry()
{
    const char* code = GetToken(true, '\t');
    for (int nation = 0; nation < MAX_EQUIP_NATIONS; ++nation) {
        if (std::strcmp(code, gNationCodes[nation]) == 0) {
            gImportRecord->nation = static_cast<u8>(nation);
            return true;
        }
    }
    DebugPrint("country = <%s> ", code);
    return true;
}

bool ReadIconName()
{
    StoreName(gImportRecord->iconName, GetToken(true, '\t'));
    return true;
}

// As the last column it may end the line. An empty last cell is accepted when the tab before it is
// there: GetToken then meets the line end, gives "none" and the name stays empty.
bool ReadMoveIconName()
{
    StoreName(gImportRecord->moveIconName, GetToken(true, '\t'));
    return true;
}

// The name becomes text slot 0 at the index, cut to what a text file gives back as one
// text: its first run of text characters, at most the longest text.
bool ReadName()
{
    // Letter case is kept, as this is text to show and not a keyword. The pointer leads into
    // gScratchText, which the next token overwrites, hence the copy below.
    const char* name = GetToken(false, '\t');
    size_t length = 0;
    while (name[length] != 0 && length < size_t(MAX_TEXT_RUN) && IsTextChar(u8(name[length])))
        ++length;
    char* copy = static_cast<char*>(std::calloc(length + 1, 1));
    if (copy == nullptr)
        return false;
    std::memcpy(copy, name, length);
    // The text slot owns its strings, so the name of an earlier line with the same index is
    // released before it is replaced.
    std::free(gTextTable[TEXT_EQUIPMENT][gImportIndex]);
    gTextTable[TEXT_EQUIPMENT][gImportIndex] = copy;
    gImportRecord->equipIndex = static_cast<s16>(gImportIndex);
    return true;
}

// Unlike an unknown country, an unknown class keyword fails the line, and the columns after it are
// not read.
bool ReadEquipType()
{
    const char* keyword = GetToken(true, '\t');
    for (int c = 0; c < CLASS_COUNT; ++c) {
        if (std::strcmp(keyword, gEquipClassKeywords[c]) == 0) {
            gImportRecord->equipClass = static_cast<u8>(c);
            return true;
        }
    }
    return false;
}

// Reads "6/41" as two tokens, month 6 up to the slash and year 41 up to the tab. The slash is
// required: a tab ends the first token as well, and the year would then come from the next cell.
bool ReadStartDate()
{
    int month = 0;
    int year = 0;
    GetIntToken(&month, '/');
    if (gEndOfLine)
        return true;   // the caller reports the short line
    GetIntToken(&year, '\t');
    // Both parts are stored together, so a line that ends after the month leaves the date as it
    // was.
    gImportRecord->startMonth = static_cast<u8>(month);
    gImportRecord->startYear = static_cast<u8>(year);
    return true;
}

bool ReadEngineerCapacity()
{
    int value = 0;
    GetIntToken(&value, '\t');
    // The cell is a sum of bits whose order differs from that of the record's flags, hence the
    // table. A 5 (1 + 4) sets EQUIP_ENGINEER_1 and EQUIP_RIVER_CROSSING and clears the other
    // three.
    static const struct { int bit; u32 flag; } kBits[] = {
        {1, EQUIP_ENGINEER_1}, {2, EQUIP_BRIDGING}, {4, EQUIP_RIVER_CROSSING},
        {8, EQUIP_FAST_ENTRENCH}, {16, EQUIP_CLEAR_ENTRENCH},
    };
    for (const auto& entry : kBits) {
        if (value & entry.bit)
            gImportRecord->flags |= entry.flag;
        else
            gImportRecord->flags &= ~entry.flag;
    }
    return true;
}

// These one-line readers give each column the same signature, so that kColumnReaders can call them
// by position.
bool ReadValue() { return ReadByte(&gImportRecord->value); }
bool ReadMove() { return ReadByte(&gImportRecord->move); }
bool ReadSpotting() { return ReadByte(&gImportRecord->spotting); }
bool ReadMaxAmmo() { return ReadByte(&gImportRecord->maxAmmo); }
bool ReadCloseCombat() { return ReadByte(&gImportRecord->closeCombat); }
bool ReadNoCloseAttack() { return ReadFlag(EQUIP_NO_CLOSE_ATTACK); }
bool ReadRange() { return ReadByte(&gImportRecord->range); }
bool ReadSoftAttack() { return ReadByte(&gImportRecord->attack[TARGET_SOFT]); }
bool ReadHardAttack() { return ReadByte(&gImportRecord->attack[TARGET_HARD]); }
bool ReadAirAttack() { return ReadByte(&gImportRecord->attack[TARGET_AIR]); }
bool ReadAirMission() { return ReadByte(&gImportRecord->airMission); }
bool ReadHeliAttack() { return ReadByte(&gImportRecord->attack[TARGET_HELI]); }
bool ReadGroundDefense() { return ReadByte(&gImportRecord->groundDefense); }
bool ReadAirDefense() { return ReadByte(&gImportRecord->airDefense); }
bool ReadIndirectDefense() { return ReadByte(&gImportRecord->indirectDefense); }
// Target type, move mode and transport type go through ReadIndexByte because LoadEquipmentFile
// refuses a whole file when one of them is out of range.
bool ReadTargetType() { return ReadIndexByte(&gImportRecord->targetType, TARGET_COUNT); }
bool ReadProfile() { return ReadByte(&gImportRecord->profile); }
bool ReadMoveMode() { return ReadIndexByte(&gImportRecord->moveMode, MOVEMODE_COUNT); }
bool ReadMedium() { return ReadByte(&gImportRecord->medium); }
bool ReadTransportType() { return ReadIndexByte(&gImportRecord->transportType, TRANSPORT_COUNT); }
bool ReadParatroop() { return ReadFlag(EQUIP_PARATROOP); }
bool ReadLightInfantry() { return ReadFlag(EQUIP_LIGHT_INFANTRY); }
bool ReadHeliTransport() { return ReadFlag(EQUIP_HELI_TRANSPORT); }
bool ReadNoReturnFire() { return ReadFlag(EQUIP_NO_RETURN_FIRE); }
bool ReadSupply() { return ReadFlag(EQUIP_SUPPLY); }
bool ReadMlrs() { return ReadFlag(EQUIP_MLRS); }
bool ReadDefSoftAttack() { return ReadFlag(EQUIP_DEF_SOFT_ATTACK); }
bool ReadDefHardAttack() { return ReadFlag(EQUIP_DEF_HARD_ATTACK); }
bool ReadDefAirAttack() { return ReadFlag(EQUIP_DEF_AIR_ATTACK); }
bool ReadDefHeliAttack() { return ReadFlag(EQUIP_DEF_HELI_ATTACK); }
bool ReadNoBuy() { return ReadFlag(EQUIP_NO_BUY); }
bool ReadNoAiBuy() { return ReadFlag(EQUIP_NO_AI_BUY); }
bool ReadFireSound() { gImportRecord->fireSound = ReadSoundId(2000); return true; }
bool ReadMoveSound() { gImportRecord->moveSound = ReadSoundId(1000); return true; }
bool ReadDeathSound() { gImportRecord->deathSound = ReadSoundId(3000); return true; }
bool ReadExperience() { return ReadByte(&gImportRecord->experience); }

// Position is the column number and must stay in step with gEquipImportColumns. ReadEquipIndex has
// to come first, since the others write through the record it selects, and ParseEquipmentLine
// relies on the icon name being column 2.
bool (*const kColumnReaders[EQUIP_IMPORT_COLUMNS])() = {
    ReadEquipIndex, ReadCountry, ReadIconName, ReadName, ReadEquipType, ReadStartDate,
    ReadValue, ReadMove, ReadSpotting, ReadMaxAmmo, ReadCloseCombat, ReadNoCloseAttack,
    ReadRange, ReadSoftAttack, ReadHardAttack, ReadAirAttack, ReadAirMission, ReadHeliAttack,
    ReadGroundDefense, ReadAirDefense, ReadIndirectDefense, ReadTargetType, ReadProfile,
    ReadMoveMode, ReadMedium, ReadTransportType, ReadEngineerCapacity, ReadParatroop,
    ReadLightInfantry, ReadHeliTransport, ReadNoReturnFire, ReadSupply, ReadMlrs,
    ReadDefSoftAttack, ReadDefHardAttack, ReadDefAirAttack, ReadDefHeliAttack, ReadNoBuy,
    ReadNoAiBuy, ReadFireSound, ReadMoveSound, ReadDeathSound, ReadExperience, ReadMoveIconName,
};

}  // namespace

// ParseEquipmentLine prints the label at the failing column's position, so an entry out of step
// with kColumnReaders would name the wrong cell in the log.
const char* const gEquipImportColumns[EQUIP_IMPORT_COLUMNS] = {
    "equip index", "country", "icon file name", "name", "equip type", "start date", "value",
    "move", "spotting range", "max ammo", "close combat", "no close attack", "range",
    "soft attack", "hard attack", "air attack", "air mission", "helicoptor attack",
    "ground defense", "air defense", "indirect defense", "target type", "profile",
    "move mode", "medium", "transport type", "engineer capacity", "paratroop flag",
    "light infantry", "heli transport", "no return fire", "CSB", "MLRS", "def soft attack",
    "def hard attack", "def air attack", "def heli atttack", "no buy", "no ai buy",
    "fire sound", "move sound", "death sound", "experience", "move icon file name",
};

bool SetImportImage(const u8* image, size_t size)
{
    // The old buffer goes before the copy is made, so image must not point into it. If the
    // allocation then fails, the parse buffer is left empty.
    FreeImportFile();
    // malloc(0) may return null, so an empty image asks for one byte and null can only mean
    // failure.
    gImportBuffer = static_cast<u8*>(std::malloc(size > 0 ? size : 1));
    if (gImportBuffer == nullptr) {
        DebugPrint("Error in malloc \n");
        return false;
    }
    if (size > 0)
        std::memcpy(gImportBuffer, image, size);
    gImportSize = size;
    gImportCursor = 0;
    gEndOfLine = false;
    return true;
}

// May be called repeatedly, as free accepts null. With size and cursor both 0, ImportAtEnd is true
// afterwards.
void FreeImportFile()
{
    std::free(gImportBuffer);
    gImportBuffer = nullptr;
    gImportSize = 0;
    gImportCursor = 0;
}

// The whole file at path into the parse buffer; nothing else changes.
static bool ReadImportFile(const char* path)
{
    const s64 size = plat::GetFileSize(path);
    const int file = plat::OpenFile(path, plat::FILE_READ);
    // Either call can fail without the other, so a handle that did open is closed before
    // returning.
    if (size < 0 || file < 0) {
        if (file >= 0)
            plat::CloseFile(file);
        DebugPrint("ERROR Could not open handle %s \n", path);
        return false;
    }
    u8* image = static_cast<u8*>(std::malloc(size > 0 ? size_t(size) : 1));
    if (image == nullptr) {
        plat::CloseFile(file);
        DebugPrint("Error in malloc \n");
        return false;
    }
    const s64 got = size > 0 ? plat::ReadFile(file, image, size_t(size)) : 0;
    plat::CloseFile(file);
    // A short read counts as failure, while an empty file gives 0 == 0 and is accepted as an empty
    // image.
    const bool read = got == size;
    if (!read)
        DebugPrint("Error in read \n");
    // SetImportImage makes its own copy, so image is freed below whether or not that worked.
    const bool copied = read && SetImportImage(image, size_t(size));
    std::free(image);
    return copied;
}

// Name 0 belongs to no equipment type (it is the start screen's banner) and stays.
static void ClearImportTargets()
{
    ClearEquipmentTable();
    for (int id = 1; id < TEXTS_PER_SLOT; ++id) {
        std::free(gTextTable[TEXT_EQUIPMENT][id]);
        gTextTable[TEXT_EQUIPMENT][id] = nullptr;
    }
    gEquipNameCount = 0;
    // Without this reset, the record count would keep the highest index of an earlier import.
    gHighestEquipIndex = 0;
}

bool LoadImportFile(const char* path)
{
    if (!ReadImportFile(path))
        return false;
    ClearImportTargets();
    return true;
}

bool LoadImportImage(const u8* image, size_t size)
{
    if (!SetImportImage(image, size))
        return false;
    ClearImportTargets();
    return true;
}

// Works in two steps: skip to the first letter or digit, then copy up to a stopping character. The
// result lives in gScratchText and holds only until the next call.
const char* GetToken(bool lowerCase, char delimiter)
{
    // Tabs are skipped here like any other sign, so a truly empty cell is run over: "12", tab,
    // tab, "ger" gives "12" and then "ger", one column early.
    while (gImportCursor < gImportSize && !std::isalnum(gImportBuffer[gImportCursor])) {
        if (IsLineEnd(gImportBuffer[gImportCursor])) {
            PassLineEnd();
            gEndOfLine = true;
            std::strcpy(gScratchText, "none");
            return gScratchText;
        }
        ++gImportCursor;
    }
    size_t length = 0;
    while (gImportCursor < gImportSize) {
        const u8 c = gImportBuffer[gImportCursor];
        // A tab ends the token whatever the delimiter is, so a token cannot run on into the next
        // cell.
        if (c == '\t' || IsLineEnd(c) || c == static_cast<u8>(delimiter))
            break;
        // An overlong cell is cut, but the cursor still runs to its end, so the next token starts
        // at the right place.
        if (length < size_t(SCRATCH_TEXT_SIZE) - 1)
            gScratchText[length++] = static_cast<char>(lowerCase ? std::tolower(c) : c);
        ++gImportCursor;
    }
    gScratchText[length] = 0;
    // The end of the buffer counts as a line end, so a last line without one is treated like the
    // others.
    if (gImportCursor >= gImportSize) {
        gEndOfLine = true;
    } else if (IsLineEnd(gImportBuffer[gImportCursor])) {
        PassLineEnd();
        gEndOfLine = true;
    } else {
        // Steps over the tab or delimiter, so that the next call starts in the following cell.
        ++gImportCursor;
    }
    if (length == 0)
        std::strcpy(gScratchText, "none");
    return gScratchText;
}

// Conversion stops at the first character that is no digit, so "12a" gives 12. A minus sign is
// skipped by GetToken, so "-5" gives 5. The result is true in each case, which is why callers do
// not test it.
bool GetIntToken(int* out, char delimiter)
{
    // strtol, not atoi: a number past the range of int is clamped, not undefined.
    const s64 value = std::strtoll(GetToken(false, delimiter), nullptr, 10);
    *out = static_cast<int>(std::clamp<s64>(value, INT_MIN, INT_MAX));
    return true;
}

void SkipToNextLine()
{
    while (gImportCursor < gImportSize && !IsLineEnd(gImportBuffer[gImportCursor]))
        ++gImportCursor;
    PassLineEnd();
}

bool ImportAtEnd() { return gImportCursor >= gImportSize; }
bool ImportLineEnded() { return gEndOfLine; }

bool ParseEquipmentLine()
{
    // The last token of the previous line normally left this set, which would make the first
    // column look like a short line.
    gEndOfLine = false;
    gImportIndex = 0;
    for (int column = 0; column < EQUIP_IMPORT_COLUMNS; ++column) {
        const bool read = kColumnReaders[column]();
        // Set as soon as the icon name is read, so a line that fails later leaves a valid record
        // holding the columns read so far.
        if (read && column == 2)
            gImportRecord->flags |= EQUIP_VALID;
        // Only the last column (43) may end the line; at any earlier one cells are lacking.
        const bool shortLine = gEndOfLine && column < EQUIP_IMPORT_COLUMNS - 1;
        if (!read || shortLine) {
            if (shortLine)
                DebugPrint("hit EOLN while processing %s of %d equipIx\n", gEquipImportColumns[column], gImportIndex);
            else
                DebugPrint("error with %s with %d \n", gEquipImportColumns[column], gImportIndex);
            // When the flag is set, the cursor already stands on the next line, and skipping again
            // would lose that line.
            if (!gEndOfLine)
                SkipToNextLine();
            return false;
        }
    }
    // Drops whatever follows the 44th cell.
    if (!gEndOfLine)
        SkipToNextLine();
    return true;
}

void ImportEquipmentLines()
{
    for (;;) {
        // Must run before the end test: blank lines at the end of the file would otherwise be
        // parsed as one more equipment line.
        PassBlankLines();
        if (ImportAtEnd())
            break;
        ParseEquipmentLine();
    }
    // The count includes record 0, so a highest index of 250 gives 251, and a file without any
    // accepted index gives 1.
    gEquipmentCount = static_cast<u16>(gHighestEquipIndex + 1);
    gEquipNameCount = static_cast<s16>(gHighestEquipIndex + 1);
    // Embarking reads the transports at once, not after the next start.
    BuildTransportTables();
}

// Keeps no backup: once the file has been read, the former table is gone, whatever
// SaveEquipmentFile returns.
bool ImportEquipmentFile(const char* path, const char* savePath)
{
    if (!LoadImportFile(path))
        return false;
    ImportEquipmentLines();
    FreeImportFile();
    return SaveEquipmentFile(gEquipmentCount, savePath);
}

namespace {

// The database as it stood before an import, put back when the table gave no equipment.
struct EquipmentBackup {
    Equipment records[MAX_EQUIPMENT];
    // Owned strings, moved here and not copied. The struct has no destructor, so TakeEquipment
    // must be followed by either RestoreEquipment or FreeBackupNames. Entry 0 is not used.
    char* names[TEXTS_PER_SLOT];
    u16 count;
    s16 nameCount;
};

// Takes the names out of text slot 0 (except the banner), so that the import starts empty.
void TakeEquipment(EquipmentBackup* backup)
{
    std::memcpy(backup->records, gEquipment, sizeof gEquipment);
    backup->count = gEquipmentCount;
    backup->nameCount = gEquipNameCount;
    for (int id = 1; id < TEXTS_PER_SLOT; ++id) {
        backup->names[id] = gTextTable[TEXT_EQUIPMENT][id];
        // With the slot set to null, ClearImportTargets cannot free a name that the backup now
        // owns.
        gTextTable[TEXT_EQUIPMENT][id] = nullptr;
    }
}

void RestoreEquipment(EquipmentBackup* backup)
{
    std::memcpy(gEquipment, backup->records, sizeof gEquipment);
    gEquipmentCount = backup->count;
    gEquipNameCount = backup->nameCount;
    for (int id = 1; id < TEXTS_PER_SLOT; ++id) {
        // Releases the name the import may have put here before the old one returns.
        std::free(gTextTable[TEXT_EQUIPMENT][id]);
        gTextTable[TEXT_EQUIPMENT][id] = backup->names[id];
        backup->names[id] = nullptr;
    }
    // The transport tables are not part of the backup. They are rebuilt last because they are
    // derived from the restored records and count.
    BuildTransportTables();
}

void FreeBackupNames(EquipmentBackup* backup)
{
    for (int id = 1; id < TEXTS_PER_SLOT; ++id) {
        std::free(backup->names[id]);
        backup->names[id] = nullptr;
    }
}

// gEquipmentCount cannot show that an import gave nothing, as it is at least 1 afterwards, so the
// EQUIP_VALID flags are counted instead.
int CountValidEquipment()
{
    int records = 0;
    for (int id = 1; id < gEquipmentCount; ++id)
        records += (gEquipment[id].flags & EQUIP_VALID) ? 1 : 0;
    return records;
}

}  // namespace

bool ImportEquipmentText()
{
    FlipToGDI();
    char path[GAME_PATH_SIZE];
    char savePath[GAME_PATH_SIZE];
    if (!ChooseOpenFile(path, sizeof path, FILE_KIND_TEXT) || !MakeExePath("ZRequip.eqp", savePath))
        return false;
    // ReadImportFile and not LoadImportFile, which would free the old names before they could be
    // backed up.
    if (!ReadImportFile(path))
        return false;
    // The dialog offers every text file of the program folder: one that is no equipment
    // table must not empty the database and the file behind it.
    auto backup = std::make_unique<EquipmentBackup>();
    // Must come before ClearImportTargets, which wipes the records and frees the names.
    TakeEquipment(backup.get());
    ClearImportTargets();
    ImportEquipmentLines();
    FreeImportFile();
    bool saved = false;
    if (CountValidEquipment() == 0) {
        DebugPrint("ERROR : ImportEquipmentText %s holds no equipment line \n", path);
        RestoreEquipment(backup.get());
    } else {
        FreeBackupNames(backup.get());
        // Saved before the shapes are looked up, so the file holds no shape numbers of
        // this run; read back, so the game plays on what the next start will load.
        saved = SaveEquipmentFile(gEquipmentCount, savePath) && LoadEquipmentFile(savePath);
        // Needed in this branch only: the import cleared the shape numbers, while RestoreEquipment
        // brings them back with the records.
        LoadUnitIconShapes();
    }
    RedrawMapObjects();
    RequestRedraw(1);
    return saved;
}

// Player settings ----------------------------------------------------------------

namespace {

// The position is the keyword number that ImportPlayerLines tests, and the loop in
// ReadPlayerKeyword has the count 4 written out. An underscore does not end a token, so these
// names arrive whole.
const char* const kPlayerKeywords[] = {"player", "prestige_start", "prestige_bucket", "replacement"};

// Stays selected across lines: all settings after "player 2" go to player 2 until the next
// "player".
ScenarioPlayer* gImportPlayer = nullptr;

}  // namespace

int ReadPlayerKeyword()
{
    const char* token = GetToken(true, ' ');
    for (int keyword = 0; keyword < 4; ++keyword)
        if (std::strcmp(token, kPlayerKeywords[keyword]) == 0)
            return keyword;
    return -1;
}

void ImportPlayerLines()
{
    gImportPlayer = nullptr;
    while (!ImportAtEnd()) {
        // Cleared for each keyword, not for each line, as several keywords may share a line.
        gEndOfLine = false;
        const int keyword = ReadPlayerKeyword();
        // A keyword that ended its line has no value. Going on would take the first token of the
        // next line as its number.
        if (keyword < 0 || gEndOfLine)
            continue;
        int value = 0;
        if (keyword == 0) {
            GetIntToken(&value, ' ');
            if (value < 0 || value >= MAX_PLAYERS) {
                DebugPrint("Error player number \n");
                // Deselects the former player, so that the settings after a bad number are not
                // written to the wrong one.
                gImportPlayer = nullptr;
                continue;
            }
            gImportPlayer = &gScenario.players[value];
            gCurrentPlayer = static_cast<s16>(value);
        } else if (gImportPlayer == nullptr) {
            // The value is left unread. The next pass takes it for an unknown keyword and skips
            // it.
            DebugPrint("Error player number \n");
        } else if (keyword == 1) {
            GetIntToken(&value, ' ');
            // The same slot as turn 0 of "prestige_bucket", so the later of the two entries wins.
            gImportPlayer->turnPrestige[0] = static_cast<s16>(value);
        } else if (keyword == 2) {
            // Each pass reads one pair: "3.50 4.20" puts 50 in slot 3 and 20 in slot 4. The last
            // value of the line sets the flag and is still stored before the loop ends.
            while (!gEndOfLine && !ImportAtEnd()) {
                int turn = 0;
                GetIntToken(&turn, '.');
                // Met after blanks at the end of a line or for a turn without a value. Without
                // this break, slot 0 could be overwritten or a number taken from the next line.
                if (gEndOfLine)
                    break;
                // Read before the turn is checked, so that a refused pair is consumed whole and
                // the next pass starts at a turn number.
                GetIntToken(&value, ' ');
                if (turn < 0 || turn >= SCEN_PRESTIGE_TURNS) {
                    DebugPrint("ERROR : prestige_bucket turn %d \n", turn);
                    continue;
                }
                gImportPlayer->turnPrestige[turn] = static_cast<s16>(value);
            }
        } else {
            GetIntToken(&value, ' ');
            gImportPlayer->airTransports = static_cast<u8>(value);
        }
    }
}

bool ImportPlayerText()
{
    FlipToGDI();
    char path[GAME_PATH_SIZE];
    // LoadImportFile would empty the equipment table, so only the parse buffer is filled here.
    // Players and settings the file does not mention keep their values.
    if (!ChooseOpenFile(path, sizeof path, FILE_KIND_SCENARIO) || !ReadImportFile(path))
        return false;
    ImportPlayerLines();
    FreeImportFile();
    RequestRedraw(1);
    return true;
}
