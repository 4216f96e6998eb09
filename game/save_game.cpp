// save_game.cpp -- the saved-game file: writer, loader and title.
//
// Owns gSaveTitle and the loader's scratch copy of a whole file. LoadGame fills the scratch,
// checks every size, count, id and hex in it, the map file and the campaign file, and only
// then replaces the running game; nothing of the running game is touched before that.
#include "game/army.h"
#include "game/save_game.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/bridge_demolition.h"
#include "game/campaign.h"
#include "game/campaign_progress.h"
#include "game/dossier.h"
#include "game/equipment.h"
#include "game/game_files.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "game/unit_actions.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "game/weather.h"
#include "net/session.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "shell/display_surfaces.h"
#include "shell/frame_loop.h"
#include "shell/map_surface.h"
#include "shell/memory.h"
#include "shell/screen.h"
#include "shell/text_ops.h"

char gSaveTitle[SAVE_TITLE_SIZE];

namespace {

constexpr char BANNER_TEXT[] = "Korvane saved game";
static_assert(sizeof BANNER_TEXT <= 50);

#pragma pack(push, 1)
// Everything before the text tables, in file order.
struct SaveHead {
  char banner[SAVE_BANNER_SIZE];   // ignored when loading
  char title[SAVE_TITLE_SIZE];
  s16 currentPlayer;
  s16 currentUnit;
  Player players[MAX_PLAYERS];
  Scenario scenario;
  s16 scrollX;
  s16 scrollY;
  u8 viewSide;
  u8 campaignActive;               // picks the campaign tail
  s16 turn;
  s32 weather;
  s32 nextWeather;
  s16 weatherSpell;
  u16 prestige[MAX_PLAYERS];
  s32 prestigePercent[MAX_PLAYERS];
  u8 bridgeState[MAX_BRIDGES];
  Leader leaders[MAX_PLAYERS][MAX_LEADERS];
  Dossier dossiers[MAX_PLAYERS];
  u8 rosterPurchasePhase;
  u8 reserved[SAVE_RESERVED_SIZE];   // zeros, skipped when loading
};

struct CampaignTail {
  s16 block;
  CampaignProgress progress;
};
#pragma pack(pop)
static_assert(sizeof(SaveHead) == SAVE_HEAD_SIZE);
static_assert(offsetof(SaveHead, title) == 52);
static_assert(offsetof(SaveHead, currentPlayer) == 302);
static_assert(offsetof(SaveHead, players) == 306);
static_assert(offsetof(SaveHead, scenario) == 530);
static_assert(offsetof(SaveHead, scrollX) == 11880);
static_assert(offsetof(SaveHead, viewSide) == 11884);
static_assert(offsetof(SaveHead, turn) == 11886);
static_assert(offsetof(SaveHead, weather) == 11888);
static_assert(offsetof(SaveHead, weatherSpell) == 11896);
static_assert(offsetof(SaveHead, prestige) == 11898);
static_assert(offsetof(SaveHead, prestigePercent) == 11906);
static_assert(offsetof(SaveHead, bridgeState) == 11922);
static_assert(offsetof(SaveHead, leaders) == 11966);
static_assert(offsetof(SaveHead, dossiers) == 12686);
static_assert(offsetof(SaveHead, rosterPurchasePhase) == 17422);
static_assert(sizeof(CampaignTail) == 2 + 16247);

// The three text tables, in file order.
constexpr int SAVED_TEXT_SLOTS[] = {TEXT_SCENARIO, TEXT_SCEN_UNITS, TEXT_UNIT_NAMES};
constexpr int SAVED_TEXT_TABLES = 3;
constexpr int SAVED_UNIT_NAME_BUFFER = SAVE_UNIT_NAME_CHARS + 1;
constexpr int MAX_SAVED_UNITS = MAX_PLAYERS * MAX_UNITS;
constexpr int MAX_NATION = 20;
constexpr int MAX_PRESTIGE = 60000;
// Larger than any file the writer makes (three full text tables, 400 units, both tails).
constexpr s64 MAX_SAVE_FILE_SIZE = s64(SAVE_IMAGE_MAX);

// Steps of the load, as its log lines number them.
enum : int { STEP_CLEAR = 1, STEP_BLOCKS = 2, STEP_TEXTS = 3, STEP_UNITS = 4, STEP_TAIL = 5 };

// ---- writing --------------------------------------------------------------------------

void FillSaveHead(SaveHead* head, bool campaign)
{
  std::memset(head, 0, sizeof *head);
  std::memcpy(head->banner, BANNER_TEXT, sizeof BANNER_TEXT);
  head->banner[51] = 1;
  std::memcpy(head->title, gSaveTitle, sizeof head->title);
  head->title[SAVE_TITLE_SIZE - 1] = 0;
  head->currentPlayer = gCurrentPlayer;
  head->currentUnit = gCurrentUnit;
  std::memcpy(head->players, gPlayerTable, sizeof head->players);
  head->scenario = gScenario;
  head->scrollX = s16(gScrollX);
  head->scrollY = s16(gScrollY);
  head->viewSide = gViewSide;
  // The loader picks the tail by this byte, so it follows the tail written.
  head->campaignActive = campaign ? 1 : 0;
  head->turn = gTurn;
  head->weather = gWeather;
  head->nextWeather = gNextWeather;
  head->weatherSpell = gWeatherSpell;
  std::memcpy(head->prestige, gPrestige, sizeof head->prestige);
  std::memcpy(head->prestigePercent, gPrestigePercent, sizeof head->prestigePercent);
  std::memcpy(head->bridgeState, gBridgeState, sizeof head->bridgeState);
  std::memcpy(head->leaders, gLeaders, sizeof head->leaders);
  std::memcpy(head->dossiers, gDossiers, sizeof head->dossiers);
  head->rosterPurchasePhase = gRosterPurchasePhase;
}

// The slot's non-empty entries in ascending order: i16 index, i16 length, the bytes.
bool WriteSavedTexts(int file, int slot)
{
  const u16 count = u16(CountTexts(slot));
  if (!WriteGameFile(file, &count, sizeof count))
    return false;
  const size_t longest = slot == TEXT_UNIT_NAMES ? SAVE_UNIT_NAME_CHARS : MAX_TEXT_RUN;
  for (int index = 0; index < TEXTS_PER_SLOT; ++index) {
    const char* text = gTextTable[slot][index];
    if (text == nullptr)
      continue;
    const s16 entry[2] = {s16(index), s16(strnlen(text, longest))};
    if (!WriteGameFile(file, entry, sizeof entry) || !WriteGameFile(file, text, size_t(entry[1])))
      return false;
  }
  return true;
}

bool WriteSavedUnits(int file)
{
  const u16 count = u16(CountAllUnits());
  if (!WriteGameFile(file, &count, sizeof count))
    return false;
  for (int player = 0; player < MAX_PLAYERS; ++player)
    for (int slot = 0; slot < MAX_UNITS; ++slot) {
      const Unit* unit = GetUnitPtr(player, slot);
      if (!IsUnitSlotInUse(unit))
        continue;
      // The sprite and animation links are rebuilt on load: written blank, so that a save of
      // a loaded game is the same file.
      Unit record = *unit;
      record.equipmentPtr = 0;
      record.mapObject = -1;
      record.pathSlot = 0;
      if (!WriteGameFile(file, &record, sizeof record))
        return false;
    }
  return true;
}

bool WriteSaveTail(int file, bool campaign, bool email)
{
  if (campaign) {
    const s16 block = gCampaignBlock;
    if (!WriteGameFile(file, &block, sizeof block)
        || !WriteGameFile(file, &gCampaignProgress, sizeof gCampaignProgress))
      return false;
  }
  return !email || WriteGameFile(file, gEmailPlayerNames, sizeof gEmailPlayerNames);
}

// ---- the scratch copy -------------------------------------------------------------------

SaveHead gHeadScratch;
char* gTextScratch[SAVED_TEXT_TABLES][TEXTS_PER_SLOT];
Unit gUnitScratch[MAX_SAVED_UNITS];
int gUnitScratchCount = 0;
SpotCell gSpotScratch[SPOT_HEIGHT][SPOT_WIDTH];
CampaignTail gCampaignScratch;
char gEmailScratch[MAX_PLAYERS][EMAIL_NAME_SIZE];
MapData gMapScratch;

void FreeTextScratch()
{
  for (auto& table : gTextScratch)
    for (char*& text : table) {
      std::free(text);
      text = nullptr;
    }
}

// Set while an image that other bytes may follow is read: where it ended.
size_t* gImageUsed = nullptr;

// Reads in order through an image; every read is checked against its end.
struct SaveCursor {
  const u8* data;
  size_t size;
  size_t at;
  bool Take(void* out, size_t length)
  {
    if (length > size - at)
      return false;
    std::memcpy(out, data + at, length);
    at += length;
    return true;
  }
};

// ---- checks -----------------------------------------------------------------------------

bool IsEquipmentType(int id)
{
  const Equipment* equipment = GetEquipmentPtr(id);
  return equipment != nullptr && id < gEquipmentCount && (equipment->flags & EQUIP_VALID);
}

bool CheckSavedPlayers(const SaveHead& head, const char* path)
{
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    const Player& entry = head.players[p];
    if (entry.inGame > 1 || entry.done > 1 || entry.computer > 1 || entry.side >= MAX_SIDES
        || entry.aiStance > 1) {
      DebugPrint("ERROR : LoadGame %s player %d: in game %d done %d computer %d side %d stance %d \n",
                 path, p, entry.inGame, entry.done, entry.computer, entry.side, entry.aiStance);
      return false;
    }
  }
  const Player* current = static_cast<unsigned>(head.currentPlayer) < MAX_PLAYERS
                              ? &head.players[head.currentPlayer] : nullptr;
  if (current == nullptr || !current->inGame || head.currentUnit < -1 || head.currentUnit >= MAX_UNITS) {
    DebugPrint("ERROR : LoadGame %s current player %d unit %d \n", path, head.currentPlayer, head.currentUnit);
    return false;
  }
  return true;
}

