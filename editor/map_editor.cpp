// map_editor.cpp -- GM_EDIT_MAP: terrain painting, road drawing and map files.
//
// Owns gMapEditTerrain, gMapEditMode, gShowTerrainNames, gShiftHeld, gLastRoadX/Y,
// gPictureList and gPictureSel. The cells of gMap change in place; the map surface shows
// them: shading lights the hexes of the painting terrain, road segments are lines between
// hex centres, terrain names are printed on the hexes. Saving writes gMap whole with the
// picture on the map surface.
#include "editor/map_editor.h"

#include <cstdio>
#include <iterator>

#include "editor/map_page.h"
#include "game/game_files.h"
#include "game/hex.h"
#include "game/map.h"
#include "game/text_table.h"
#include "platform/debug_log.h"
#include "screens/main_map.h"
#include "platform/text.h"
#include "shell/app_state.h"
#include "shell/command.h"
#include "shell/dialog.h"
#include "shell/draw_context.h"
#include "shell/file_dialog.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/modal_loop.h"
#include "shell/screen.h"
#include "shell/screen_capture.h"
#include "shell/text_draw.h"

// Changes terrain and road bits in gMap directly from mouse actions and mirrors each change on the
// map surface. EditMapProc receives the window messages, OnEditMapMouse turns presses and moves
// into hotspot scans, and the map hotspot then paints or only names the hex under the mouse.
// gMapEditMode decides whether painting means terrain or roads. Names and road lines are pixels
// drawn into the surface, so taking them away means restoring the clean picture and drawing again
// what should remain. OpenMapEditor installs the terrain shading callback and BackToMainEdit
// replaces it on the way out.
s16 gMapEditTerrain = TERRAIN_CLEAR;
// Holds TERRAIN_MODE or ROAD_MODE; EnterEditMap puts it back to terrain on each fresh entry.
s32 gMapEditMode = 0;
u8 gShowTerrainNames = 0;
// Refreshed by key messages in EditMapProc; in road mode it turns drawing into erasing.
u8 gShiftHeld = 0;
// The hex the next road segment starts from. A negative X means there is none yet, so the next
// click only sets the start.
s16 gLastRoadX = -1, gLastRoadY = -1;
s16 gPictureList[MAP_PICTURE_CHOICES] = {};
s16 gPictureSel = 0;

