// The scenario settings dialog, the scenario chooser's test play, the batch fix-ups and the
// unit report.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "editor/batch_tools.h"
#include "editor/main_edit.h"
#include "editor/scenario_dialogs.h"
#include "game/equipment.h"
#include "game/map.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/window.h"
#include "shell/dialog.h"
#include "shell/file_dialog.h"
#include "shell/game_mode.h"
#include "shell/yes_no_box.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/fixture_scenario.h"

namespace headless = plat::headless;

namespace {

// Thrown out of the idle hook to break a dialog's own message loop once the queued input has run
// out; the test then fails instead of hanging.
struct IdleFailure : std::runtime_error {
  IdleFailure() : std::runtime_error("a dialog waited for input that never came") {}
};

constexpr int YES_X = 510, NO_X = 550, BUTTON_Y = 300;

// The dialogs run their own loop and return only when closed. Each test therefore queues all
// clicks, text and keys first, including the one that closes the dialog, and only then opens it.
class ScenarioDialogTest : public EditorTest {
 protected:
  void SetUp() override
  {
    EditorTest::SetUp();
    headless::SetIdleLimit(20000);
    headless::SetIdleFailHook([] { throw IdleFailure(); });
    AddFixturePlayer(0, 1);
    AddFixturePlayer(1, 0);
    SetFixtureScenarioPlayer(0, 1);
    SetFixtureScenarioPlayer(1, 3);
    gScenario.totalTurns = 10;
    gScenario.startMonth = 5;
    gScenario.startDay = 1;
    // -1 means no title, which the save test relies on for its first, refused attempt.
    gScenario.titleId = -1;
    ASSERT_TRUE(LoadMap("plain", true));
    gInEditor = 1;
    gGameMode = GM_EDIT_PLAYER;
  }
  void TearDown() override
  {
    // Removed before the base class cleans up, so the hook cannot throw during that or in a later
    // test.
    headless::SetIdleFailHook(nullptr);
    EditorTest::TearDown();
  }
  // Queues a click on the middle of a control. The depth is 0 for a dialog opened on its own and 1
  // for one opened on top of another, as the file dialog is over the settings.
  static void PushClickOn(const DialogTemplate* t, int id, int depth = 0)
  {
    plat::Rect r;
    ASSERT_TRUE(GetDialogControlRect(t, id, depth, &r)) << id;
    headless::PushClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  static void PushField(int id, const char* text)
  {
    PushClickOn(GetScenarioDialogTemplate(), id);
    // Removes the number shown before typing the new one. Six presses cover the values used here,
    // the longest being five digits; longer text would not be fully erased.
    for (int k = 0; k < 6; ++k)
      headless::PushKey(plat::KEY_BACKSPACE);
    headless::PushText(text);
  }
  static void PushFileName(const char* name, int depth)
  {
    PushClickOn(GetFileDialogTemplate(), FILE_DLG_NAME, depth);
    headless::PushText(name);
    headless::PushKey(plat::KEY_RETURN);
  }
  // A scenario file of the scenario folder whose first unit is dug in on the map at 5.
  void WriteEntrenchedScenario(const std::string& file)
  {
    // Written, loaded, changed and saved over the same file. Loading replaces the scenario in
    // memory, so a caller that goes on in the editor has to load its map again.
    WriteScenarioFile("SCENZR", file, "Dug in");
    const std::string path = mFolder.Join("SCENZR/" + file);
    ASSERT_TRUE(LoadScenario(path.c_str(), false, false));
    ASSERT_EQ(int(GetUnitPtr(0, 0)->status), int(US_ON_MAP));
    GetUnitPtr(0, 0)->entrenchment = 5;
    ASSERT_TRUE(SaveScenario(path.c_str(), false));
  }
};

TEST_F(ScenarioDialogTest, NumbersTypedIntoTheSettingsAreClampedToTheScenariosRules)
{
  // Every field gets a value outside its range or in conflict with another field, except the month
  // and the first turn limit, which the day and the second limit are checked against.
  PushField(SCENDLG_TOTAL_TURNS, "45");
  PushField(SCENDLG_YEAR, "2200");
  PushField(SCENDLG_MONTH, "2");
  PushField(SCENDLG_DAY, "31");
  PushField(SCENDLG_AIR_LEVEL, "150");
  PushField(SCENDLG_PRESTIGE_FIRST, "99999");
  PushField(ScenarioDialogAirPointsId(1), "99");
  PushField(SCENDLG_TURNS_FIRST, "20");
  PushField(SCENDLG_TURNS_FIRST + 1, "5");        // below the brilliant limit
  PushField(SCENDLG_VICTORY_FIRST, "60");
  PushField(SCENDLG_TRIGGER_END_FIRST + 1, "40");
  headless::PushKey(plat::KEY_ESCAPE);            // nothing: only QUIT closes
  PushClickOn(GetScenarioDialogTemplate(), SCENDLG_QUIT);
  OpenScenarioSettingsDialog();
  EXPECT_EQ(int(gScenario.totalTurns), 30);
  EXPECT_EQ(int(gScenario.startYear), 127);
  EXPECT_EQ(int(gScenario.startMonth), 2);
  // Depends on the year being limited too: 2200 is stored as 127, which is 2027 and no leap year,
  // so day 31 becomes 28.
  EXPECT_EQ(int(gScenario.startDay), 28);         // February of 2027
  EXPECT_EQ(int(gScenario.startAirLevel), 100);
  EXPECT_EQ(int(gScenario.players[0].prestige), 30000);
  EXPECT_EQ(int(gScenario.players[1].maxAirPoints), 95);
  EXPECT_EQ(int(gScenario.turnLimits[0]), 20);
  // The 5 typed is raised to the first limit, 20, so the limits never run backwards.
  EXPECT_EQ(int(gScenario.turnLimits[1]), 20);
  EXPECT_EQ(int(gScenario.victoryCounts[0]), 50);
  EXPECT_EQ(int(gScenario.triggerEndTurn[1]), 30);
  EXPECT_EQ(int(gScenario.players[1].nations[0]), 3);  // untouched controls read back as they were
}

// The year field holds the calendar year; the scenario keeps years since 1900.
TEST_F(ScenarioDialogTest, TheYearIsTypedAsTheCalendarYear)
{
  struct Case {
    const char* typed;   // nullptr: the field is left as shown
    int stored;
  };
  const Case cases[] = {{nullptr, 110}, {"1996", 96}, {"1850", 0}, {"2027", 127}};
  for (const Case& c : cases) {
    // Set again for each case, so no result carries over. Left as shown, 110 must survive the trip
    // through the field as 2010; 1850 lies before 1900 and is stored as 0.
    gScenario.startYear = 110;
    if (c.typed != nullptr)
      PushField(SCENDLG_YEAR, c.typed);
    PushClickOn(GetScenarioDialogTemplate(), SCENDLG_QUIT);
    OpenScenarioSettingsDialog();
    EXPECT_EQ(int(gScenario.startYear), c.stored) << (c.typed != nullptr ? c.typed : "as shown");
  }
}

TEST_F(ScenarioDialogTest, SaveNeedsATitleAndLongMapNamesAreRefused)
{
  mFolder.Put("SCENZR/averyveryverylongmapname.map", std::string("x"));
  // No title: the message, nothing written.
  PushClickOn(GetScenarioDialogTemplate(), SCENDLG_SAVE_SCENARIO);
  // Closes the message. Without this key the message would take the input meant for the settings
  // dialog.
  headless::PushKey(plat::KEY_RETURN);
  // A map whose name does not fit the scenario's field: refused with a message.
  PushClickOn(GetScenarioDialogTemplate(), SCENDLG_LOAD_MAP);
  // With its extension the name has 28 characters. The file holds no real map, only an x, since
  // the name alone is enough for the refusal.
  PushFileName("averyveryverylongmapname", 1);
  headless::PushKey(plat::KEY_RETURN);
  // Titled, then saved through the save dialog.
  PushField(SCENDLG_TITLE, "Border Clash");
  PushClickOn(GetScenarioDialogTemplate(), SCENDLG_SAVE_SCENARIO);
  PushFileName("border", 1);
  PushClickOn(GetScenarioDialogTemplate(), SCENDLG_QUIT);
  // One run of the dialog works through everything queued above: the refused save, the refused
  // map, the title, the real save and the closing.
  OpenScenarioSettingsDialog();
  EXPECT_STREQ(gScenario.mapName, "");
  ASSERT_TRUE(plat::FileExists(mFolder.Join("SCENZR/border.scn").c_str()));
  char title[64];
  // Read from the file and not from memory, which shows that the typed title was really written.
  ASSERT_TRUE(LoadScenarioTitle(mFolder.Join("SCENZR/border.scn").c_str(), title, sizeof title));
  EXPECT_STREQ(title, "Border Clash");
}

TEST_F(ScenarioDialogTest, ChosenScenarioIsPlayedWithTheComputerPlayersTicked)
{
  WriteScenarioFile("SCENZR", "duel.scn", "Duel");
  // Ticks the computer box of player 1 only. No row is clicked; OK takes duel.scn, the one
  // scenario written here.
  PushClickOn(GetChooseScenarioDialogTemplate(), CHOOSEDLG_COMPUTER_FIRST + 1);
  PushClickOn(GetChooseScenarioDialogTemplate(), CHOOSEDLG_OK);
  EXPECT_TRUE(OpenChooseScenarioDialog());
  EXPECT_EQ(gInEditor, 0);
  EXPECT_EQ(int(gPlayerTable[0].computer), 0);
  EXPECT_EQ(int(gPlayerTable[1].computer), 1);
  EXPECT_EQ(gTurn, 1);
  EXPECT_STREQ(TextOf(TEXT_SCENARIO, 0), "Duel");
}

TEST_F(ScenarioDialogTest, BatchFixUpAsksFirstAndThenChangesEveryFile)
{
  WriteEntrenchedScenario("dug.scn");
  const std::string path = mFolder.Join("SCENZR/dug.scn");
  // Writing the file above loaded another scenario, so the map and the main edit mode are set up
  // again before the button is used.
  ASSERT_TRUE(LoadMap("plain", true));
  ASSERT_TRUE(OpenMainEditMode());
  const std::vector<u8> before = mFolder.Get("SCENZR/dug.scn");
  // No: not one file is touched, the editor stays where it was.
  headless::PushClick(NO_X, BUTTON_Y);
  Click(774, 42 + 30 * MAINED_RESET_ENTRENCH);
  EXPECT_EQ(mFolder.Get("SCENZR/dug.scn"), before);
  EXPECT_EQ(gGameMode, GM_EDIT_MAIN);
  // Yes: the file is changed and saved, the count shown, and the editor starts afresh.
  headless::PushClick(YES_X, BUTTON_Y);
  headless::PushKey(plat::KEY_RETURN);
  Click(774, 42 + 30 * MAINED_RESET_ENTRENCH);
  EXPECT_EQ(gGameMode, GM_EDIT_SCENARIO_LIST);
  // Loaded again from disk, because the change has to be in the file. The check asks only for less
  // than the 5 written before, not for an exact value.
  ASSERT_TRUE(LoadScenario(path.c_str(), false, false));
  EXPECT_LT(int(GetUnitPtr(0, 0)->entrenchment), 5);
}

TEST_F(ScenarioDialogTest, UnitReportListsEveryUnitInUseInSlotOrder)
{
  Unit* first = PlaceFixtureUnit(0, EF_TANK, 3, 4);
  Unit* reserve = PlaceFixtureUnit(0, EF_INFANTRY, 5, 6);
  // A unit in reserve is still in use and must be listed like the one on the map.
  reserve->status = US_RESERVE;
  first->strength = 7;
  ASSERT_TRUE(WriteUnitReport());
  const std::vector<u8> bytes = mFolder.Get("report.txt");
  const std::string report(bytes.begin(), bytes.end());
  const std::string rule(52, '=');
  char row[160];
  // The columns are 30, 30, 5, 5 and 10 wide, 80 characters in all, padded on the right. A changed
  // width in the report makes the search fail.
  std::snprintf(row, sizeof row, "%-30s%-30s%-5d%-5d%-10d\n", GetUnitName(first), GetEquipmentName(first), 3, 4, 7);
  const size_t firstAt = report.find(row);
  std::snprintf(row, sizeof row, "%-30s%-30s%-5d%-5d%-10d\n", GetUnitName(reserve), GetEquipmentName(reserve), 5, 6,
                int(reserve->strength));
  const size_t reserveAt = report.find(row);
  EXPECT_EQ(report.find(rule + "\nPLAYER 0\n" + rule + "\n"), 0u);
  // Both rows must be found before their order is compared: npos is the largest value, so a
  // missing second row would otherwise pass as the later one.
  ASSERT_NE(firstAt, std::string::npos);
  ASSERT_NE(reserveAt, std::string::npos);
  EXPECT_LT(firstAt, reserveAt);
  // Player 3 has no units here, yet its heading is written.
  EXPECT_NE(report.find("PLAYER 3\n"), std::string::npos);
}

}  // namespace