bool CheckSavedLeaders(const SaveHead& head, const char* path)
{
  for (int p = 0; p < MAX_PLAYERS; ++p)
    for (int i = 0; i < MAX_LEADERS; ++i) {
      const Leader& leader = head.leaders[p][i];
      if ((leader.flags & LEADER_IN_USE) && static_cast<unsigned>(leader.nameId) >= TEXTS_PER_SLOT) {
        DebugPrint("ERROR : LoadGame %s leader %d of player %d: name %d \n", path, i, p, leader.nameId);
        return false;
      }
    }
  return true;
}

// Names and titles from the file are cut so that each keeps its terminator.
void TerminateSavedDossiers(SaveHead* head)
{
  for (Dossier& dossier : head->dossiers) {
    dossier.commanderName[DOSSIER_NAME_SIZE - 1] = 0;
    for (char* title : dossier.resultTitles)
      title[DOSSIER_NAME_SIZE - 1] = 0;
  }
}

bool CheckSaveHead(SaveHead* head, const char* path)
{
  head->title[SAVE_TITLE_SIZE - 1] = 0;
  TerminateSavedDossiers(head);
  if (!CheckScenarioBlock(&head->scenario, path) || !CheckSavedPlayers(*head, path)
      || !CheckSavedLeaders(*head, path))
    return false;
  const char* fault = nullptr;
  if (static_cast<unsigned>(head->scrollX) >= unsigned(MAP_SURFACE_SIDE)
      || static_cast<unsigned>(head->scrollY) >= unsigned(MAP_SURFACE_SIDE))
    fault = "scroll";
  else if (head->viewSide > SIDE_NONE || head->campaignActive > 1 || head->rosterPurchasePhase > 1)
    fault = "flags";
  else if (head->turn < (head->campaignActive ? 0 : 1))   // turn 0: between a campaign's scenarios
    fault = "turn";
  else if (static_cast<u32>(head->weather) > WEATHER_SNOW || static_cast<u32>(head->nextWeather) > WEATHER_SNOW
           || head->weatherSpell < 0)
    fault = "weather";
  for (u16 prestige : head->prestige)
    if (fault == nullptr && prestige > MAX_PRESTIGE)
      fault = "prestige";
  if (fault == nullptr)
    return true;
  DebugPrint("ERROR : LoadGame %s: bad %s (scroll %d,%d view %d turn %d weather %d,%d,%d) \n", path, fault,
             head->scrollX, head->scrollY, head->viewSide, head->turn, int(head->weather),
             int(head->nextWeather), head->weatherSpell);
  return false;
}