namespace {

constexpr int AREA_MODE = 1, AREA_HEX = 2, AREA_TERRAIN = 3;
constexpr int NAME_LIFT = 3;   // names sit this much above the hex centre
constexpr int ROAD_MODE = 1, TERRAIN_MODE = 0;

// Number of filled entries in gPictureList, set by BuildPictureList.
int gPictureListCount = 0;

void ChooseTerrain();
void SaveMapFile();
void LoadMapFromDialog();
void ChoosePicture();
void ToggleTerrainNames();
void ClearRoads();
void FillMapTerrain();
void ToggleRoadMode();
void BackToMainEdit();
void MapEditMapHotspot();
void MapEditorHover() { RunMapToolbarHover(MAPED_MAP); }

constexpr u16 BUTTON = HS_ACTIVE | HS_SHOWN;
constexpr u16 INACTIVE = HS_SHOWN | HS_DISABLED;

// k gives the button's place in the column and must equal its index in the table. For k = 3 the
// button spans 121 to 143.
constexpr Hotspot Button(int k, s16 shape, s16 hint, HotspotProc click, u16 flags = BUTTON)
{
  return {.flags = flags, .left = 610, .top = s16(31 + 30 * k), .right = 632, .bottom = s16(53 + 30 * k),
          .shapeId = shape, .textId = hint, .click = click, .hover = MapEditorHover};
}

// Entries stand in the order of the MAPED_ values, which also serve as indexes for the checked
// flags. The map entry uses one routine for click and hover; it tells painting from pointing by
// gLeftButtonDown.
Hotspot gMapEditorHotspots[] = {
    Button(MAPED_TERRAIN, 69, 127, ChooseTerrain),
    Button(MAPED_SAVE, 71, 128, SaveMapFile),
    Button(MAPED_LOAD, 71, 129, LoadMapFromDialog),
    Button(MAPED_PICTURE, 71, 130, ChoosePicture),
    Button(MAPED_NAMES, 73, 131, ToggleTerrainNames),
    Button(MAPED_CLEAR_ROADS, 74, 134, ClearRoads),
    Button(MAPED_FILL, 81, 133, FillMapTerrain),
    Button(MAPED_ROAD_MODE, 89, 132, ToggleRoadMode),
    // The main map's own buttons, shown but not working here.
    Button(8, 87, -1, nullptr, INACTIVE),
    Button(9, 90, -1, nullptr, INACTIVE),
    Button(10, 91, -1, nullptr, INACTIVE),
    Button(11, 77, -1, nullptr, INACTIVE),
    Button(12, 83, -1, nullptr, INACTIVE),
    Button(MAPED_BACK, 77, 135, BackToMainEdit),
    {.flags = HS_ACTIVE, .left = 0, .top = 22, .right = 799, .bottom = 571, .click = MapEditMapHotspot,
     .hover = MapEditMapHotspot},
    {.flags = HS_END},
};
static_assert(std::size(gMapEditorHotspots) == MAPED_BUTTON_COUNT + 1);

// ---- the two dialogs ----

constexpr const char* kTerrainNames[TERRAIN_COUNT] = {
    "Clear", "City", "Airfield", "Forest", "Jungle", "Hill", "Mountain", "Sand", "Swamp", "Ocean",
    "River", "Fortification", "Port", "Stream", "Escarpment", "Impassable River", "Rough", "Lake",
    "Rice Fields", "Lake Region",
};

constexpr int TERRAIN_CHOSEN_ID = 10;

// Lays the buttons out four to a row. Terrain 6 falls in column 2 of row 1, at x 260 and y 38. The
// id carries the terrain number, which TerrainDialogProc gets back by subtraction.
constexpr DialogControlDef TerrainButton(int t)
{
  return {.kind = DLG_BUTTON, .id = s16(TERRAIN_BUTTON_ID + t), .x = s16(10 + 125 * (t % 4)),
          .y = s16(10 + 28 * (t / 4)), .w = 118, .h = 22, .text = kTerrainNames[t]};
}

constexpr DialogControlDef kTerrainControls[] = {
    TerrainButton(0), TerrainButton(1), TerrainButton(2), TerrainButton(3), TerrainButton(4),
    TerrainButton(5), TerrainButton(6), TerrainButton(7), TerrainButton(8), TerrainButton(9),
    TerrainButton(10), TerrainButton(11), TerrainButton(12), TerrainButton(13), TerrainButton(14),
    TerrainButton(15), TerrainButton(16), TerrainButton(17), TerrainButton(18), TerrainButton(19),
    {.kind = DLG_STATIC, .id = TERRAIN_CHOSEN_ID, .x = 10, .y = 156, .w = 300, .h = 16},
    {.kind = DLG_BUTTON, .id = DIALOG_OK_ID, .x = 330, .y = 152, .w = 80, .h = 24, .text = "OK", .flags = DLG_DEFAULT},
    {.kind = DLG_BUTTON, .id = DIALOG_CANCEL_ID, .x = 420, .y = 152, .w = 80, .h = 24, .text = "Cancel",
     .flags = DLG_CANCEL},
};
const DialogTemplate kTerrainTemplate = {"Select Terrain", 510, 186, kTerrainControls, int(std::size(kTerrainControls))};

constexpr DialogControlDef kPictureControls[] = {
    {.kind = DLG_STATIC, .id = 10, .x = 10, .y = 13, .w = 80, .h = 16, .text = "Map picture:"},
    {.kind = DLG_COMBO, .id = PICTURE_COMBO_ID, .x = 100, .y = 10, .w = 150, .h = 20},
    {.kind = DLG_BUTTON, .id = DIALOG_OK_ID, .x = 80, .y = 44, .w = 80, .h = 24, .text = "OK", .flags = DLG_DEFAULT},
    {.kind = DLG_BUTTON, .id = DIALOG_CANCEL_ID, .x = 170, .y = 44, .w = 80, .h = 24, .text = "Cancel",
     .flags = DLG_CANCEL},
};
const DialogTemplate kPictureTemplate = {"Select Map Picture", 260, 78, kPictureControls, int(std::size(kPictureControls))};

void ShowChosenTerrain(Dialog* d)
{
  char line[80];
  // The remainder keeps a terrain number of TERRAIN_COUNT or more from reading past the name
  // table.
  std::snprintf(line, sizeof line, "Painting terrain: %s", kTerrainNames[gMapEditTerrain % TERRAIN_COUNT]);
  SetDialogItemText(d, TERRAIN_CHOSEN_ID, line);
}

// The choice is written as soon as a terrain button is pressed, so OK and Cancel do the same
// thing: Cancel does not bring the former terrain back.
void TerrainDialogProc(Dialog* d, int message, int control, int)
{
  if (message == DLG_INIT) {
    ShowChosenTerrain(d);
    return;
  }
  if (control >= TERRAIN_BUTTON_ID && control < TERRAIN_BUTTON_ID + TERRAIN_COUNT) {
    gMapEditTerrain = s16(control - TERRAIN_BUTTON_ID);   // at once; the dialog stays
    ShowChosenTerrain(d);
  } else if (control == DIALOG_OK_ID || control == DIALOG_CANCEL_ID) {
    EndDialog(d, 1);
  }
}

void FillPictureCombo(Dialog* d)
{
  for (int k = 0; k < gPictureListCount; ++k) {
    char row[16];
    std::snprintf(row, sizeof row, "map %d", gPictureList[k]);
    // The picture number travels as the row's value, so the dialog procedure need not parse the
    // row's text.
    AddDialogRow(d, PICTURE_COMBO_ID, row, gPictureList[k]);
  }
  SetDialogSelection(d, PICTURE_COMBO_ID, 0);
}

// gPictureSel changes only on OK. The result 1 is what tells ChoosePicture to go on and load.
void PictureDialogProc(Dialog* d, int message, int control, int)
{
  if (message == DLG_INIT) {
    FillPictureCombo(d);
    return;
  }
  if (control == DIALOG_OK_ID) {
    const int row = GetComboSelection(d, PICTURE_COMBO_ID);
    // With no row selected the first one is taken.
    gPictureSel = s16(GetDialogRowValue(d, PICTURE_COMBO_ID, row < 0 ? 0 : row));
    EndDialog(d, 1);
  } else if (control == DIALOG_CANCEL_ID) {
    EndDialog(d, 0);   // Cancel keeps the picture
  }
}

// ---- hexes under the mouse ----

bool IsOnEditedMap(int x, int y)
{
  // Checks the array limits as well as the map's own size, because the cells live in a fixed
  // array.
  return x >= 0 && y >= 0 && x < gMapWidth && y < gMapHeight && x < MAP_MAX_WIDTH && y < MAP_MAX_HEIGHT;
}

// On false the outputs may already hold a hex off the map, so callers must not use them.
bool HexUnderMouse(int* x, int* y)
{
  return ScreenToHex(gMouseX, gMouseY, x, y) && IsOnEditedMap(*x, *y);
}

const char* TerrainName(int terrain) { return TextOf(TEXT_MISC, terrain); }

void PrintModeTexts()
{
  if (gMapEditMode == TERRAIN_MODE) {
    PrintInArea(AREA_MODE, "MAP EDIT TERRAIN");
    PrintInArea(AREA_TERRAIN, "Current Terrain = %s", TerrainName(gMapEditTerrain));
  } else {
    PrintInArea(AREA_MODE, "MAP EDIT ROAD");
  }
}

// The hex's area spans the whole bar: the mode's texts are printed again beside it.
void ShowMapEditHex(int x, int y)
{
  PrintInArea(AREA_HEX, " %s (%d,%d)", TerrainName(TerrainAt(x, y)), x, y);
  PrintModeTexts();
}

// The rectangle of a hex's name on the map surface.
void NameRect(int x, int y, const char* name, int* left, int* top, int* width)
{
  int cx = 0, cy = 0;
  // The name is centred on the hex: 40 pixels wide on a centre of 100, it starts at 80. Printing
  // and wiping both take their rectangle from here, so a wipe covers just what was printed.
  HexToPixel(x, y, &cx, &cy);
  *width = MeasureTextWidth(name);
  *left = cx - *width / 2;
  *top = cy - NAME_LIFT - plat::TEXT_LINE_HEIGHT / 2;
}

// Prints into the map surface, where the name stays until the clean picture is put back. The
// caller asks for the redraw.
void PrintTerrainNameAt(int x, int y)
{
  const char* name = TerrainName(TerrainAt(x, y));
  int left = 0, top = 0, width = 0;
  NameRect(x, y, name, &left, &top, &width);
  PrintXY(left, top, &gMapContext, "%s", name);
}

// Turning names on prints over what is there without wiping it; a caller that needs a clean ground
// must restore it first, as ChooseTerrain does.
void DrawTerrainNames()
{
  if (gShowTerrainNames) {
    SetTextColorIndex(0);
    for (int y = 0; y < gMapHeight && y < MAP_MAX_HEIGHT; ++y)
      for (int x = 0; x < gMapWidth && x < MAP_MAX_WIDTH; ++x)
        PrintTerrainNameAt(x, y);
  } else {
    // Restoring the picture is what removes the names; the current terrain is then lit again.
    RestoreCleanEditorMap(false);
    ShadeCurrentTerrain();
  }
  RequestRedraw(0);
}

// Names on: the hex's old name is wiped with the clean picture and the new one printed.
void PaintTerrainName(int x, int y)
{
  // Dragging inside a hex calls this repeatedly; a hex that already has the terrain needs no new
  // name.
  if (TerrainAt(x, y) == gMapEditTerrain)
    return;
  ShadeHex(x, y, 1);
  // The old name must be measured before the cell changes, since its width decides how much is
  // wiped. A longer old name would otherwise leave its ends behind.
  const char* old = TerrainName(TerrainAt(x, y));
  int left = 0, top = 0, width = 0;
  NameRect(x, y, old, &left, &top, &width);
  CleanObjectOnMap(left, top, width, plat::TEXT_LINE_HEIGHT);
  MapCellPtr(x, y)->terrain = u16(gMapEditTerrain);
  // Reads the terrain back from the cell, so it has to follow the assignment.
  PrintTerrainNameAt(x, y);
  RequestRedraw(0);
}

// ---- roads ----

void SetRoadBits(int x1, int y1, int x2, int y2)
{
  // A road is stored twice, as one bit in each hex pointing at the other; direction 3 is bit value
  // 8. Both hexes must be neighbours, which MapEditPaint ensures by calling this only after
  // DrawRoadSegment succeeded.
  MapCellPtr(x1, y1)->roads |= u8(1u << DirectionTo(x1, y1, x2, y2));
  MapCellPtr(x2, y2)->roads |= u8(1u << DirectionTo(x2, y2, x1, y1));
}

void EraseRoad(int x1, int y1, int x2, int y2)
{
  // The same hex has distance 0 and is turned away here too, so holding Shift and the button still
  // erases nothing.
  if (HexDistance(x1, y1, x2, y2) != 1)
    return;
  MapCellPtr(x1, y1)->roads &= u8(~(1u << DirectionTo(x1, y1, x2, y2)));
  MapCellPtr(x2, y2)->roads &= u8(~(1u << DirectionTo(x2, y2, x1, y1)));
  // One line cannot be lifted off the surface alone, so the picture is restored and the remaining
  // roads are drawn again.
  RedrawRoads();
}

// Expects a hex that is on the map; MapEditMapHotspot has checked it with HexUnderMouse.
void MapEditPaint(int x, int y)
{
  if (gMapEditMode == TERRAIN_MODE) {
    if (gShowTerrainNames)
      PaintTerrainName(x, y);
    else
      ShadeHex(x, y, 1);
    // Must stay after PaintTerrainName, which compares the cell with the painting terrain. Written
    // earlier, it would make that routine return at once and leave the old name standing.
    MapCellPtr(x, y)->terrain = u16(gMapEditTerrain);
    RequestRedraw(0);
    ShowMapEditHex(x, y);
    return;
  }
  // The first hex after entering road mode only sets the start. Later ones join or erase from the
  // previous hex, and bits are stored only when a line could be drawn.
  if (gLastRoadX >= 0) {
    if (gShiftHeld)
      EraseRoad(gLastRoadX, gLastRoadY, x, y);
    else if (DrawRoadSegment(gLastRoadX, gLastRoadY, x, y))
      SetRoadBits(gLastRoadX, gLastRoadY, x, y);
  }
  // The start moves even when nothing was joined. Clicking A, its neighbour B and then a distant C
  // gives the road A-B, with C as the start of a new one.
  gLastRoadX = s16(x);
  gLastRoadY = s16(y);
  RequestRedraw(0);
}

void MapEditMapHotspot()
{
  HideHint();
  gHelpButton = -1;
  int x = 0, y = 0;
  if (!HexUnderMouse(&x, &y))
    return;
  // Hovering comes here as well, so moving with the button held paints hex after hex.
  if (gLeftButtonDown)
    MapEditPaint(x, y);
  else
    ShowMapEditHex(x, y);
}

// ---- buttons ----

void ChooseTerrain()
{
  FlipToGDI();
  RunDialog(&kTerrainTemplate, TerrainDialogProc, nullptr);
  // Names are wiped before the shading and printed again after it, so that they lie on top of the
  // newly lit hexes.
  if (gShowTerrainNames)
    RestoreCleanEditorMap(false);
  ShadeCurrentTerrain();
  if (gShowTerrainNames)
    DrawTerrainNames();
  RequestRedraw(0);
  // The press that opened the dialog set gLeftButtonDown; left set, the next move across the map
  // would paint.
  ClearMouseButtons();
}

// What the page shows after its picture was put back: roads, names or shading.
void RedrawPageState()
{
  // Road mode comes before names because RedrawRoads starts from the clean picture. The names
  // setting itself is kept for the return to terrain mode.
  if (gMapEditMode == ROAD_MODE)
    RedrawRoads();
  else if (gShowTerrainNames)
    DrawTerrainNames();
  else
    ShadeCurrentTerrain();
}

void SaveMapFile()
{
  FlipToGDI();
  char path[GAME_PATH_SIZE];
  if (ChooseSaveFile(path, sizeof path, FILE_KIND_MAP)) {
    // The file records the picture now in use. With a negative gCurrentMap the number already in
    // gMap is left and the map is still written.
    if (gCurrentMap < 0)
      DebugPrint("gCurrentMap is bad. \n");
    else
      gMap.picture = gCurrentMap;
    WriteMapFile(path);   // a file that cannot be made has shown its own box
  }
  RequestRedraw(0);
  ClearMouseButtons();
}

void LoadMapFromDialog()
{
  FlipToGDI();
  char path[GAME_PATH_SIZE];
  if (!ChooseOpenFile(path, sizeof path, FILE_KIND_MAP))
    return;
  // A failed load skips the redrawing of roads, names or shading.
  if (LoadMap(path, false))
    RedrawPageState();
  RequestRedraw(0);
  ClearMouseButtons();
}

// Every picture 0-31 is offered; whether its tiles are there is checked once one is chosen.
void BuildPictureList()
{
  // Starts from zero on each call, so opening the dialog again does not append to the list.
  gPictureListCount = 0;
  for (int n = 0; n < MAP_PICTURE_CHOICES; ++n)
    gPictureList[gPictureListCount++] = s16(n);
}

void ChoosePicture()
{
  BuildPictureList();
  if (gPictureListCount == 0)
    return;
  FlipToGDI();
  if (RunDialog(&kPictureTemplate, PictureDialogProc, nullptr) == 1) {
    char tile[GAME_PATH_SIZE];
    // Checked before anything is loaded, so a missing or damaged tile leaves the current picture
    // on the page. The call also supplies the file name for the message.
    if (!IsMapPictureReadable(gPictureSel, tile, sizeof tile)) {
      char text[GAME_PATH_SIZE + 60];
      std::snprintf(text, sizeof text, "Map picture %d cannot be shown: %s is missing or damaged.", gPictureSel, tile);
      ShowDialogMessage("Select Map Picture", text);
    } else {
      // The picture comes first because grid, shading and names are laid over it. gMap.picture is
      // not touched here; SaveMapFile sets it.
      LoadMapImage(gPictureSel);
      ClearShadeMasks();
      if (gShowHexGrid)
        DrawHexGrid(0);
      ShadeCurrentTerrain();
      if (gShowTerrainNames)
        DrawTerrainNames();
    }
  }
  RequestRedraw(0);
  ClearMouseButtons();
}

void ToggleTerrainNames()
{
  // The button's check and gShowTerrainNames flip together and are only right while they agree,
  // which is why EnterEditMap clears both.
  ToggleButtonChecked(MAPED_NAMES);
  gShowTerrainNames = gShowTerrainNames ? 0 : 1;
  DrawTerrainNames();
}

// Clears the whole array, including cells outside the current map size, at once and without a
// question. The redraw then finds no bits and leaves the clean picture.
void ClearRoads()
{
  for (auto& row : gMap.hexes)
    for (MapHex& hex : row)
      hex.roads = 0;
  RedrawRoads();
}

// Overwrites the terrain of the whole map without a question; road bits stay. Each hex is lit
// because it now has the painting terrain.
void FillMapTerrain()
{
  for (int y = 0; y < gMapHeight && y < MAP_MAX_HEIGHT; ++y)
    for (int x = 0; x < gMapWidth && x < MAP_MAX_WIDTH; ++x) {
      gMap.hexes[y][x].terrain = u16(gMapEditTerrain);
      ShadeHex(x, y, 1);
    }
  RequestRedraw(0);
}

void ToggleRoadMode()
{
  ToggleButtonChecked(MAPED_ROAD_MODE);
  gMapEditMode = gMapEditMode == ROAD_MODE ? TERRAIN_MODE : ROAD_MODE;
  // With names off, DrawTerrainNames restores the picture, which removes the road lines, and
  // lights the terrain again.
  if (gMapEditMode == TERRAIN_MODE) {
    DrawTerrainNames();
  } else {
    // Forgets the hex of an earlier road session; otherwise the first click could join to it or
    // erase from it.
    gLastRoadX = gLastRoadY = -1;
    RedrawRoads();
  }
}

// Replaces the callback set by OpenMapEditor, so that the main map is no longer shaded by the
// painting terrain.
void BackToMainEdit()
{
  // The main edit mode shows the map as it is, with its units.
  SetShadeRefreshCallback(ShadeRefreshAll);
  RestoreCleanEditorMap(true);
  SetGameMode(GM_EDIT_MAIN, 1);
}

void OnEditMapMouse(const plat::Message& message)
{
  // Stored before any scan, because HexUnderMouse reads these globals and not the message.
  gMouseX = static_cast<s16>(message.x);
  gMouseY = static_cast<s16>(message.y);
  switch (message.type) {
    case plat::MSG_MOUSE_MOVE:
      // When the mouse has left the hotspots while a button's hint is up, the hint and the hex
      // text are cleared.
      if (!ScanButtons(plat::MSG_MOUSE_MOVE, gMouseX, gMouseY) && gHelpButton != -1) {
        ClearTextArea(AREA_HEX);
        HideHint();
        gHelpButton = -1;
      }
      break;
    case plat::MSG_LBUTTON_DOWN:
      // Deliberate: a press acts as a release would, so buttons and painting act at once.
      gLeftButtonDown = 1;
      // gLeftButtonDown is already set here, so the map hotspot run by this scan paints instead of
      // only showing the hex.
      ScanButtons(plat::MSG_LBUTTON_UP, gMouseX, gMouseY);
      break;
    // The real release only ends painting. A scan here would run the button a second time.
    case plat::MSG_LBUTTON_UP: gLeftButtonDown = 0; break;
    case plat::MSG_RBUTTON_DOWN:
      gRightButtonDown = 1;
      ScanButtons(plat::MSG_RBUTTON_DOWN, gMouseX, gMouseY);
      break;
    case plat::MSG_RBUTTON_UP: gRightButtonDown = 0; break;
    default: break;
  }
}

}  // namespace

