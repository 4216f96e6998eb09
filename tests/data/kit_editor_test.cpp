// kit_editor_test.cpp -- the scenario editor on the kit: a new two-player scenario built
// through the pages, checked and saved, then loaded, listed and played to its end by the
// simulator; and a kit scenario opened and saved unchanged gives the same files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/editor_pages.h"
#include "editor/editor_scenario.h"
#include "editor/map_chooser.h"
#include "editor/player_editor.h"
#include "game/equipment.h"
#include "game/game_files.h"
#include "game/hex.h"
#include "game/leaders.h"
#include "game/map.h"
#include "game/placement.h"
#include "game/player.h"
#include "game/purchase.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "platform/headless/harness.h"
#include "platform/window.h"
#include "screens/scenario_select.h"
#include "shell/app_state.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/map_surface.h"
#include "shell/message_window.h"
#include "tests/data/kit_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int EDITOR_X = 572, EDITOR_Y = 555;   // the start menu's editor button
constexpr int LIST_CONTINUE_X = 676, LIST_CONTINUE_Y = 540;
constexpr int MAP_CONTINUE_X = 676, MAP_CONTINUE_Y = 528;
constexpr int CONFIG_CONTINUE_X = 768, CONFIG_CONTINUE_Y = 560;
constexpr int PLAYERS_CONTINUE_X = 645, PLAYERS_CONTINUE_Y = 492;
constexpr int VICTORY_TOOL_X = 774, VICTORY_TOOL_Y = 105;
constexpr int FORCES_X = 774, FORCES_Y = 394;
constexpr int DEPLOY_X = 774, DEPLOY_Y = 465;
constexpr int DEPLOY_DONE_X = 770, DEPLOY_DONE_Y = 535;
constexpr int EDITOR_CONTINUE_X = 774, EDITOR_CONTINUE_Y = 539;
constexpr int CHECK_X = 523, TOOLBAR_Y = 45;
constexpr int FILE_ROW_X = 390, FILE_ROW_Y = 250;   // the save screen's new-file row

void Click(int x, int y) { ClickOnKitScreen(x, y); }

void HexOnScreen(int x, int y, int* sx, int* sy)
{
  int px = 0, py = 0;
  HexToPixel(x, y, &px, &py);
  *sx = px - gScrollX + gViewLeft;
  *sy = py - gScrollY + gViewTop;
}

// A hex of the map shown well inside the view, clear of the editor's buttons, that the
// test may use: on the given half of the map, passing accept.
template <typename Accept>
bool FindHexOnScreen(bool leftHalf, Accept accept, int* hx, int* hy)
{
  for (int y = 2; y < gMapHeight - 3; ++y)
    for (int x = 2; x < gMapWidth - 2; ++x) {
      if ((x < gMapWidth / 2) != leftHalf)
        continue;
      int sx = 0, sy = 0;
      HexOnScreen(x, y, &sx, &sy);
      if (sx < gViewLeft + 30 || sx > std::min<int>(gViewRight, 740) - 30 || sy < 80 || sy > gViewBottom - 30)
        continue;
      if (accept(x, y)) {
        *hx = x;
        *hy = y;
        return true;
      }
    }
  return false;
}

int FindEquipment(int nation, int equipClass)
{
  for (int id = 1; id < gEquipmentCount; ++id) {
    const Equipment& e = gEquipment[id];
    if ((e.flags & EQUIP_VALID) && !(e.flags & EQUIP_NO_BUY) && e.nation == nation && e.equipClass == equipClass)
      return id;
  }
  return 0;
}