// One text table into scratch table t: at most 1000 entries, indices ascending within the
// slot, lengths within what the slot holds.
bool ReadSavedTexts(SaveCursor* in, int t, const char* path)
{
  const int slot = SAVED_TEXT_SLOTS[t];
  u16 count = 0;
  if (!in->Take(&count, sizeof count) || count > TEXTS_PER_SLOT) {
    DebugPrint("ERROR : LoadGame %s text slot %d: count %d \n", path, slot, count);
    return false;
  }
  int previous = -1;
  for (int i = 0; i < count; ++i) {
    s16 entry[2] = {0, 0};
    if (!in->Take(entry, sizeof entry) || entry[0] <= previous || entry[0] >= TEXTS_PER_SLOT
        || entry[1] < 0 || (slot != TEXT_UNIT_NAMES && entry[1] > MAX_TEXT_RUN)
        || size_t(entry[1]) > in->size - in->at) {
      DebugPrint("ERROR : LoadGame %s text slot %d entry %d: index %d length %d \n", path, slot, i, entry[0],
                 entry[1]);
      return false;
    }
    previous = entry[0];
    // A player-given name keeps at most 20 characters: its buffer is 21 bytes, wherever it
    // came from. An empty text stays an empty entry, so the index stays taken.
    const size_t kept = slot == TEXT_UNIT_NAMES ? std::min<size_t>(size_t(entry[1]), SAVE_UNIT_NAME_CHARS)
                                               : size_t(entry[1]);
    const size_t buffer = slot == TEXT_UNIT_NAMES ? SAVED_UNIT_NAME_BUFFER : kept + 1;
    char* text = static_cast<char*>(Calloc(buffer, 1, __LINE__, __FILE__));
    if (text == nullptr)
      return false;
    std::memcpy(text, in->data + in->at, kept);
    in->at += size_t(entry[1]);
    gTextScratch[t][entry[0]] = text;
  }
  return true;
}

