// scenario_files.cpp -- .scn files and their texts from the kit's scenario sources.
#include "tools/mkdata/scenario_files.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/equipment.h"
#include "game/game_files.h"
#include "game/map.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "tools/mkdata/kit_source.h"
#include "tools/mkdata/map_files.h"

namespace {

// Turns scenario sources into .scn files by filling the game's own global tables (scenario, map,
// units, texts) and calling its writer. BuildScenario clears what the last scenario left, hands
// each line to ReadScenarioLine and attaches the translations that follow through
// source.translated. Lines take effect in the order read, so the map and player lines come before
// those that rely on them. ScenarioSource keeps the texts of all languages beside the tables,
// first to check what the writer left in the text slots, then to swap in each translation and save
// its files. The first fault ends the whole run.
struct ScenarioSource {
    std::string path;
    // Counted from 0, so Fail adds 1. ReadNextTranslation gets its address and can move it on,
    // besides the loop in BuildScenario.
    size_t line = 0;
    std::vector<KitText> description;
    std::vector<KitText> scenarioTexts{1};   // slot 5: the title, then the hex names
    std::vector<KitText> unitTexts{1};       // slot 7: unit names from 1
    // Points into one of the three vectors above and is good only until that vector grows, so it
    // is taken after the text is added and dropped before the next line is read.
    KitText* translated = nullptr;           // the text the next translation lines give
    size_t translatedMax = MAX_TEXT_RUN;     // its longest translation
};

// A description is read whole, not as texts: a paragraph may be longer than a text.
constexpr size_t MAX_PARAGRAPH = 1000;

bool Fail(const ScenarioSource& source, const std::string& what)
{
    DebugPrint("ERROR : %s line %zu: %s \n", source.path.c_str(), source.line + 1, what.c_str());
    return false;
}

int ToInt(const std::string& text) { return std::atoi(text.c_str()); }

// The index in gNationCodes is the nation number the records store. The match is exact, including
// case. Index 0 counts as found here, but a player line refuses it, because nations[0] == 0 means
// a player not set up.
int NationOfCode(const std::string& code)
{
    for (int nation = 0; nation < MAX_EQUIP_NATIONS; ++nation)
        if (code == gNationCodes[nation])
            return nation;
    return -1;
}

// "<nation code>/<name>" to an equipment id, or 0.
int FindKitEquipment(const std::string& key)
{
    // Splits at the first slash, so the name itself may hold more of them: "a/b/c" looks for the
    // name "b/c" under the code "a".
    const size_t slash = key.find('/');
    if (slash == std::string::npos)
        return 0;
    const int nation = NationOfCode(key.substr(0, slash));
    const std::string name = key.substr(slash + 1);
    // Id 0 is left out because 0 is the answer for not found. Where two valid entries share nation
    // and name, the lower id wins.
    for (int id = 1; id < gEquipmentCount; ++id)
        if ((gEquipment[id].flags & EQUIP_VALID) && gEquipment[id].nation == nation && name == TextOf(TEXT_EQUIPMENT, id))
            return id;
    return 0;
}

// Puts a heap copy of the text into a text slot. The table owns its entries, so the old one is
// freed, but only once the new one is allocated: when memory runs out, the old text stays. The
// index is not checked here; callers keep it below TEXTS_PER_SLOT.
bool SetText(int slot, int index, const std::string& text)
{
    char* copy = static_cast<char*>(std::calloc(text.size() + 1, 1));
    if (copy == nullptr)
        return false;
    std::memcpy(copy, text.data(), text.size());
    std::free(gTextTable[slot][index]);
    gTextTable[slot][index] = copy;
    return true;
}

// Tested before a hex from a source line is touched. It needs the map line to have been read,
// since that gives gMap its size.
bool OnMap(int x, int y) { return x >= 0 && y >= 0 && x < gMap.width && y < gMap.height; }

// A hex named twice keeps its text index, so that no unused text is left to compact away
// and the translations keep the indices of the English texts.
bool NameHex(ScenarioSource& source, int x, int y, const KitText& text)
{
    const int count = int(source.scenarioTexts.size());
    if (!OnMap(x, y) || !IsKitText(text.text[KIT_ENGLISH]) || count >= TEXTS_PER_SLOT)
        return Fail(source, "hex name off the map or not a valid text");
    ScenarioHex* cell = ScenarioCellPtr(x, y);
    // A cell's nameId is the text index plus 1, and index 0 is the title, so a hex name has a
    // nameId of 2 or more. With three texts held (count 3), nameId 3 reuses index 2, while nameId
    // 0 appends at index 3.
    const int index = cell->nameId >= 2 && cell->nameId <= count ? cell->nameId - 1 : count;
    if (index == count)
        source.scenarioTexts.emplace_back();
    // Replaces the text in all languages. A name line for a hex that the map file already named
    // therefore drops the map's translations and needs its own.
    source.scenarioTexts[size_t(index)] = text;
    source.translated = &source.scenarioTexts[size_t(index)];
    if (!SetText(TEXT_SCENARIO, index, text.text[KIT_ENGLISH]))
        return false;
    cell->nameId = static_cast<u16>(index + 1);
    return true;
}

int PlayerSide(int player) { return gScenario.players[player].western ? 1 : 0; }

// Only the places worth holding carry an owner, and so a flag on the map: towns, airfields,
// ports and forts. A flag on every field would bury the picture.
bool IsOwnableTerrain(int terrain)
{
    return terrain == TERRAIN_CITY || terrain == TERRAIN_AIRFIELD || terrain == TERRAIN_PORT
        || terrain == TERRAIN_FORTIFICATION;
}

void SetOwner(int x, int y, int player)
{
    ScenarioHex* cell = ScenarioCellPtr(x, y);
    const u32 side = PlayerSide(player) ? (HEX_SIDE | HEX_START_SIDE) : 0;
    // The old nation, owner and sides are cleared first, because the new ones are put in with OR
    // and a later own line may take a hex from an earlier one. Bits outside the mask are kept.
    cell->bits &= ~u32(HEX_NATION_MASK | HEX_OWNER_MASK | HEX_SIDE | HEX_START_SIDE);
    cell->bits |= gScenario.players[player].nations[0] | side;
    SetHexOwner(cell, player);
}

bool ReadPlayer(const std::vector<std::string>& f, int* player)
{
    *player = f.size() >= 2 ? ToInt(f[1]) : -1;
    // ToInt would take "1x" or "01" as 1; the length test refuses both. A line without the field
    // gives -1 and stops before f[1] is read.
    return *player >= 0 && *player < MAX_PLAYERS && f[1].size() == 1;
}

// unit, reserve and reinforce lines: the unit record, with its options (key=value).
bool ReadUnit(ScenarioSource& source, const std::vector<std::string>& f)
{
    int player = 0;
    if (!ReadPlayer(f, &player) || gScenario.players[player].nations[0] == 0 || f.size() < 3)
        return Fail(source, "unit of a player not set up");
    const std::string& kind = f[0];
    // Index of the first option field, after the fixed fields of the kind: 3 for reserve, 5 for
    // unit, 6 for reinforce. A reserve unit keeps turn, x and y at 0, which is why it skips the
    // map test below.
    size_t next = 3;
    int turn = 0;
    int x = 0;
    int y = 0;
    if (kind == "reinforce") {
        if (f.size() < 6)
            return Fail(source, "reinforce needs player, equipment, turn, x, y");
        turn = ToInt(f[3]);
        x = ToInt(f[4]);
        y = ToInt(f[5]);
        next = 6;
        // Uses totalTurns as read so far, so the turns line has to stand above the reinforcements.
        if (turn < 1 || turn > gScenario.totalTurns)
            return Fail(source, "reinforcement turn outside the scenario");
    } else if (kind == "unit") {
        if (f.size() < 5)
            return Fail(source, "unit needs player, equipment, x, y");
        x = ToInt(f[3]);
        y = ToInt(f[4]);
        next = 5;
    }
    if (kind != "reserve" && !OnMap(x, y))
        return Fail(source, "unit hex off the map");
    const int equipment = FindKitEquipment(f[2]);
    if (equipment == 0)
        return Fail(source, "no equipment " + f[2]);
    const s16 slot = AllocUnitSlot(player);
    if (slot < 0)
        return Fail(source, "too many units for the player");
    Unit* unit = GetUnitPtr(player, slot);
    const Equipment& type = gEquipment[equipment];
    unit->flags = UF_SCENARIO;
    // Holds the equipment id until a name option turns it into an index in TEXT_SCEN_UNITS;
    // UF_SCENARIO_NAME tells the two meanings apart.
    unit->nameId = static_cast<u16>(equipment);
    unit->x = static_cast<s16>(x);
    unit->y = static_cast<s16>(y);
    unit->mapObject = -1;
    unit->slot = slot;
    unit->ownEquipment = static_cast<u16>(equipment);
    unit->currentEquipment = static_cast<u16>(equipment);
    // A reinforcement has reserve status too. Its arrivalTurn, 1 or more, sets it apart from a
    // reserve line's unit, which has 0.
    unit->status = kind == "unit" ? US_ON_MAP : US_RESERVE;
    unit->owner = static_cast<u8>(player);
    unit->side = static_cast<u8>(PlayerSide(player));
    // The nation comes from the equipment, not from the player, so the two may differ.
    unit->nation = type.nation;
    unit->strength = 10;
    unit->maxStrength = 10;
    unit->ammo = static_cast<u8>(type.maxAmmo * 2);
    unit->arrivalTurn = static_cast<u8>(turn);
    unit->facing = PlayerSide(player) ? 4 : 12;   // west looks east, east looks west
    for (; next < f.size(); ++next) {
        const size_t equals = f[next].find('=');
        const std::string key = f[next].substr(0, equals);
        // An option without "=" gets an empty value, which reads as the number 0: a bare "exp"
        // gives 0, a bare "strength" is clamped to 1.
        const std::string value = equals == std::string::npos ? "" : f[next].substr(equals + 1);
        if (key == "exp") {
            // The level follows from the experience, one for each 100 points: 250 gives level 2,
            // and the cap of 600 gives level 6.
            unit->experience = static_cast<u16>(std::clamp(ToInt(value), 0, 600));
            unit->level = static_cast<u8>(unit->experience / 100);
        } else if (key == "strength") {
            unit->strength = static_cast<u8>(std::clamp(ToInt(value), 1, 10));
        } else if (key == "entrench") {
            unit->entrenchment = static_cast<u8>(std::clamp(ToInt(value), 0, 5));
        } else if (key == "leader") {
            unit->leaderRequest = static_cast<u8>(ToInt(value));
        } else if (key == "truck") {
            const int truck = FindKitEquipment(value);
            if (truck == 0)
                return Fail(source, "no transport " + value);
            unit->transportEquipment = static_cast<u16>(truck);
        } else if (key == "name") {
            // The size before adding is the index of the new name. unitTexts starts with one
            // entry, so the first named unit gets 1 and index 0 is left for the placeholder that
            // BuildScenario sets.
            const int index = int(source.unitTexts.size());
            if (!IsKitText(value) || index >= TEXTS_PER_SLOT)
                return Fail(source, "unit name not a valid text");
            source.unitTexts.push_back(KitText{{value}});
            source.translated = &source.unitTexts.back();
            if (!SetText(TEXT_SCEN_UNITS, index, value))
                return false;
            unit->flags |= UF_SCENARIO_NAME;
            unit->nameId = static_cast<u16>(index);
        } else {
            return Fail(source, "unknown unit option " + f[next]);
        }
    }
    return true;
}

// Most keywords are matched together with their field count, so a known keyword with a field too
// many, or with a bad player number, ends as "unknown line". Unit lines are the exception:
// ReadUnit checks their fields and names the fault.
bool ReadScenarioLine(ScenarioSource& source, const std::vector<std::string>& f, const char* dataFolder)
{
    const std::string& key = f[0];
    const size_t n = f.size();
    int player = 0;
    if (key == "title" && n == 2) {
        source.scenarioTexts[0] = KitText{{f[1]}};
        source.translated = &source.scenarioTexts[0];
        return IsKitText(f[1]) ? SetText(TEXT_SCENARIO, 0, f[1]) : Fail(source, "title not a valid text");
    } else if (key == "description" && n == 2) {
        source.description.push_back(KitText{{f[1]}});
        source.translated = &source.description.back();
        source.translatedMax = MAX_PARAGRAPH;
    } else if (key == "map" && n == 2) {
        if (f[1].size() + 4 >= SCEN_NAME_SIZE)
            return Fail(source, "map name too long");
        std::vector<KitHexName> names;
        if (!ReadKitMap(std::string(dataFolder) + "/maps/" + f[1] + ".txt", names))
            return Fail(source, "map " + f[1] + " does not read");
        std::snprintf(gScenario.mapName, sizeof gScenario.mapName, "%s.map", f[1].c_str());
        for (const KitHexName& name : names)
            if (!NameHex(source, name.x, name.y, name.text))
                return false;
        source.translated = nullptr;   // the map's names come translated
    } else if (key == "date" && n == 4) {
        gScenario.startDay = static_cast<s16>(ToInt(f[1]));
        gScenario.startMonth = static_cast<s16>(ToInt(f[2]));
        gScenario.startYear = static_cast<s16>(ToInt(f[3]));
    } else if (key == "turns" && n == 2) {
        // Clamped before the cast to u8, where 300 would wrap to 44. The upper limit is the number
        // of turnPrestige entries that an income line fills.
        gScenario.totalTurns = static_cast<u8>(std::clamp(ToInt(f[1]), 1, SCEN_PRESTIGE_TURNS));
    } else if (key == "limits" && n == 4) {
        for (int i = 0; i < 3; ++i)
            gScenario.turnLimits[i] = static_cast<u8>(ToInt(f[size_t(i) + 1]));
    } else if (key == "counts" && n == 4) {
        for (int i = 0; i < 3; ++i)
            gScenario.victoryCounts[i] = static_cast<u8>(ToInt(f[size_t(i) + 1]));
    } else if (key == "weather" && n == 2) {
        gScenario.weather = static_cast<u8>(std::clamp(ToInt(f[1]), 0, 3));
    } else if (key == "latitude" && n == 2) {
        gScenario.latitude = static_cast<u8>(std::clamp(ToInt(f[1]), 0, 4));
    } else if (key == "ground" && n == 2) {
        gScenario.ground = static_cast<u8>(ToInt(f[1]) != 0);
    } else if (key == "firstday" && n == 2) {
        gScenario.firstTurnDay = static_cast<u8>(ToInt(f[1]) != 0);
    } else if (key == "air" && n == 4) {
        gScenario.startAirLevel = static_cast<u8>(ToInt(f[1]));
        gScenario.airCost[0] = static_cast<u8>(ToInt(f[2]));
        gScenario.airCost[1] = static_cast<u8>(ToInt(f[3]));
    } else if (key == "offensive" && n == 3) {
        gScenario.offensive[0] = static_cast<u8>(ToInt(f[1]) != 0);
        gScenario.offensive[1] = static_cast<u8>(ToInt(f[2]) != 0);
    } else if (key == "location" && n == 3) {
        gScenario.players[0].locationX = static_cast<s16>(ToInt(f[1]));
        gScenario.players[0].locationY = static_cast<s16>(ToInt(f[2]));
    } else if (key == "player" && n >= 4 && n <= 8 && ReadPlayer(f, &player)) {
        ScenarioPlayer& record = gScenario.players[player];
        if (f[2] != "east" && f[2] != "west")
            return Fail(source, "side must be east or west");
        record.western = f[2] == "west";
        for (size_t i = 3; i < n; ++i) {
            const int nation = NationOfCode(f[i]);
            if (nation < 1)
                return Fail(source, "unknown nation " + f[i]);
            // The first nation named becomes nations[0], which SetOwner puts on the player's hexes
            // and which marks the player as set up.
            record.nations[i - 3] = static_cast<u8>(nation);
        }
        record.defaultStrength = 10;
    } else if ((key == "stance" || key == "prestige" || key == "income" || key == "airpoints") && n == 3 &&
               ReadPlayer(f, &player)) {
        ScenarioPlayer& record = gScenario.players[player];
        const int value = ToInt(f[2]);
        if (key == "stance")
            record.stance = static_cast<u8>(value);
        else if (key == "prestige")
            record.prestige = value;
        else if (key == "airpoints")
            record.maxAirPoints = static_cast<s16>(value);
        else
            for (int turn = 0; turn < SCEN_PRESTIGE_TURNS; ++turn)
                record.turnPrestige[turn] = static_cast<s16>(value);
    } else if (key == "transports" && n == 4 && ReadPlayer(f, &player)) {
        gScenario.players[player].airTransports = static_cast<u8>(ToInt(f[2]));
        gScenario.players[player].seaTransports = static_cast<u8>(ToInt(f[3]));
    } else if (key == "own" && n == 6 && ReadPlayer(f, &player)) {
        if (gScenario.players[player].nations[0] == 0)
            return Fail(source, "own for a player not set up");
        // The fields are two corners, x1 y1 x2 y2, both inside the rectangle. It may reach past
        // the map, where hexes are passed over; corners given in reverse order mark nothing.
        for (int y = ToInt(f[3]); y <= ToInt(f[5]); ++y)
            for (int x = ToInt(f[2]); x <= ToInt(f[4]); ++x)
                if (OnMap(x, y) && IsOwnableTerrain(gMap.hexes[y][x].terrain))
                    SetOwner(x, y, player);
    } else if ((key == "victory" || key == "supply") && n == 3) {
        const int x = ToInt(f[1]);
        const int y = ToInt(f[2]);
        // A hex needs its owner first, so own lines stand above the victory and supply lines.
        if (!OnMap(x, y) || GetHexOwner(ScenarioCellPtr(x, y)) < 0)
            return Fail(source, key + " hex off the map or not owned");
        ScenarioCellPtr(x, y)->bits |= key == "victory" ? HEX_VICTORY : HEX_SUPPLY;
    } else if (key == "naval" && n == 3) {
        // Only victory and supply hexes become the computer's targets, so only they may
        // draw its ships.
        const int x = ToInt(f[1]);
        const int y = ToInt(f[2]);
        if (!OnMap(x, y) || !(ScenarioCellPtr(x, y)->bits & (HEX_VICTORY | HEX_SUPPLY)))
            return Fail(source, "naval hex off the map or neither a victory nor a supply hex");
        ScenarioCellPtr(x, y)->bits |= HEX_NAVAL_TARGET;
    } else if (key == "deploy" && n == 6 && ReadPlayer(f, &player)) {
        for (int y = ToInt(f[3]); y <= ToInt(f[5]); ++y) {
            for (int x = ToInt(f[2]); x <= ToInt(f[4]); ++x) {
                if (!OnMap(x, y) || gMap.hexes[y][x].terrain == TERRAIN_OCEAN)
                    continue;
                ScenarioHex* cell = ScenarioCellPtr(x, y);
                // The field holds the player number plus 1, which leaves 0 for no player: player 0
                // stores 1. It is cleared first, since a later deploy line may cover the same hex.
                cell->bits = (cell->bits & ~u32(HEX_DEPLOY_MASK)) | (u32(player + 1) << HEX_DEPLOY_SHIFT);
            }
        }
    } else if (key == "name" && n == 4) {
        return NameHex(source, ToInt(f[1]), ToInt(f[2]), KitText{{f[3]}});
    } else if (key == "unit" || key == "reserve" || key == "reinforce") {
        return ReadUnit(source, f);
    } else {
        return Fail(source, "unknown line " + key);
    }
    return true;
}

// True when slot holds exactly the English texts of the source (the writer compacts the
// slots, which must leave the kit's texts where the translations expect them).
bool SameTexts(int slot, const std::vector<KitText>& texts)
{
    // Runs over the whole slot and not just the kit's texts, so that a text left behind past their
    // end is found too; an empty one is expected there.
    for (int index = 0; index < TEXTS_PER_SLOT; ++index) {
        const char* expected = size_t(index) < texts.size() ? texts[size_t(index)].text[KIT_ENGLISH].c_str() : "";
        if (std::strcmp(TextOf(slot, index), expected) != 0)
            return false;
    }
    return true;
}

bool PutTexts(int slot, const std::vector<KitText>& texts, int language)
{
    for (size_t index = 0; index < texts.size(); ++index)
        if (!SetText(slot, int(index), KitTextIn(texts[index], language)))   // none: written as "-"
            return false;
    return true;
}

// The _m and _u texts and the description in every kit language; the English _m and _u
// files are the scenario writer's. A text without a translation is written as "-" (and
// logged), which the kit test names.
bool WriteScenarioLanguages(const ScenarioSource& source, const std::string& descriptionPath, const std::string& path)
{
    bool ok = true;
    for (int language = 0; language < KIT_LANGUAGES && ok; ++language) {
        const KitLanguage& kit = kKitLanguages[language];
        const std::string where = source.path + " (" + kit.name + ")";
        std::string description;
        for (const KitText& paragraph : source.description)
            description += (KitTextIn(paragraph, language).empty() ? "-" : KitTextIn(paragraph, language)) + "\n";
        ok = WriteKitFile(descriptionPath + kit.extension, description);
        if (language == KIT_ENGLISH)
            continue;
        WarnUntranslated(source.scenarioTexts, language, where + " title and hex name");
        WarnUntranslated(source.unitTexts, language, where + " unit name");
        WarnUntranslated(source.description, language, where + " description paragraph");
        // SaveScenarioText goes by gLanguageId, so it is switched for the call and put back
        // afterwards, whether or not the save worked.
        const s32 english = gLanguageId;
        gLanguageId = kit.languageId;
        // Overwrites the English texts in the slots, so SaveScenario and SameTexts have to be done
        // with them by now.
        ok = ok && PutTexts(TEXT_SCENARIO, source.scenarioTexts, language) &&
             PutTexts(TEXT_SCEN_UNITS, source.unitTexts, language) && SaveScenarioText(path.c_str());
        gLanguageId = english;
    }
    return ok;
}

std::vector<std::string> ListScenarioSources(const char* dataFolder)
{
    return ListKitSources(std::string(dataFolder) + "/scenarios/");
}

bool BuildScenario(const char* dataFolder, const std::string& scenFolder, const std::string& name)
{
    ScenarioSource source;
    source.path = std::string(dataFolder) + "/scenarios/" + name + ".txt";
    std::string text;
    if (!ReadKitFile(source.path, text))
        return false;
    // The 4 is for ".scn", so 15 characters make 19 in all. An ending such as "_m" is refused
    // because _m and _u mark a scenario's text files.
    if (name.size() + 4 > 19 || (name.size() >= 2 && name[name.size() - 2] == '_'))
        return Fail(source, "a scenario name has at most 15 characters and no \"_x\" ending");
    // The tables are global and may still hold the previous scenario, with its units and its last
    // translation.
    ClearScenario();
    ClearUnitTable();
    FreeScenarioText();
    const std::vector<std::string> lines = SplitKitLines(text);
    // The loop counts in source.line itself, so that Fail names the current line and translation
    // lines already taken are not read again as scenario lines.
    for (source.line = 0; source.line < lines.size(); ++source.line) {
        const std::string& line = lines[source.line];
        if (line.empty() || line[0] == '#')
            continue;
        // Left null by a line without a text, and then no translation is looked for. Without the
        // reset, a translation could land on the text of an earlier line.
        source.translated = nullptr;
        source.translatedMax = MAX_TEXT_RUN;
        if (!ReadScenarioLine(source, SplitKitFields(line), dataFolder))
            return false;
        // The texts of a line (a title, a paragraph, a hex or unit name) may be translated.
        int read = 0;
        while (source.translated != nullptr &&
               (read = ReadNextTranslation(lines, &source.line, source.translated, source.path,
                                           source.translatedMax)) > 0) {
        }
        if (read < 0)
            return false;
    }
    if (TextOf(TEXT_SCENARIO, 0)[0] == 0 || gScenario.mapName[0] == 0 || source.description.empty())
        return Fail(source, "a scenario needs a title, a map and a description");
    // The description is a text file in the scenario folder, named after the scenario.
    const std::string descriptionName = name + "desc";
    std::snprintf(gScenario.descriptionName, sizeof gScenario.descriptionName, "%s", descriptionName.c_str());
    gScenario.descriptionInUserFolder = 0;
    // Unit names start at 1; the first line also keeps the _u file from being empty.
    source.unitTexts[0] = KitText{{"-", "-", "-"}};
    if (!SetText(TEXT_SCEN_UNITS, 0, "-"))
        return false;
    const std::string path = scenFolder + name + ".scn";
    if (!SaveScenario(path.c_str(), false)) {
        DebugPrint("ERROR : mkdata cannot write %s \n", path.c_str());
        return false;
    }
    // Stands between the English save and the translations: hexes and units refer to texts by
    // index, so a moved text would give them wrong names in the other languages.
    if (!SameTexts(TEXT_SCENARIO, source.scenarioTexts) || !SameTexts(TEXT_SCEN_UNITS, source.unitTexts))
        return Fail(source, "the scenario writer moved its texts");
    return WriteScenarioLanguages(source, scenFolder + descriptionName, path);
}

}  // namespace

// The first source that fails ends the run, with the files of earlier scenarios already written.
// Finding no source at all counts as a failure too.
bool WriteKitScenarios(const char* dataFolder, const char* programFolder)
{
    const std::string scenFolder = std::string(programFolder) + "/SCENZR/";
    if (!plat::MakeFolder(scenFolder.c_str()))
        return false;
    const std::vector<std::string> names = ListScenarioSources(dataFolder);
    for (const std::string& name : names)
        if (!BuildScenario(dataFolder, scenFolder, name))
            return false;
    ClearScenario();
    ClearUnitTable();
    FreeScenarioText();
    DebugPrint("mkdata : %zu scenarios \n", names.size());
    return !names.empty();
}