void OpenMapEditor()
{
  SetGameMode(GM_EDIT_MAP, 0);
  SetShadeRefreshCallback(ShadeCurrentTerrain);
  RequestRedraw(0);
}

// A fresh entry resets the mode, the names and the Shift state, but keeps the painting terrain
// from the last visit.
void EnterEditMap()
{
  // 1. The list and the keys' state.
  gShiftHeld = 0;
  SetHotspotList(gMapEditorHotspots);
  ClearMouseButtons();
  if (IsModalGameMode(gLastGameMode))
    return;   // back from a question: the map stays as it was drawn
  // 2. The grid on, 3. no units on the map (the grid redraws them), 4. the painting
  // terrain lit.
  if (gStrategicMap)
    ToggleStrategicMap();
  if (!gShowHexGrid)
    ToggleHexGrid();
  RestoreAllObjectBackgrounds();
  gMapEditMode = TERRAIN_MODE;
  gShowTerrainNames = 0;
  // The hotspot table is static and keeps its checks between visits, so they are cleared along
  // with the settings they show.
  gMapEditorHotspots[MAPED_NAMES].flags &= u16(~HS_CHECKED);
  gMapEditorHotspots[MAPED_ROAD_MODE].flags &= u16(~HS_CHECKED);
  ShadeCurrentTerrain();
}

