// The dialog kit and the file dialogs, driven through the headless message queue: each test
// queues its clicks and keys, then runs the dialog, whose procedure records what it saw.
#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/game_files.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "shell/dialog.h"
#include "shell/file_dialog.h"
#include "shell/game_mode.h"
#include "shell/yes_no_box.h"
#include "tests/shell/draw_fixture.h"
#include "tests/support/temp_folder.h"

namespace headless = plat::headless;

namespace {

struct IdleFailure : std::runtime_error {
  IdleFailure() : std::runtime_error("the dialog waited for input that never came") {}
};

enum : int {
  ID_OK = 1, ID_CANCEL = 2, ID_NAME = 10, ID_NUMBER = 11, ID_FILE = 12, ID_CHECK = 20,
  ID_RADIO_A1 = 30, ID_RADIO_A2 = 31, ID_RADIO_B1 = 32, ID_RADIO_B2 = 33, ID_LIST = 40, ID_COMBO = 41,
  ID_OPEN_INNER = 50,
};

const DialogControlDef kControls[] = {
    {.kind = DLG_EDIT, .id = ID_NAME, .x = 10, .y = 10, .w = 150, .h = 20, .maxChars = 5},
    {.kind = DLG_EDIT, .id = ID_NUMBER, .x = 10, .y = 40, .w = 150, .h = 20, .flags = DLG_NUMBER, .maxChars = 6},
    {.kind = DLG_EDIT, .id = ID_FILE, .x = 10, .y = 70, .w = 150, .h = 20, .flags = DLG_FILE_NAME},
    {.kind = DLG_CHECK, .id = ID_CHECK, .x = 10, .y = 100, .w = 100, .h = 18, .text = "Check"},
    {.kind = DLG_RADIO, .id = ID_RADIO_A1, .x = 10, .y = 125, .w = 60, .h = 18, .text = "A1", .group = 1},
    {.kind = DLG_RADIO, .id = ID_RADIO_A2, .x = 80, .y = 125, .w = 60, .h = 18, .text = "A2", .group = 1},
    {.kind = DLG_RADIO, .id = ID_RADIO_B1, .x = 10, .y = 150, .w = 60, .h = 18, .text = "B1", .group = 2},
    {.kind = DLG_RADIO, .id = ID_RADIO_B2, .x = 80, .y = 150, .w = 60, .h = 18, .text = "B2", .group = 2},
    {.kind = DLG_LIST, .id = ID_LIST, .x = 200, .y = 10, .w = 150, .h = 66},   // four rows in view
    {.kind = DLG_COMBO, .id = ID_COMBO, .x = 200, .y = 100, .w = 150, .h = 20},
    {.kind = DLG_BUTTON, .id = ID_OPEN_INNER, .x = 200, .y = 130, .w = 70, .h = 22, .text = "Inner"},
    {.kind = DLG_BUTTON, .id = ID_OK, .x = 200, .y = 170, .w = 70, .h = 22, .text = "OK", .flags = DLG_DEFAULT},
    {.kind = DLG_BUTTON, .id = ID_CANCEL, .x = 280, .y = 170, .w = 70, .h = 22, .text = "Cancel", .flags = DLG_CANCEL},
};
const DialogTemplate kTemplate = {"Test", 360, 200, kControls, int(std::size(kControls))};
// The same controls without a cancel button: Esc does nothing there.
const DialogTemplate kNoCancelTemplate = {"Test", 360, 200, kControls, int(std::size(kControls)) - 1};

// What the procedure saw, and what it read back when the dialog closed.
struct Seen {
  std::vector<std::string> commands;
  std::string name, file;
  int number = -1;
  bool check = false, a2 = false, b1 = false;
  int list = -2, combo = -2;
  int innerResult = -2;
};
Seen gSeen;

void ReadBack(Dialog* d)
{
  char text[DLG_TEXT_SIZE];
  GetDialogItemText(d, ID_NAME, text, sizeof text);
  gSeen.name = text;
  GetDialogItemText(d, ID_FILE, text, sizeof text);
  gSeen.file = text;
  gSeen.number = GetDialogItemIntClamped(d, ID_NUMBER, 0, 500);
  gSeen.check = IsDialogButtonChecked(d, ID_CHECK);
  gSeen.a2 = IsDialogButtonChecked(d, ID_RADIO_A2);
  gSeen.b1 = IsDialogButtonChecked(d, ID_RADIO_B1);
  gSeen.list = GetListSelection(d, ID_LIST);
  gSeen.combo = GetComboSelection(d, ID_COMBO);
}

const DialogControlDef kInnerControls[] = {
    {.kind = DLG_BUTTON, .id = ID_OK, .x = 10, .y = 10, .w = 70, .h = 22, .text = "OK", .flags = DLG_DEFAULT},
};
const DialogTemplate kInnerTemplate = {"Inner", 100, 40, kInnerControls, 1};
void InnerProc(Dialog* d, int message, int, int)
{
  if (message == DLG_COMMAND)
    EndDialog(d, 7);
}

void TestProc(Dialog* d, int message, int control, int event)
{
  if (message == DLG_INIT) {
    for (const char* row : {"alpha", "beta", "gamma", "delta", "epsilon", "zeta"})
      AddDialogRow(d, ID_LIST, row);
    for (int k = 0; k < 30; ++k)
      AddDialogRow(d, ID_COMBO, ("row " + std::to_string(k)).c_str(), 100 + k);
    SetDialogSelection(d, ID_COMBO, 0);
    CheckDialogButton(d, ID_RADIO_A1, true);
    CheckDialogButton(d, ID_RADIO_B2, true);
    return;
  }
  gSeen.commands.push_back(std::to_string(control) + ":" + std::to_string(event));
  if (control == ID_OPEN_INNER) {
    gSeen.innerResult = RunDialog(&kInnerTemplate, InnerProc, nullptr);
  } else if (control == ID_OK || control == ID_CANCEL) {
    ReadBack(d);
    EndDialog(d, control);
  }
}

class DialogTest : public ScreenTest {
 protected:
  void SetUp() override
  {
    ScreenTest::SetUp();
    headless::SetIdleLimit(20000);
    headless::SetIdleFailHook([] { throw IdleFailure(); });
    gGameMode = GM_FORCES;   // a screen that draws nothing of its own
    gLastGameMode = GM_START_MENU;
    gSeen = Seen{};
  }
  void TearDown() override
  {
    headless::SetIdleFailHook(nullptr);
    gGameMode = GM_NONE;
    gLastGameMode = GM_NONE;
    ScreenTest::TearDown();
  }
  static plat::Rect RectOf(const DialogTemplate* t, int id, int depth = 0)
  {
    plat::Rect r;
    EXPECT_TRUE(GetDialogControlRect(t, id, depth, &r)) << id;
    return r;
  }
  static void ClickOn(const DialogTemplate* t, int id, int depth = 0)
  {
    const plat::Rect r = RectOf(t, id, depth);
    headless::PushClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // A click on row k of a list in view (rows 16 pixels from one pixel below its top).
  static void ClickRow(const DialogTemplate* t, int id, int k)
  {
    const plat::Rect r = RectOf(t, id);
    headless::PushClick(r.left + 20, r.top + 1 + k * DLG_ROW_HEIGHT + 8);
  }
};

TEST_F(DialogTest, EditsTakeOnlyTheirCharactersUpToTheirBound)
{
  ClickOn(&kTemplate, ID_NAME);
  headless::PushText("abcdefgh");       // bound 5
  ClickOn(&kTemplate, ID_NUMBER);
  headless::PushText("9x8-7 6");        // digits only
  ClickOn(&kTemplate, ID_FILE);
  headless::PushText(" my/map..1");     // no leading space, no separator
  headless::PushKey(plat::KEY_BACKSPACE);
  ClickOn(&kTemplate, ID_OK);
  EXPECT_EQ(RunDialog(&kTemplate, TestProc, nullptr), ID_OK);
  EXPECT_EQ(gSeen.name, "abcde");
  EXPECT_EQ(gSeen.number, 500);         // 9876 read back clamped to its field
  EXPECT_EQ(gSeen.file, "mymap..");
  EXPECT_EQ(CountOpenDialogs(), 0);
  EXPECT_EQ(gGameMode, GM_FORCES);      // a dialog is no mode of its own
}

TEST_F(DialogTest, TextSetInCodeKeepsOnlyWhatTheEditTakes)
{
  struct Local {
    static void Proc(Dialog* d, int message, int, int)
    {
      if (message != DLG_INIT)
        return;
      SetDialogItemText(d, ID_NAME, "a\tb\nc\x01" "defg");   // tab, line end, control character
      SetDialogItemInt(d, ID_NUMBER, -42);                   // the sign is no digit
      ReadBack(d);
      EndDialog(d, 3);
    }
  };
  EXPECT_EQ(RunDialog(&kTemplate, Local::Proc, nullptr), 3);
  EXPECT_EQ(gSeen.name, "abcde");
  EXPECT_EQ(gSeen.number, 42);
}

TEST_F(DialogTest, CheckBoxesRadioGroupsListsAndCombos)
{
  ClickOn(&kTemplate, ID_CHECK);
  ClickOn(&kTemplate, ID_RADIO_A2);   // group 1 only
  ClickOn(&kTemplate, ID_RADIO_B1);   // group 2 only
  ClickRow(&kTemplate, ID_LIST, 2);
  ClickRow(&kTemplate, ID_LIST, 2);   // again at once: a double click
  // The combo opens on a click; Down twice and Enter choose row 2. Open again, its list
  // starts at the chosen row: a click on the fourth shown row chooses row 5.
  ClickOn(&kTemplate, ID_COMBO);
  headless::PushKey(plat::KEY_DOWN);
  headless::PushKey(plat::KEY_DOWN);
  headless::PushKey(plat::KEY_RETURN);
  ClickOn(&kTemplate, ID_COMBO);
  const plat::Rect combo = RectOf(&kTemplate, ID_COMBO);
  headless::PushClick(combo.left + 20, combo.bottom + 1 + 3 * DLG_ROW_HEIGHT + 8);
  ClickOn(&kTemplate, ID_OK);
  EXPECT_EQ(RunDialog(&kTemplate, TestProc, nullptr), ID_OK);
  EXPECT_TRUE(gSeen.check);
  EXPECT_TRUE(gSeen.a2);
  EXPECT_TRUE(gSeen.b1);
  EXPECT_EQ(gSeen.list, 2);
  EXPECT_EQ(gSeen.combo, 5);
  const std::vector<std::string> expected = {"20:0", "31:0", "32:0", "40:1", "40:2", "41:1", "41:1", "41:1", "1:0"};
  EXPECT_EQ(gSeen.commands, expected);
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscTheCancelButtonOrNothing)
{
  headless::PushKey(plat::KEY_RETURN);
  EXPECT_EQ(RunDialog(&kTemplate, TestProc, nullptr), ID_OK);
  headless::PushKey(plat::KEY_ESCAPE);
  EXPECT_EQ(RunDialog(&kTemplate, TestProc, nullptr), ID_CANCEL);
  // Without a cancel button Esc does nothing: only the OK button's Enter closes it.
  gSeen = Seen{};
  headless::PushKey(plat::KEY_ESCAPE);
  headless::PushKey(plat::KEY_RETURN);
  EXPECT_EQ(RunDialog(&kNoCancelTemplate, TestProc, nullptr), ID_OK);
  EXPECT_EQ(gSeen.commands, std::vector<std::string>{"1:0"});
}

TEST_F(DialogTest, NestedDialogOpensOverItsOwnerAndQuitEndsBoth)
{
  ClickOn(&kTemplate, ID_OPEN_INNER);
  ClickOn(&kInnerTemplate, ID_OK, 1);   // the inner dialog sits one step in
  plat::PostQuitMessage(4);
  EXPECT_EQ(RunDialog(&kTemplate, TestProc, nullptr), 0);
  EXPECT_EQ(gSeen.innerResult, 7);
  EXPECT_EQ(CountOpenDialogs(), 0);
  plat::Message message;
  ASSERT_TRUE(plat::PeekMessage(message));   // posted again for the loops outside
  EXPECT_EQ(message.type, plat::MSG_QUIT);
  EXPECT_EQ(message.key, 4u);
}

// ---- file dialogs ----

class FileDialogTest : public DialogTest {
 protected:
  void SetUp() override
  {
    DialogTest::SetUp();
    mFolder.Put("SCENZR/coast.map", std::string("x"));
    mFolder.Put("SCENZR/ridge.MAP", std::string("y"));
    mFolder.Put("SCENZR/ridge.scn", std::string("z"));
    mFolder.Put("USERZR/keep", std::string());
    mFolder.Put("SAVE/keep", std::string());
    plat::SetProgramFolder(mFolder.Path().c_str());
    ASSERT_TRUE(InitGamePaths());
  }
  void TearDown() override
  {
    plat::SetProgramFolder(nullptr);
    DialogTest::TearDown();
  }
  static void TypeName(const char* name)
  {
    ClickOn(GetFileDialogTemplate(), FILE_DLG_NAME);
    headless::PushText(name);
  }
  TempFolder mFolder;
};

TEST_F(FileDialogTest, OpenListsTheKindsFilesAndRequiresAnExistingOne)
{
  char path[GAME_PATH_SIZE] = "stale";
  TypeName("hills.map");                                 // not there: a message, the dialog stays
  ClickOn(GetFileDialogTemplate(), FILE_DLG_OK);
  headless::PushKey(plat::KEY_RETURN);                   // closes the message
  // The list holds coast.map and ridge.MAP (case does not matter): a double click on the
  // second opens it.
  ClickRow(GetFileDialogTemplate(), FILE_DLG_LIST, 1);
  ClickRow(GetFileDialogTemplate(), FILE_DLG_LIST, 1);
  ASSERT_EQ(ChooseOpenFile(path, sizeof path, FILE_KIND_MAP), 1);
  EXPECT_EQ(std::string(path), mFolder.Join("SCENZR/ridge.MAP"));

  headless::PushKey(plat::KEY_ESCAPE);
  EXPECT_EQ(ChooseOpenFile(path, sizeof path, FILE_KIND_MAP), 0);
  EXPECT_STREQ(path, "");
  EXPECT_EQ(ChooseOpenFile(path, sizeof path, 9), 0);   // no such kind: no dialog
}

TEST_F(FileDialogTest, SaveAddsTheExtensionAndAsksBeforeReplacing)
{
  char path[GAME_PATH_SIZE];
  TypeName("valley");
  headless::PushKey(plat::KEY_RETURN);
  ASSERT_EQ(ChooseSaveFile(path, sizeof path, FILE_KIND_MAP), 1);
  EXPECT_EQ(std::string(path), mFolder.Join("SCENZR/valley.map"));

  // An existing name: No keeps the dialog open, Yes takes the file as it is named.
  constexpr int YES_X = 510, NO_X = 550, BUTTON_Y = 300;
  TypeName("RIDGE");
  headless::PushKey(plat::KEY_RETURN);
  headless::PushClick(NO_X, BUTTON_Y);
  headless::PushKey(plat::KEY_RETURN);
  headless::PushClick(YES_X, BUTTON_Y);
  ASSERT_EQ(ChooseSaveFile(path, sizeof path, FILE_KIND_MAP), 1);
  EXPECT_EQ(std::string(path), mFolder.Join("SCENZR/ridge.MAP"));
  EXPECT_STREQ(gYesNoText, "RIDGE.map already exists. Replace it?");
}

TEST_F(FileDialogTest, NamesOutsideTheFolderAreRefused)
{
  char path[GAME_PATH_SIZE];
  TypeName("..");                          // the edit takes the dots; OK refuses the name
  headless::PushKey(plat::KEY_RETURN);
  headless::PushKey(plat::KEY_RETURN);     // closes the message
  headless::PushKey(plat::KEY_ESCAPE);
  EXPECT_EQ(ChooseSaveFile(path, sizeof path, FILE_KIND_SCENARIO), 0);
  EXPECT_FALSE(plat::FileExists(mFolder.Join("SCENZR/...scn").c_str()));
}

}  // namespace