// One unit record: every id it carries must fit its table.
bool CheckSavedUnit(const Unit& unit, int index, const char* path)
{
  const char* fault = nullptr;
  if (unit.owner >= MAX_PLAYERS)
    fault = "owner";
  else if (unit.status != US_RESERVE && unit.status != US_ON_MAP)
    fault = "status";
  else if (!IsEquipmentType(unit.ownEquipment) || unit.currentEquipment >= gEquipmentCount
           || unit.transportEquipment >= gEquipmentCount)
    fault = "equipment";
  else if (unit.nation > MAX_NATION)
    fault = "nation";
  else if ((unit.flags & (UF_SCENARIO_NAME | UF_PLAYER_NAME)) && unit.nameId >= TEXTS_PER_SLOT)
    fault = "name";
  // On the map: inside the hex table, as placing bounds it. The map's own size comes from
  // its picture, which is only known once it is loaded.
  else if (unit.status == US_ON_MAP && (static_cast<unsigned>(unit.x) >= SCEN_MAX_WIDTH
                                        || static_cast<unsigned>(unit.y) >= SCEN_MAX_HEIGHT))
    fault = "hex";
  if (fault == nullptr)
    return true;
  DebugPrint("ERROR : LoadGame %s unit %d (player %d slot %d): bad %s (hex %d,%d equipment %d) \n", path, index,
             unit.owner, unit.slot, fault, unit.x, unit.y, unit.ownEquipment);
  return false;
}

bool ReadSavedUnits(SaveCursor* in, const char* path)
{
  u16 count = 0;
  if (!in->Take(&count, sizeof count) || count > MAX_SAVED_UNITS) {
    DebugPrint("ERROR : LoadGame %s unit count %d \n", path, count);
    return false;
  }
  int perPlayer[MAX_PLAYERS] = {};
  for (int i = 0; i < count; ++i) {
    Unit& unit = gUnitScratch[i];
    if (!in->Take(&unit, sizeof unit)) {
      DebugPrint("ERROR : LoadGame %s ends in unit %d of %d \n", path, i, count);
      return false;
    }
    if (!CheckSavedUnit(unit, i, path))
      return false;
    // Each unit needs a slot of its owner.
    if (++perPlayer[unit.owner] > MAX_UNITS) {
      DebugPrint("ERROR : LoadGame %s player %d has more than %d units \n", path, unit.owner, MAX_UNITS);
      return false;
    }
  }
  gUnitScratchCount = count;
  return true;
}