void DrawEditMap()
{
  DrawEditorMapView();
  // Without a full redraw only the map view and the buttons are drawn; the panel and its texts are
  // left alone.
  if (!gRedrawScreen) {
    DrawAllHotspots();
    return;
  }
  DrawMainPanel();
  int x = 0, y = 0;
  // ShowMapEditHex prints the mode's texts too, so they appear on either branch.
  if (gMapEditMode == TERRAIN_MODE && HexUnderMouse(&x, &y))
    ShowMapEditHex(x, y);
  else
    PrintModeTexts();   // the bars were cleared: area 3 stays empty in road mode
  gRedrawScreen = 0;
}

// Key messages end here: apart from F11, F12 and the Shift state they have no effect and do not
// reach DefaultModeProc.
void EditMapProc(const plat::Message& message)
{
  gLastWindowMessage = static_cast<s32>(message.type);
  switch (message.type) {
    case plat::MSG_KEY_DOWN:
    case plat::MSG_KEY_UP:
      // Taken from the modifiers of whatever key went down or up, not from the Shift key's own
      // code.
      gShiftHeld = (message.mods & plat::MOD_SHIFT) ? 1 : 0;
      if (message.type == plat::MSG_KEY_DOWN && message.key == plat::KEY_F12)
        AskAndEndProgram();
      else if (message.type == plat::MSG_KEY_DOWN && message.key == plat::KEY_F11)
        CaptureScreenToBmp();
      break;
    case plat::MSG_COMMAND:
      if (message.key == CMD_ESCAPE)
        AskAndEndProgram();
      else if (message.key == CMD_QUIT)
        HandleCommand(CMD_QUIT);
      break;
    case plat::MSG_MOUSE_MOVE:
    case plat::MSG_LBUTTON_DOWN:
    case plat::MSG_LBUTTON_UP:
    case plat::MSG_RBUTTON_DOWN:
    case plat::MSG_RBUTTON_UP: OnEditMapMouse(message); break;
    case plat::MSG_ACTIVATE: gAppActive = static_cast<u8>(message.key & 0xFF); break;
    default: DefaultModeProc(message); break;
  }
}

