// The map editor and the main edit mode: terrain painted and roads drawn with the mouse,
// the map saved through the save dialog and read back by the map loader.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "editor/main_edit.h"
#include "editor/map_editor.h"
#include "game/game_files.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/scenario.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/window.h"
#include "shell/app_state.h"
#include "shell/dialog.h"
#include "shell/file_dialog.h"
#include "shell/game_mode.h"
#include "shell/map_surface.h"
#include "tests/editor/editor_fixture.h"

namespace headless = plat::headless;

namespace {

struct IdleFailure : std::runtime_error {
  IdleFailure() : std::runtime_error("a dialog waited for input that never came") {}
};

class MapEditorTest : public EditorTest {
 protected:
  void SetUp() override
  {
    EditorTest::SetUp();
    headless::SetIdleLimit(20000);
    headless::SetIdleFailHook([] { throw IdleFailure(); });
    ASSERT_TRUE(LoadMap("plain", true));
    gInEditor = 1;
    gGameMode = GM_EDIT_PLAYER;
    ASSERT_TRUE(OpenMainEditMode());
    ASSERT_EQ(gGameMode, GM_EDIT_MAIN);
    Click(774, 42 + 30 * MAINED_MAP_EDITOR);
    ASSERT_EQ(gGameMode, GM_EDIT_MAP);
  }
  void TearDown() override
  {
    headless::SetIdleFailHook(nullptr);
    EditorTest::TearDown();
  }
  // Messages as the window gives them to the mode's procedure.
  static void Send(u32 type, int x, int y, u8 mods = 0, u32 key = 0)
  {
    plat::Message message;
    message.type = type;
    message.x = x;
    message.y = y;
    message.mods = mods;
    message.key = key;
    EditMapProc(message);
  }
  static void PressAt(int x, int y)
  {
    Send(plat::MSG_MOUSE_MOVE, x, y);
    Send(plat::MSG_LBUTTON_DOWN, x, y);
  }
  static void Release() { Send(plat::MSG_LBUTTON_UP, gMouseX, gMouseY); }
  static void PressButton(int button)
  {
    PressAt(621, 42 + 30 * button);
    Release();
  }
  static void PressHex(int x, int y)
  {
    int sx = 0, sy = 0;
    HexOnScreen(x, y, &sx, &sy);
    PressAt(sx, sy);
  }
  static void DragToHex(int x, int y)
  {
    int sx = 0, sy = 0;
    HexOnScreen(x, y, &sx, &sy);
    Send(plat::MSG_MOUSE_MOVE, sx, sy);
  }
  static void PushDialogClick(const DialogTemplate* t, int id)
  {
    plat::Rect r;
    ASSERT_TRUE(GetDialogControlRect(t, id, 0, &r));
    headless::PushClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  static u8 Roads(int x, int y) { return gMap.hexes[y][x].roads; }
  static u8 Bit(int fromX, int fromY, int toX, int toY) { return u8(1u << DirectionTo(fromX, fromY, toX, toY)); }
};

TEST_F(MapEditorTest, PaintedAndSavedMapLoadsBackWithItsTerrainAndRoads)
{
  // 1. Forest from the terrain dialog, painted on two hexes in one stroke.
  PushDialogClick(GetTerrainDialogTemplate(), TERRAIN_BUTTON_ID + TERRAIN_FOREST);
  PushDialogClick(GetTerrainDialogTemplate(), DIALOG_OK_ID);
  PressButton(MAPED_TERRAIN);
  EXPECT_EQ(gMapEditTerrain, TERRAIN_FOREST);
  PressHex(2, 2);
  DragToHex(2, 3);
  Release();
  DragToHex(2, 5);   // the button is up: only shown, not painted
  EXPECT_EQ(TerrainAt(2, 2), TERRAIN_FOREST);
  EXPECT_EQ(TerrainAt(2, 3), TERRAIN_FOREST);
  EXPECT_EQ(TerrainAt(2, 5), TERRAIN_CLEAR);

  // 2. A road along three neighbours, a jump that draws nothing, then the last segment
  // erased with Shift held.
  PressButton(MAPED_ROAD_MODE);
  int bx = 6, by = 6, cx = 6, cy = 6;
  ASSERT_TRUE(StepToNeighbour(DIR_SOUTH_EAST, &bx, &by));
  cx = bx;
  cy = by;
  ASSERT_TRUE(StepToNeighbour(DIR_SOUTH, &cx, &cy));
  PressHex(6, 6);
  DragToHex(bx, by);
  DragToHex(cx, cy);
  Release();
  PressHex(10, 2);   // not a neighbour of the last hex: no road, but the next start
  Release();
  EXPECT_EQ(Roads(6, 6), Bit(6, 6, bx, by));
  EXPECT_EQ(Roads(bx, by), Bit(bx, by, 6, 6) | Bit(bx, by, cx, cy));
  EXPECT_EQ(Roads(cx, cy), Bit(cx, cy, bx, by));
  EXPECT_EQ(Roads(10, 2), 0);
  Send(plat::MSG_KEY_DOWN, gMouseX, gMouseY, plat::MOD_SHIFT);
  PressHex(bx, by);
  DragToHex(cx, cy);
  Release();
  Send(plat::MSG_KEY_UP, gMouseX, gMouseY, 0);
  EXPECT_EQ(Roads(bx, by), Bit(bx, by, 6, 6));
  EXPECT_EQ(Roads(cx, cy), 0);

  // 3. Saved through the save dialog, which adds the extension.
  plat::Rect name;
  ASSERT_TRUE(GetDialogControlRect(GetFileDialogTemplate(), FILE_DLG_NAME, 0, &name));
  headless::PushClick(name.left + 5, name.top + 5);
  headless::PushText("painted");
  headless::PushKey(plat::KEY_RETURN);
  PressButton(MAPED_SAVE);
  const std::string path = mFolder.Join("SCENZR/painted.map");
  ASSERT_TRUE(plat::FileExists(path.c_str()));
  s64 size = 0;
  u8* image = LoadGameFile(path.c_str(), FOLDER_FULL_PATH, &size, nullptr, 0);
  std::free(image);
  EXPECT_EQ(size, MAP_FILE_SIZE);

  // 4. The map loader reads what was painted.
  const MapData painted = gMap;
  ClearMapData();
  ASSERT_TRUE(LoadMap(path.c_str(), false));
  EXPECT_EQ(int(gMap.picture), 0);
  EXPECT_EQ(int(gMap.width), int(painted.width));
  for (int y = 0; y < MAP_MAX_HEIGHT; ++y)
    for (int x = 0; x < MAP_MAX_WIDTH; ++x) {
      SCOPED_TRACE(testing::Message() << "hex " << x << "," << y);
      ASSERT_EQ(int(gMap.hexes[y][x].terrain), int(painted.hexes[y][x].terrain));
      ASSERT_EQ(int(gMap.hexes[y][x].roads), int(painted.hexes[y][x].roads));
    }
  EXPECT_EQ(TerrainAt(2, 3), TERRAIN_FOREST);
  EXPECT_EQ(Roads(6, 6), Bit(6, 6, bx, by));
}

TEST_F(MapEditorTest, FillAndClearRoadsActOnTheWholeMap)
{
  gMap.hexes[1][1].roads = 0x11;
  PushDialogClick(GetTerrainDialogTemplate(), TERRAIN_BUTTON_ID + TERRAIN_SAND);
  PushDialogClick(GetTerrainDialogTemplate(), DIALOG_CANCEL_ID);   // the choice stands
  PressButton(MAPED_TERRAIN);
  PressButton(MAPED_FILL);
  PressButton(MAPED_CLEAR_ROADS);
  for (int y = 0; y < gMapHeight; ++y)
    for (int x = 0; x < gMapWidth; ++x) {
      ASSERT_EQ(TerrainAt(x, y), TERRAIN_SAND);
      ASSERT_EQ(Roads(x, y), 0);
    }
}

TEST_F(MapEditorTest, PictureDialogCancelKeepsThePictureAndBackReturnsToTheMainEditMode)
{
  PushDialogClick(GetPictureDialogTemplate(), PICTURE_COMBO_ID);
  headless::PushKey(plat::KEY_DOWN);
  headless::PushKey(plat::KEY_RETURN);   // closes the list
  PushDialogClick(GetPictureDialogTemplate(), DIALOG_CANCEL_ID);
  PressButton(MAPED_PICTURE);
  EXPECT_EQ(gCurrentMap, 0);
  // Picture 1 has no tiles: it is refused with a message, and picture 0 stays.
  PushDialogClick(GetPictureDialogTemplate(), PICTURE_COMBO_ID);
  headless::PushKey(plat::KEY_DOWN);
  headless::PushKey(plat::KEY_RETURN);
  PushDialogClick(GetPictureDialogTemplate(), DIALOG_OK_ID);
  headless::PushKey(plat::KEY_RETURN);   // the message
  PressButton(MAPED_PICTURE);
  EXPECT_EQ(gCurrentMap, 0);
  EXPECT_EQ(gPictureSel, 1);
  PressButton(MAPED_BACK);
  EXPECT_EQ(gGameMode, GM_EDIT_MAIN);
}

}  // namespace