bool ReadSaveTail(SaveCursor* in, bool email, const char* path)
{
  if (gHeadScratch.campaignActive) {
    if (!in->Take(&gCampaignScratch, sizeof gCampaignScratch)) {
      DebugPrint("ERROR : LoadGame %s has no campaign tail \n", path);
      return false;
    }
    const s16 block = gCampaignScratch.block;
    char* name = gCampaignScratch.progress.camFileName;
    const bool terminated = strnlen(name, CAMPAIGN_FILE_NAME_SIZE) < size_t(CAMPAIGN_FILE_NAME_SIZE);
    if ((static_cast<unsigned>(block) >= CAMPAIGN_MAX_BLOCKS && block != CAMPAIGN_BLOCK_WON
         && block != CAMPAIGN_BLOCK_LOST)
        || !terminated || !IsPlainFileName(name, CAMPAIGN_FILE_NAME_SIZE)) {
      DebugPrint("ERROR : LoadGame %s campaign block %d file [%.24s] \n", path, block, name);
      return false;
    }
  }
  if (email) {
    if (!in->Take(gEmailScratch, sizeof gEmailScratch)) {
      DebugPrint("ERROR : LoadGame %s has no e-mail player names \n", path);
      return false;
    }
    for (char* name : gEmailScratch)
      name[EMAIL_NAME_SIZE - 1] = 0;
  }
  if (in->at != in->size && gImageUsed == nullptr) {
    DebugPrint("ERROR : LoadGame %s: %zu bytes after the end of its kind \n", path, in->size - in->at);
    return false;
  }
  if (gImageUsed != nullptr)
    *gImageUsed = in->at;
  return true;
}

// Decodes and checks the whole image into the scratch copy. The failing step, 0 when none.
int ReadSaveImage(const u8* image, size_t size, bool email, const char* path)
{
  SaveCursor in{image, size, 0};
  if (!in.Take(&gHeadScratch, sizeof gHeadScratch)) {
    DebugPrint("ERROR : LoadGame %s is %zu bytes, shorter than its head \n", path, size);
    return STEP_BLOCKS;
  }
  if (!CheckSaveHead(&gHeadScratch, path))
    return STEP_BLOCKS;
  for (int t = 0; t < SAVED_TEXT_TABLES; ++t)
    if (!ReadSavedTexts(&in, t, path))
      return STEP_TEXTS;
  if (!ReadSavedUnits(&in, path))
    return STEP_UNITS;
  if (!in.Take(gSpotScratch, sizeof gSpotScratch)) {
    DebugPrint("ERROR : LoadGame %s ends in the spot map \n", path);
    return STEP_TAIL;
  }
  return ReadSaveTail(&in, email, path) ? 0 : STEP_TAIL;
}

// A campaign save needs its campaign file beside the scenarios, whole, and its block must
// be one of that campaign's (or its end).
Campaign gSavedCampaignScratch;
bool CheckSavedCampaignFile(const char* path)
{
  if (!gHeadScratch.campaignActive)
    return true;
  char cam[GAME_PATH_SIZE];
  if (!MakeScenPath(gCampaignScratch.progress.camFileName, cam) || !ReadCampaignFile(cam, &gSavedCampaignScratch)) {
    DebugPrint("ERROR : LoadGame %s needs the campaign file %s \n", path, gCampaignScratch.progress.camFileName);
    return false;
  }
  const s16 block = gCampaignScratch.block;
  if (block >= gSavedCampaignScratch.blockCount && block != CAMPAIGN_BLOCK_WON && block != CAMPAIGN_BLOCK_LOST) {
    DebugPrint("ERROR : LoadGame %s campaign block %d, the campaign has %d \n", path, block,
               gSavedCampaignScratch.blockCount);
    return false;
  }
  return true;
}

// ---- committing -------------------------------------------------------------------------

void CommitSaveHead()
{
  const SaveHead& head = gHeadScratch;
  std::memcpy(gSaveTitle, head.title, sizeof gSaveTitle);
  std::memcpy(gPlayerTable, head.players, sizeof gPlayerTable);
  gScenario = head.scenario;
  gCurrentPlayer = head.currentPlayer;
  gCurrentUnit = head.currentUnit;
  gScrollX = head.scrollX;
  gScrollY = head.scrollY;
  gViewSide = head.viewSide;
  gCampaignActive = head.campaignActive;
  gTurn = head.turn;
  gWeather = head.weather;
  gNextWeather = head.nextWeather;
  gWeatherSpell = head.weatherSpell;
  std::memcpy(gPrestige, head.prestige, sizeof gPrestige);
  std::memcpy(gPrestigePercent, head.prestigePercent, sizeof gPrestigePercent);
  std::memcpy(gBridgeState, head.bridgeState, sizeof gBridgeState);
  std::memcpy(gLeaders, head.leaders, sizeof gLeaders);
  std::memcpy(gDossiers, head.dossiers, sizeof gDossiers);
  gRosterPurchasePhase = head.rosterPurchasePhase;
}