// The current player of the player editor: a victory hex, two units bought and deployed,
// the first of them raised on the forces page and given a random leader.
void EditCurrentPlayer(bool leftHalf)
{
  ASSERT_EQ(gGameMode, GM_EDIT_PLAYER);
  const int player = gCurrentPlayer;
  Click(VICTORY_TOOL_X, VICTORY_TOOL_Y);
  int x = 0, y = 0, sx = 0, sy = 0;
  ASSERT_TRUE(FindHexOnScreen(leftHalf, [](int hx, int hy) { return TerrainAt(hx, hy) == TERRAIN_CLEAR; }, &x, &y));
  HexOnScreen(x, y, &sx, &sy);
  Click(sx, sy);
  ASSERT_TRUE(gScenario.hexes[y][x].bits & HEX_VICTORY);
  ASSERT_EQ(GetHexOwner(&gScenario.hexes[y][x]), player);
  Click(VICTORY_TOOL_X, VICTORY_TOOL_Y);   // no tool

  // What the purchase screen in editor mode buys through the purchase rules.
  const int nation = gScenario.players[player].nations[0];
  for (int equipClass : {CLASS_TANK, CLASS_INFANTRY}) {
    PurchaseRequest request{};
    request.equipment = s16(FindEquipment(nation, equipClass));
    ASSERT_GT(request.equipment, 0) << "nation " << nation << " class " << equipClass;
    request.player = s16(player);
    request.priceKind = PRICE_SCENARIO;
    ASSERT_GE(PurchaseUnit(request), 0);
  }

  // The deployment panel: its first card is chosen; each click places one.
  Click(DEPLOY_X, DEPLOY_Y);
  ASSERT_EQ(gGameMode, GM_EDIT_DEPLOY);
  for (int n = 0; n < 2; ++n) {
    Unit* unit = GetUnitPtr(player, gPlaceSelected);
    ASSERT_NE(unit, nullptr);
    // The narrowed view may not show the player's half: then any free hex in view.
    const auto placeable = [&](int hx, int hy) { return CanPlaceUnitAt(hx, hy, unit); };
    ASSERT_TRUE(FindHexOnScreen(leftHalf, placeable, &x, &y) || FindHexOnScreen(!leftHalf, placeable, &x, &y));
    HexOnScreen(x, y, &sx, &sy);
    Click(sx, sy);
    ASSERT_EQ(unit->status, US_ON_MAP);
  }
  Click(DEPLOY_DONE_X, DEPLOY_DONE_Y);
  ASSERT_EQ(gGameMode, GM_EDIT_PLAYER);

  // The forces page: one step of strength and a random leader for the first card's unit.
  Click(FORCES_X, FORCES_Y);
  ASSERT_EQ(gGameMode, GM_EDIT_FORCES);
  Click(378, 92);    // card 0
  Click(533, 512);   // level up
  Click(480, 512);   // strength up
  Click(422, 521);   // the leader page
  ASSERT_EQ(gGameMode, GM_EDIT_LEADERS);
  Click(444, 115);   // a random leader
  Click(566, 521);   // back to the forces
  Click(566, 521);   // back to the player editor
  ASSERT_EQ(gGameMode, GM_EDIT_PLAYER);
}

// The save screen on its new-file row: name, Enter, the box that says it was saved.
void SaveAs(const char* name)
{
  ASSERT_EQ(gGameMode, GM_SAVE_SCENARIO);
  plat::headless::PushText(name);
  plat::headless::PushKey(plat::KEY_RETURN);
  plat::headless::PushClick(400, 300);
  Click(FILE_ROW_X, FILE_ROW_Y);
}

std::vector<u8> FileBytes(const std::string& path)
{
  std::vector<u8> bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    int c = 0;
    while ((c = std::fgetc(f)) != EOF)
      bytes.push_back(u8(c));
    std::fclose(f);
  }
  return bytes;
}

// The editor's files of a scenario in the user folder, removed when the test ends: the
// other tests of this process see the kit as it was built.
struct UserScenarioFiles {
  std::string base;
  ~UserScenarioFiles()
  {
    for (const char* suffix : {".scn", "_m.txt", "_u.txt", ".ply"})
      fs::remove(std::string(gUserDir) + base + suffix);
  }
};