// Passes 0 for the other hexes as well, so a change of painting terrain also puts out the hexes
// lit before.
void ShadeCurrentTerrain()
{
  RequestRedraw(0);
  for (int y = 0; y < gMapHeight && y < MAP_MAX_HEIGHT; ++y)
    for (int x = 0; x < gMapWidth && x < MAP_MAX_WIDTH; ++x)
      ShadeHex(x, y, TerrainAt(x, y) == gMapEditTerrain ? 1 : 0);
}

// Only draws; storing the road bits is the caller's part. False, for the same hex or hexes that
// are not neighbours, tells the caller to store nothing.
bool DrawRoadSegment(int x1, int y1, int x2, int y2)
{
  if (HexDistance(x1, y1, x2, y2) != 1)
    return false;
  int px1 = 0, py1 = 0, px2 = 0, py2 = 0;
  HexToPixel(x1, y1, &px1, &py1);
  HexToPixel(x2, y2, &px2, &py2);
  DrawLine(gMapContext.surface, px1, py1, px2, py2);
  return true;
}

void RedrawRoads()
{
  // Has to come first, or lines of erased roads would stay on the surface.
  RestoreCleanEditorMap(false);
  for (int y = 0; y < gMapHeight && y < MAP_MAX_HEIGHT; ++y)
    for (int x = 0; x < gMapWidth && x < MAP_MAX_WIDTH; ++x)
      for (int direction = 0; direction < DIR_COUNT; ++direction) {
        // East and west are skipped whatever their bits say. A road has a bit in both of its
        // hexes, so its line is drawn once from each end, over the same pixels.
        if (direction == DIR_EAST || direction == DIR_WEST || !(gMap.hexes[y][x].roads & (1u << direction)))
          continue;
        int nx = x, ny = y;
        // A road bit that points off the map has no neighbour to reach and gets no line.
        if (StepToNeighbour(direction, &nx, &ny))
          DrawRoadSegment(x, y, nx, ny);
      }
  RequestRedraw(0);
}

// Both getters return the address of a constant that lasts for the whole program, so the caller
// has nothing to free.
const DialogTemplate* GetTerrainDialogTemplate() { return &kTerrainTemplate; }
const DialogTemplate* GetPictureDialogTemplate() { return &kPictureTemplate; }