void CommitSavedTexts()
{
  for (int t = 0; t < SAVED_TEXT_TABLES; ++t) {
    char** live = gTextTable[SAVED_TEXT_SLOTS[t]];
    for (int index = 0; index < TEXTS_PER_SLOT; ++index) {
      std::free(live[index]);
      live[index] = gTextScratch[t][index];
      gTextScratch[t][index] = nullptr;
    }
  }
}

void CommitSavedUnits()
{
  for (int i = 0; i < gUnitScratchCount; ++i) {
    const Unit& record = gUnitScratch[i];
    const int owner = record.owner;
    const s16 slot = ClaimUnitSlot(owner, record.slot);
    Unit* unit = GetUnitPtr(owner, slot);
    if (unit == nullptr)
      continue;   // cannot happen: the counts were checked against the free slots
    *unit = record;
    unit->equipmentPtr = 0;
    unit->mapObject = -1;
    if (!RestoreUnitForPlay(owner, slot, 1)) {
      DebugPrint("ERROR : LoadGame unit %d of player %d could not be restored \n", slot, owner);
      std::memset(unit, 0, sizeof *unit);
      continue;
    }
    // Placing it reset what the other side sees of it; the file knows.
    unit->visibility = u8((unit->visibility & 0xF0) | (record.visibility & 0x0F));
  }
}

// The one in-game human player, or none when there are several (or none).
u8 FindLocalPlayer()
{
  int local = -1;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (!gPlayerTable[p].inGame || gPlayerTable[p].computer)
      continue;
    if (local >= 0)
      return IAM_NONE;
    local = p;
  }
  return local >= 0 ? u8(local) : IAM_NONE;
}

// The state that is not saved, rebuilt from what is.
void RebuildLoadedGame()
{
  // 1. Who plays here and whose view is shown; the file keeps the side.
  gIAm = FindLocalPlayer();
  const u8 viewSide = gViewSide;
  gFogOfWar = 1;   // as a new game starts; a game of computers only is switched off here
  SetViewPlayer(gCurrentPlayer);
  gViewSide = viewSide;
  // 2. Turn state past the first turn; the ground stays as the scenario set it.
  gFirstTurn = 0;
  gCanUndoMove = 0;
  gGroundCondition = gScenario.ground;
  UpdateNightTurn();
  // 3. The blown bridges cut their roads again and show.
  ReapplyBridgeCuts();
  DrawBridges();
  // 4. The active unit with its move map and undo state, else the occupants only.
  Unit* current = GetUnitPtr(gCurrentPlayer, gCurrentUnit);
  if (current != nullptr && current->status == US_ON_MAP) {
    SaveUndoState(current);
    FillMoveMaps(current, 255, 255);
  } else {
    RebuildOccupancy();
  }
  // 5. The rules' lists, and the scenario's music.
  BuildVictoryHexLists();
  BuildAirfieldList();
  PlayScenarioMusic();
  RedrawMapObjects();
}

// Checks the scratch copy against the files it needs, then replaces the running game.
int LoadSaveImage(const u8* image, size_t size, bool email, const char* path)
{
  // 2-5. The whole file, its map and its campaign file, checked.
  int step = ReadSaveImage(image, size, email, path);
  if (step == 0 && !(LoadMapFile(gHeadScratch.scenario.mapName, true, &gMapScratch)
                     && CheckSavedCampaignFile(path)))
    step = STEP_TAIL;
  if (step != 0) {
    FreeTextScratch();
    return step;
  }
  // 1. The last game goes.
  ClearUnitsForScenario(0);
  ClearMoveMap();
  // 2-5. The saved one takes its place: the head before the map, whose picture draws the
  // flags of the saved hexes, and the map before the units, which are placed inside it.
  CommitSaveHead();
  CommitMap(gMapScratch);
  CommitSavedTexts();
  CommitSavedUnits();
  std::memcpy(gSpotMap, gSpotScratch, sizeof gSpotMap);
  if (gCampaignActive) {
    gCampaignBlock = gCampaignScratch.block;
    gCampaignProgress = gCampaignScratch.progress;
    gCampaign = gSavedCampaignScratch;
  }
  if (email)
    std::memcpy(gEmailPlayerNames, gEmailScratch, sizeof gEmailPlayerNames);
  // 6. What the file does not hold.
  RebuildLoadedGame();
  return 0;
}

}  // namespace