TEST(KitEditor, ANewScenarioBuiltThroughThePagesIsSavedLoadedListedAndPlayedToItsEnd)
{
  ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
  ASSERT_EQ(StartProgramOnKit(), 1);
  UserScenarioFiles files{"edtest"};

  // 1. The editor, a new scenario, the ridge map.
  Click(EDITOR_X, EDITOR_Y);
  ASSERT_EQ(gGameMode, GM_EDIT_SCENARIO_LIST);
  Click(LIST_CONTINUE_X, LIST_CONTINUE_Y);
  ASSERT_EQ(gGameMode, GM_MAP_CHOOSER);
  int row = -1;
  for (int i = 0; i < gMapListCount; ++i)
    if (std::string(GetMapListName(i)) == "ridge.map")
      row = i;
  ASSERT_GE(row, 0);
  Click(200, 132 + 33 * row);
  Click(MAP_CONTINUE_X, MAP_CONTINUE_Y);
  ASSERT_EQ(gGameMode, GM_EDIT_GAME_CONFIG);

  // 2. Settings: the name, 2010, eight turns.
  // The entry starts from the default name.
  for (size_t i = 0; i < std::strlen(gEditScenarioName); ++i)
    plat::headless::PushKey(plat::KEY_BACKSPACE);
  plat::headless::PushText("Editor Proving Ground");
  plat::headless::PushKey(plat::KEY_RETURN);
  Click(150, 110);
  while (gScenario.startYear != 110)
    Click(279, 194);
  Click(662, 362);
  Click(662, 362);
  EXPECT_EQ(gScenario.totalTurns, 8);
  Click(CONFIG_CONTINUE_X, CONFIG_CONTINUE_Y);

  // 3. Players: the two default players; to the first one's editor.
  ASSERT_EQ(gGameMode, GM_EDIT_PLAYERS);
  Click(PLAYERS_CONTINUE_X, PLAYERS_CONTINUE_Y);

  // 4. Both players: hexes, forces, leaders.
  ASSERT_NO_FATAL_FAILURE(EditCurrentPlayer(true));
  Click(EDITOR_CONTINUE_X, EDITOR_CONTINUE_Y);
  ASSERT_EQ(gCurrentPlayer, 1);
  ASSERT_NO_FATAL_FAILURE(EditCurrentPlayer(false));
  EXPECT_EQ(gPlayerEditorNext, GM_SAVE_SCENARIO);

  // 5. Continue after the last player checks the scenario and opens the save screen.
  EXPECT_EQ(ValidateScenario(), 0);
  Click(EDITOR_CONTINUE_X, EDITOR_CONTINUE_Y);
  ASSERT_NO_FATAL_FAILURE(SaveAs("edtest"));
  EXPECT_EQ(gGameMode, GM_EDIT_PLAYER);
  const std::string path = std::string(gUserDir) + "edtest.scn";
  ASSERT_TRUE(fs::exists(path));
  for (const char* suffix : {"_m.txt", "_u.txt", ".ply"})
    EXPECT_TRUE(fs::exists(std::string(gUserDir) + "edtest" + suffix)) << suffix;

  // 6. It loads, and the scenario screen offers it.
  ASSERT_TRUE(LoadScenario(path.c_str(), false, true));
  EXPECT_STREQ(TextOf(TEXT_SCENARIO, gScenario.titleId), "Editor Proving Ground");
  int leaders = 0;
  for (int p = 0; p < 2; ++p)
    for (const Unit& unit : gUnitTable[p])
      if (unit.status != US_FREE && unit.leaderRequest == LEADER_REQUEST_RANDOM)
        ++leaders;
  EXPECT_EQ(leaders, 2);
  BuildScenarioList(2);
  bool listed = false;
  for (int i = 0; i < gScenarioCount; ++i)
    listed = listed || (gScenarioList[i].fileName != nullptr && std::string(gScenarioList[i].fileName) == "edtest.scn"
                        && std::string(gScenarioList[i].title) == "Editor Proving Ground");
  EXPECT_TRUE(listed);
  FreeScenarioList();
  StopProgramOnKit();

  // 7. The simulator plays it, computer against computer, to its end.
  const std::string out = std::string(KORVANE_BINARY_DIR) + "/kit_editor_sim.txt";
  const std::string command = std::string("\"") + KORVANE_BINARY_DIR + "/korvane-sim\" \"" + KitProgramFolder() + "\" \""
                              + path + "\" --quiet > \"" + out + "\" 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
  const std::vector<u8> text = FileBytes(out);
  const std::string printed(text.begin(), text.end());
  EXPECT_NE(printed.find("game 1: "), std::string::npos) << printed;
  EXPECT_NE(printed.find("state hash"), std::string::npos) << printed;
  fs::remove(out);
}