bool SaveGameToFile(const char* path, bool campaign, bool email)
{
  const int file = path != nullptr ? CreateGameFile(path) : -1;
  if (file < 0)
    return false;
  if (!WriteSaveGame(file, campaign, email)) {
    AbandonGameFile(file);
    return false;
  }
  return CommitGameFile(file);
}

bool WriteSaveGame(int file, bool campaign, bool email)
{
  static SaveHead head;
  FillSaveHead(&head, campaign);
  bool ok = WriteGameFile(file, &head, sizeof head);
  for (int t = 0; ok && t < SAVED_TEXT_TABLES; ++t)
    ok = WriteSavedTexts(file, SAVED_TEXT_SLOTS[t]);
  ok = ok && WriteSavedUnits(file) && WriteGameFile(file, gSpotMap, sizeof gSpotMap)
       && WriteSaveTail(file, campaign, email);
  if (!ok)
    DebugPrint("ERROR : In save game \n");
  return ok;
}

namespace {

const char* gLoadingPath = "";   // named in the load's log lines

}  // namespace

bool LoadGameFromFile(const char* path, bool email)
{
  const int file = path != nullptr ? OpenGameFile(path) : -1;
  if (file < 0) {
    DebugPrint("ERROR : Could not open file %s \n", path != nullptr ? path : "");
    return false;
  }
  gLoadingPath = path;
  const bool loaded = LoadGame(file, email);
  gLoadingPath = "";
  plat::CloseFile(file);
  return loaded;
}

bool LoadGame(int file, bool email)
{
  const s64 size = plat::SeekFile(file, 0, plat::SEEK_FROM_END);
  if (size <= 0 || size > MAX_SAVE_FILE_SIZE || plat::SeekFile(file, 0, plat::SEEK_FROM_START) != 0) {
    DebugPrint("ERROR : LoadGame %s is %lld bytes \n", gLoadingPath, static_cast<long long>(size));
    DebugPrint("ERROR : In LoadGame at %d \n", STEP_BLOCKS);
    return false;
  }
  u8* image = static_cast<u8*>(Malloc(size_t(size), __LINE__, __FILE__));
  if (image == nullptr || plat::ReadFile(file, image, size_t(size)) != size) {
    std::free(image);
    DebugPrint("ERROR : In LoadGame at %d \n", STEP_BLOCKS);
    return false;
  }
  const int failed = LoadSaveImage(image, size_t(size), email, gLoadingPath);
  std::free(image);
  if (failed != 0) {
    DebugPrint("ERROR : In LoadGame at %d \n", failed);
    return false;
  }
  return true;
}

bool LoadGameImage(const u8* image, size_t size, bool email, size_t* used)
{
  size_t end = 0;
  gImageUsed = &end;
  const int failed = image != nullptr ? LoadSaveImage(image, size, email, gLoadingPath) : STEP_BLOCKS;
  gImageUsed = nullptr;
  if (failed != 0) {
    DebugPrint("ERROR : In LoadGame at %d \n", failed);
    return false;
  }
  *used = end;
  return true;
}

char* ReadSaveTitle(const char* path)
{
  const int file = path != nullptr ? OpenGameFile(path) : -1;
  if (file < 0)
    return nullptr;
  const bool read = plat::SeekFile(file, offsetof(SaveHead, title), plat::SEEK_FROM_START) == offsetof(SaveHead, title)
                    && plat::ReadFile(file, gSaveTitle, sizeof gSaveTitle) == s64(sizeof gSaveTitle);
  plat::CloseFile(file);
  if (!read) {
    gSaveTitle[0] = 0;
    return nullptr;
  }
  gSaveTitle[SAVE_TITLE_SIZE - 1] = 0;
  char* copy = static_cast<char*>(Malloc(sizeof gSaveTitle, __LINE__, __FILE__));
  if (copy != nullptr)
    std::memcpy(copy, gSaveTitle, sizeof gSaveTitle);
  return copy;
}