// The editor's first page from the start menu, with the kit scenario name.scn opened from
// its list: the settings page follows.
void OpenKitScenarioInEditor(const char* name)
{
  gGameMode = GM_START_MENU;
  Click(EDITOR_X, EDITOR_Y);
  ASSERT_EQ(gGameMode, GM_EDIT_SCENARIO_LIST);
  int entry = -1;
  for (int i = 0; i < gScenarioCount; ++i)
    if (std::string(gScenarioList[i].fileName) == std::string(name) + ".scn")
      entry = i;
  ASSERT_GE(entry, 0);
  gEditListTop = s16(entry);
  Click(200, 198);   // the first row shows that entry
  Click(LIST_CONTINUE_X, LIST_CONTINUE_Y);
  ASSERT_EQ(gGameMode, GM_EDIT_GAME_CONFIG);
}

void LeaveEditor()
{
  plat::headless::PushClick(513, 300);   // Yes
  Click(558, TOOLBAR_Y);
  ASSERT_EQ(gGameMode, GM_START_MENU);
}

TEST(KitEditor, AKitScenarioOpenedAndSavedUnchangedGivesTheSameFiles)
{
  ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
  ASSERT_EQ(StartProgramOnKit(), 1);
  const char* name = "signal";
  UserScenarioFiles files{name};
  const std::string kitBase = std::string(gScenDir) + name;
  const std::string userBase = std::string(gUserDir) + name;
  ASSERT_NO_FATAL_FAILURE(OpenKitScenarioInEditor(name));
  Click(CHECK_X, TOOLBAR_Y);
  ASSERT_NO_FATAL_FAILURE(SaveAs(name));
  ASSERT_EQ(gGameMode, GM_EDIT_GAME_CONFIG);

  // The same scenario block and units, but for where the description now lives: a .ply
  // file of the user folder beside it.
  std::vector<u8> kit = FileBytes(kitBase + ".scn");
  std::vector<u8> saved = FileBytes(userBase + ".scn");
  ASSERT_EQ(saved.size(), kit.size());
  const size_t nameAt = offsetof(Scenario, descriptionName);
  const size_t flagAt = offsetof(Scenario, descriptionInUserFolder);
  EXPECT_STREQ(reinterpret_cast<const char*>(saved.data() + nameAt), name);
  EXPECT_EQ(saved[flagAt], 1);
  for (size_t i = nameAt; i <= flagAt; ++i)
    saved[i] = kit[i];
  int shown = 0;
  for (size_t i = 0; i < kit.size() && shown < 40; ++i)
    if (saved[i] != kit[i]) {
      ADD_FAILURE() << "difference at byte " << i << ": " << int(kit[i]) << " saved as " << int(saved[i]);
      ++shown;
    }
  EXPECT_EQ(FileBytes(userBase + "_m.txt"), FileBytes(kitBase + "_m.txt"));
  EXPECT_EQ(FileBytes(userBase + "_u.txt"), FileBytes(kitBase + "_u.txt"));
  const std::vector<u8> text = FileBytes(kitBase + "desc.txt");
  const std::vector<u8> ply = FileBytes(userBase + ".ply");
  ASSERT_EQ(ply.size(), size_t(SCEN_DESCRIPTION_SIZE));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(ply.data())),
            std::string(text.begin(), text.begin() + std::min<size_t>(text.size(), SCEN_DESCRIPTION_SIZE - 1)));
  ASSERT_NO_FATAL_FAILURE(LeaveEditor());

  // A kit scenario whose players deploy reserves on turn 1 is refused by the check, with
  // its message, and nothing is saved.
  ASSERT_NO_FATAL_FAILURE(OpenKitScenarioInEditor("valmar"));
  Click(CHECK_X, TOOLBAR_Y);
  EXPECT_EQ(gGameMode, GM_MESSAGE_WINDOW);
  EXPECT_STREQ(gMessageText, TextOf(TEXT_GUI, CHECK_RESERVE_ARRIVES_TURN_0));
  EXPECT_FALSE(fs::exists(std::string(gUserDir) + "valmar.scn"));
  StopProgramOnKit();
}

}  // namespace
