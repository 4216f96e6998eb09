// main_map_panels.cpp -- the game menu, the sound panel with its sliders and the
// full-screen map that stand in for the main map's toolbar, their hover procedures, the
// terrain view, the bars of the map screens and the leaving of a finished scenario.
//
// Owns gMapViewFlags, the three panel lists, gTerrainView and the slider levels. Every
// switch re-enters the main screen's set-up, which picks the list from gMapViewFlags.
#include "screens/main_map_panels.h"

#include <algorithm>

#include "game/campaign_progress.h"
#include "game/hex.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/screen_hooks.h"
#include "game/victory.h"
#include "net/lobby.h"
#include "net/session.h"
#include "screens/briefing.h"
#include "screens/campaign_advance.h"
#include "screens/chat_window.h"
#include "screens/end_screen.h"
#include "screens/main_map.h"
#include "shell/app_state.h"
#include "shell/dirty_rects.h"
#include "shell/draw_context.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/music.h"
#include "shell/sound.h"
#include "shell/screen.h"
#include "shell/settings.h"
#include "shell/text_draw.h"
#include "shell/text_entry.h"

// Swaps the clickable record list shown over the map and carries out the clicks and hovers of the
// menu, sound and full-map lists. ToggleMapViewPanel changes the view flags, and
// InstallMapViewList then makes the matching list current and refreshes its buttons. Click and
// hover procedures learn which record they serve from gActiveButton, so it must be set before they
// run. Slider input goes from mouse row to knob top to level to volume, and InitSoundSliders runs
// the other way from the stored volumes. The hover code compares gActiveButton with gHelpButton to
// skip repeated work, which is why a list change has to be followed by RescanHover.
void SoundPanelButtonClicked();
void ClickVolumeTrack();
void DragVolumeKnob();

namespace {

constexpr int BUTTON_LEFT = 762, BUTTON_RIGHT = 787, BUTTON_SIZE = 26;
constexpr int PANEL_X = 751, PANEL_Y = 22;
constexpr int TRACK_X = 770, MUSIC_TRACK_Y = 82, EFFECTS_TRACK_Y = 332;
constexpr int KNOB_HEIGHT = 16, LEVELS = 16, LEVEL_PIXELS = 11;

// Game menu records.
enum GameMenuButton {
  MENU_BRIEFING = 0,
  MENU_TEXT_SCREEN,
  MENU_SOUND,
  MENU_TERRAIN,
  MENU_HEX_GRID,
  MENU_TIPS,
  MENU_CLOSE,
  MENU_MAP,
  MENU_COUNT,
};

// Sound panel records.
enum SoundPanelButton {
  SOUND_MUSIC = 0,
  SOUND_MUSIC_KNOB,
  SOUND_MUSIC_TRACK,
  SOUND_EFFECTS,
  SOUND_EFFECTS_KNOB,
  SOUND_EFFECTS_TRACK,
  SOUND_BACK,
  SOUND_MAP,
  SOUND_COUNT,
};

// Full-screen map records.
enum FullMapButton { FULL_STRATEGIC = 0, FULL_CLOSE, FULL_MAP, FULL_COUNT };

void PanelButtonHover();
void SoundButtonHover();
void FullMapButtonHover();
void MenuMapHover();
void SoundMapHover();
void FullMapHover();

constexpr u16 BUTTON_FLAGS = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW;

// Right and bottom are inclusive, so a button with top 95 gets bottom 95 + 26 - 1 = 120.
constexpr Hotspot PanelButton(int top, s16 shape, s16 text, HotspotProc click, HotspotProc hover)
{
  return Hotspot{.flags = BUTTON_FLAGS, .left = BUTTON_LEFT, .top = s16(top), .right = BUTTON_RIGHT,
                 .bottom = s16(top + BUTTON_SIZE - 1), .shapeId = shape, .textId = text, .value = 0,
                 .preDraw = DrawMainPanelButtonBack, .postDraw = nullptr, .click = click,
                 .rightClick = nullptr, .hover = hover};
}

// Records are found by their GameMenuButton index, so the order here must follow the enum. The
// extra HS_END record ends the list.
Hotspot gGameMenuHotspots[MENU_COUNT + 1] = {
    PanelButton(95, 129, 423, GameMenuButtonClicked, PanelButtonHover),
    PanelButton(149, 102, 422, GameMenuButtonClicked, PanelButtonHover),
    PanelButton(203, 85, 56, GameMenuButtonClicked, PanelButtonHover),
    PanelButton(257, 84, 61, GameMenuButtonClicked, PanelButtonHover),
    PanelButton(311, 82, 55, GameMenuButtonClicked, PanelButtonHover),
    PanelButton(365, 139, 574, GameMenuButtonClicked, PanelButtonHover),
    PanelButton(527, 98, 440, GameMenuButtonClicked, PanelButtonHover),
    {.flags = HS_ACTIVE, .left = 0, .top = 22, .right = 799, .bottom = 571, .click = MapLeftClick,
     .rightClick = MapRightClick, .hover = MenuMapHover},
    {.flags = HS_END},
};
// Catches a missing or surplus record, but not two records in the wrong order.
static_assert(sizeof(gGameMenuHotspots) / sizeof(Hotspot) == MENU_COUNT + 1);

// The knob tops given here, 72 and 322, lie above the sliders' travel. PlaceKnob overwrites them,
// first from InitSoundSliders.
Hotspot gSoundPanelHotspots[SOUND_COUNT + 1] = {
    PanelButton(41, 106, 441, SoundPanelButtonClicked, SoundButtonHover),
    {.flags = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW, .left = 760, .top = 72, .right = 768, .bottom = 80,
     .shapeId = 111, .preDraw = DrawMainPanelButtonBack, .hover = DragVolumeKnob},
    {.flags = HS_ACTIVE, .left = 760, .top = 85, .right = 799, .bottom = 252, .click = ClickVolumeTrack,
     .rightClick = ClickVolumeTrack, .hover = DragVolumeKnob},
    PanelButton(293, 107, 442, SoundPanelButtonClicked, SoundButtonHover),
    {.flags = HS_ACTIVE | HS_SHOWN | HS_PRE_DRAW, .left = 760, .top = 322, .right = 768, .bottom = 330,
     .shapeId = 111, .preDraw = DrawMainPanelButtonBack, .hover = DragVolumeKnob},
    {.flags = HS_ACTIVE, .left = 760, .top = 337, .right = 799, .bottom = 502, .click = ClickVolumeTrack,
     .rightClick = ClickVolumeTrack, .hover = DragVolumeKnob},
    PanelButton(527, 98, 440, SoundPanelButtonClicked, SoundButtonHover),
    {.flags = HS_ACTIVE, .left = 0, .top = 22, .right = 799, .bottom = 571, .hover = SoundMapHover},
    {.flags = HS_END},
};
static_assert(sizeof(gSoundPanelHotspots) / sizeof(Hotspot) == SOUND_COUNT + 1);

void FullMapStrategic();

Hotspot gFullMapHotspots[FULL_COUNT + 1] = {
    {.flags = HS_ACTIVE | HS_SHOWN, .left = 762, .top = 420, .right = 787, .bottom = 444, .shapeId = 75,
     .textId = 48, .click = FullMapStrategic, .hover = FullMapButtonHover},
    {.flags = HS_ACTIVE | HS_SHOWN, .left = 762, .top = 450, .right = 787, .bottom = 474, .shapeId = 91,
     .textId = 60, .click = ToggleFullScreenMap, .hover = FullMapButtonHover},
    {.flags = HS_ACTIVE, .left = 0, .top = 0, .right = 799, .bottom = 599, .click = MapLeftClick,
     .rightClick = MapRightClick, .hover = FullMapHover},
    {.flags = HS_END},
};
static_assert(sizeof(gFullMapHotspots) / sizeof(Hotspot) == FULL_COUNT + 1);

// The slider of a knob or track record: 0 music, 1 effects.
struct Slider {
  int knob;
  int minTop, maxTop;    // knob top at level 15 and at level 0
  // Neighbouring bands share one row: for music, level 14 covers 85 to 96 and level 15 ends at 85.
  int bandBase;          // band of level n: bandBase - 11n .. bandBase + 11 - 11n
  int trackBottom;
};
constexpr Slider SLIDERS[2] = {
    {SOUND_MUSIC_KNOB, 77, 244, 239, 252},
    {SOUND_EFFECTS_KNOB, 329, 494, 489, 502},
};

// Records 0 to 2 belong to music and 3 upwards to effects. Meant for knob and track records,
// because the back button and the map record would also yield the effects slider.
const Slider& SliderOf(int record)
{
  return record >= SOUND_EFFECTS ? SLIDERS[1] : SLIDERS[0];
}

// Searches from the loudest level down, so a row shared by two bands goes to the louder one. For
// music, top 142 misses level 10 (129 to 140) and falls in level 9 (140 to 151).
int LevelOfKnob(const Slider& slider, int top)
{
  for (int n = LEVELS - 1; n >= 0; --n) {
    // The end bands are cut to the knob's travel: level 15 of music would start at 74 but starts
    // at 77, and level 0 would end at 250 but ends at 244.
    const int low = std::max(slider.bandBase - LEVEL_PIXELS * n, slider.minTop);
    const int high = std::min(slider.bandBase + LEVEL_PIXELS - LEVEL_PIXELS * n, slider.maxTop);
    if (top >= low && top <= high)
      return n;
  }
  // Reached only when top lies outside minTop to maxTop. The callers here keep it inside.
  return 10;
}

// Moves the record only. The caller has to erase the knob at its old place and draw it at the new
// one.
void PlaceKnob(const Slider& slider, int top)
{
  Hotspot& knob = gSoundPanelHotspots[slider.knob];
  knob.top = s16(top);
  knob.bottom = s16(top + KNOB_HEIGHT);
}

// Tells the sliders apart by address, so the argument must refer to an element of SLIDERS; a copy
// would be taken for effects. A level is worth 6 volume units, so the slider yields 0 to 90.
void ApplyLevel(const Slider& slider, int level)
{
  if (&slider == &SLIDERS[0]) {
    gMusicLevel = s16(level);
    SetMusicVolume(6 * level);
  } else {
    gEffectsLevel = s16(level);
    SetEffectVolume(6 * level);
  }
}

// The order decides when several flags are set: the game menu wins over the full map, and the full
// map over the sound panel.
Hotspot* CurrentPanelList()
{
  if (gMapViewFlags & MAPVIEW_GAME_MENU)
    return gGameMenuHotspots;
  if (gMapViewFlags & MAPVIEW_FULL_MAP)
    return gFullMapHotspots;
  if (gMapViewFlags & MAPVIEW_SOUND_PANEL)
    return gSoundPanelHotspots;
  return gMainMapHotspots;
}

// Whether record i of the current list is a button that takes a highlight.
bool IsHighlightButton(int i)
{
  // The range and null tests come before the flags are read, so the -1 that RescanHover puts in
  // gHelpButton is simply not a button.
  if (i < 0 || i >= gHotspotCount || gHotspotList == nullptr || !(gHotspotList[i].flags & HS_ACTIVE))
    return false;
  if (gHotspotList == gMainMapHotspots)
    return i <= MAIN_OPTIONS;
  if (gHotspotList == gGameMenuHotspots)
    return i <= MENU_CLOSE;
  if (gHotspotList == gSoundPanelHotspots)
    return i == SOUND_MUSIC || i == SOUND_EFFECTS || i == SOUND_BACK;
  if (gHotspotList == gFullMapHotspots)
    return i <= FULL_CLOSE;
  return false;
}

void UnhighlightHelpButton()
{
  if (IsHighlightButton(gHelpButton))
    DrawHotspot(gHelpButton);
}

// Redraws the button left behind without its highlight before the status line takes over.
void MapRecordHover()
{
  if (gActiveButton == gHelpButton)
    return;
  UnhighlightHelpButton();
  UpdateStatusLine();
}

void ButtonHover(bool clearsBar)
{
  if (gActiveButton == gHelpButton)
    return;
  UnhighlightHelpButton();
  if (IsHighlightButton(gActiveButton))
    DrawHotspotHighlight();
  ShowHotspotHelp();
  if (clearsBar) {
    // The bar's text is about to be wiped, so the remembered hex is dropped too. Otherwise
    // returning to the same hex could leave the bar empty.
    gHoverHexX = -1;
    ClearTopBar();
  }
}

void PanelButtonHover() { ButtonHover(true); }
void SoundButtonHover() { ButtonHover(true); }
// The full map's own record starts at row 0, so clearing the top bar would paint over the map.
void FullMapButtonHover() { ButtonHover(false); }
void MenuMapHover() { MapRecordHover(); }
void SoundMapHover() { MapRecordHover(); }
void FullMapHover() { MapRecordHover(); }

void FullMapStrategic()
{
  ToggleStrategicMap();
}

// Changes the record's flag only; the new state shows at the next draw.
void SetChecked(Hotspot* list, int i, bool on)
{
  if (on)
    list[i].flags |= HS_CHECKED;
  else
    list[i].flags &= u16(~HS_CHECKED);
}

}  // namespace

u16 gMapViewFlags = 0;
u8 gTerrainView = 0;
s16 gMusicLevel = 15, gEffectsLevel = 15;

// Opening the sound panel closes the game menu, and closing it brings the menu back rather than
// the toolbar. An unknown kind changes nothing.
void ToggleMapViewPanel(int kind)
{
  if (kind == PANEL_GAME_MENU) {
    gMapViewFlags ^= MAPVIEW_GAME_MENU;
  } else if (kind == PANEL_SOUND) {
    if (gMapViewFlags & MAPVIEW_SOUND_PANEL)
      gMapViewFlags = u16((gMapViewFlags | MAPVIEW_GAME_MENU) & ~MAPVIEW_SOUND_PANEL);
    else
      gMapViewFlags = u16((gMapViewFlags & ~MAPVIEW_GAME_MENU) | MAPVIEW_SOUND_PANEL);
  } else if (kind == PANEL_FULL_MAP) {
    gMapViewFlags ^= MAPVIEW_FULL_MAP;
  } else {
    return;
  }
  gRedrawScreen = 1;
  EnterMainScreen();
  // The full map is left out because ToggleFullScreenMap makes these two calls itself.
  if (kind == PANEL_GAME_MENU || kind == PANEL_SOUND) {
    RequestRedraw(1);
    RescanHover();
  }
}

// The computer's turn closes the game menu through this.
[[maybe_unused]] static const bool gMapPanelsHookSet = [] {
  gCloseMapPanelsHook = CloseMapViewPanels;
  return true;
}();

void CloseMapViewPanels()
{
  if (gMapViewFlags & (MAPVIEW_GAME_MENU | MAPVIEW_SOUND_PANEL))
    ToggleMapViewPanel(PANEL_GAME_MENU);
}

void ToggleFullScreenMap()
{
  MarkWholeScreenDirty();
  ToggleMapViewPanel(PANEL_FULL_MAP);
  RescanHover();
  RequestRedraw(1);
}

// Replays a mouse move at the current position, so the record now under a resting pointer gets its
// hover. Both remembered values are changed first, or the hover procedures could take the new
// record for the old one and return early.
void RescanHover()
{
  gHoverHexX = s16(gHoverHexX - 1);
  gHelpButton = -1;
  if (!ScanButtons(plat::MSG_MOUSE_MOVE, gMouseX, gMouseY))
    HideHint();
}

void InstallMapViewList()
{
  Hotspot* list = CurrentPanelList();
  // Must come before the update calls, since the menu and sound updates return at once unless
  // their list is current.
  SetHotspotList(list);
  if (list == gGameMenuHotspots)
    UpdateGameMenuButtons();
  else if (list == gSoundPanelHotspots)
    UpdateSoundPanelButtons();
  else if (list == gMainMapHotspots)
    SetMainButtonsState();
}

// Entries that change the game mode return at once. Those that alter the map view or the panel
// fall through to rebuild the status line.
void GameMenuButtonClicked()
{
  const int button = gActiveButton;
  switch (button) {
    case MENU_BRIEFING:
      gBriefingDeployAllowed = 0;
      SetGameMode(GM_BRIEFING, 1);
      return;
    case MENU_TEXT_SCREEN: SetGameMode(GM_TEXT_SCREEN, 1); return;
    case MENU_SOUND: ToggleMapViewPanel(PANEL_SOUND); break;
    case MENU_TERRAIN:
      ToggleTerrainView();
      UpdateGameMenuButtons();
      break;
    case MENU_HEX_GRID:
      ToggleHexGridAndShade();
      UpdateGameMenuButtons();
      break;
    case MENU_TIPS:
      gShowBriefingTip = !gShowBriefingTip;
      UpdateGameMenuButtons();
      return;
    case MENU_CLOSE: ToggleMapViewPanel(PANEL_GAME_MENU); break;
    default: return;
  }
  gHoverHexX = -1;
  gStatusUnitShown = 1;
  UpdateStatusLine();
}

void UpdateGameMenuButtons()
{
  if (gHotspotList == gMainMapHotspots || gHotspotList != gGameMenuHotspots)
    return;
  for (int i = MENU_BRIEFING; i <= MENU_CLOSE; ++i)
    SetButtonActive(i, i != MENU_HEX_GRID || !gStrategicMap);
  SetChecked(gGameMenuHotspots, MENU_TERRAIN, gTerrainView != 0);
  SetChecked(gGameMenuHotspots, MENU_HEX_GRID, gShowHexGrid != 0);
  SetChecked(gGameMenuHotspots, MENU_TIPS, gShowBriefingTip != 0);
  DrawAllHotspots();
}

void UpdateSoundPanelButtons()
{
  if (gHotspotList != gSoundPanelHotspots)
    return;
  SetChecked(gSoundPanelHotspots, SOUND_MUSIC, gSettings.musicOn != 0);
  SetChecked(gSoundPanelHotspots, SOUND_EFFECTS, gSettings.effectsOn != 0);
  for (int i = 0; i < SOUND_COUNT; ++i)
    SetButtonActive(i, 1);
  DrawAllHotspots();
}

// Switching on puts the saved backgrounds back, refreshes the shading and then saves them again,
// so the saved copies match the new shading. Switching off only needs the map objects drawn again.
void ToggleTerrainView()
{
  gTerrainView = !gTerrainView;
  if (gTerrainView) {
    RebuildOccupancy();
    RestoreAllObjectBackgrounds();
    if (gShadeRefresh != nullptr)
      gShadeRefresh();
    SaveAllObjectBackgrounds();
    gRedrawScreen = 1;
  } else {
    DrawMapObjects(0, 1);
  }
  gRedrawAll = 1;
}

void ToggleMusic()
{
  const bool wasOn = gSettings.musicOn != 0;
  // Written before the music call, so that call already runs under the new setting.
  gSettings.musicOn = wasOn ? 0 : 1;
  if (wasOn)
    StopMusic();
  else
    RestartMusicTrack();
  if (gGameMode == GM_MAIN_MAP)
    UpdateSoundPanelButtons();
}

void ToggleSoundEffects()
{
  gSettings.effectsOn = gSettings.effectsOn ? 0 : 1;
  if (gGameMode == GM_MAIN_MAP)
    UpdateSoundPanelButtons();
}

void SoundPanelButtonClicked()
{
  switch (gActiveButton) {
    case SOUND_MUSIC: ToggleMusic(); break;
    case SOUND_EFFECTS: ToggleSoundEffects(); break;
    case SOUND_BACK:
      ToggleMapViewPanel(PANEL_SOUND);
      gHoverHexX = -1;
      gStatusUnitShown = 1;
      UpdateStatusLine();
      break;
    default: break;
  }
}

// Places the knobs without calling ApplyLevel, so the stored volumes are not rounded to a multiple
// of 6. A music volume of 50 gives level 8 and knob top 242 - 88 = 154, which LevelOfKnob reads
// back as 8.
void InitSoundSliders()
{
  // Stored volumes of 96-100 would give level 16: the knob has 16 places.
  const int music = std::clamp(gSettings.musicVolume / 6, 0, LEVELS - 1);
  const int effects = std::clamp(gSettings.effectsVolume / 6, 0, LEVELS - 1);
  gMusicLevel = s16(music);
  gEffectsLevel = s16(effects);
  PlaceKnob(SLIDERS[0], std::clamp(242 - LEVEL_PIXELS * music, SLIDERS[0].minTop, SLIDERS[0].maxTop));
  PlaceKnob(SLIDERS[1], std::clamp(494 - LEVEL_PIXELS * effects, SLIDERS[1].minTop, SLIDERS[1].maxTop));
}

// Centres the 16-pixel knob on the click. A music click at row 150 gives top 142, level 9 and
// volume 54.
void ClickVolumeTrack()
{
  const Slider& slider = SliderOf(gActiveButton);
  int top = gMouseY - 8;
  // A knob that would pass the track's end snaps to the lowest position, so music clicks from row
  // 245 down give level 0.
  if (top + KNOB_HEIGHT > slider.trackBottom)
    top = slider.maxTop;
  top = std::max(top, slider.minTop);
  PlaceKnob(slider, top);
  ApplyLevel(slider, LevelOfKnob(slider, top));
  RequestRedraw(0);
}

// Runs as the hover procedure of both knob and track, so a drag goes on when the pointer slips off
// the knob. Without the left button held it does nothing.
void DragVolumeKnob()
{
  if (!gLeftButtonDown || gHotspotList != gSoundPanelHotspots)
    return;
  const Slider& slider = SliderOf(gActiveButton);
  gActiveButton = s16(slider.knob);
  // Needs the knob's old rectangle, so it must run before PlaceKnob; afterwards the old knob image
  // would stay on the panel.
  DrawMainPanelButtonBack(slider.knob);
  const int top = std::clamp(gMouseY - 8, slider.minTop, slider.maxTop);
  PlaceKnob(slider, top);
  ApplyLevel(slider, LevelOfKnob(slider, top));
  DrawHotspot(slider.knob);
}

void DrawSoundPanelFrame()
{
  DrawShape(&gScreenContext, &gAudioShapes, 1, PANEL_X, PANEL_Y);
  DrawShape(&gScreenContext, &gAudioShapes, 0, TRACK_X, MUSIC_TRACK_Y);
  DrawShape(&gScreenContext, &gAudioShapes, 0, TRACK_X, EFFECTS_TRACK_Y);
}

void DrawMainPanelButtonBack(int index)
{
  if (gHotspotList == nullptr || index < 0 || index >= gHotspotCount)
    return;
  if ((gMapViewFlags & MAPVIEW_SOUND_PANEL) && gHotspotList == gSoundPanelHotspots
      && (index == SOUND_MUSIC_KNOB || index == SOUND_EFFECTS_KNOB)) {
    const Hotspot& knob = gHotspotList[index];
    // Limits drawing to the knob plus a one-pixel margin. The panel shape is shifted by the clip's
    // origin so that its pixels land where DrawSoundPanelFrame put them: a knob at left 760 gives
    // x0 759 and an x offset of -8.
    DrawContext clip{knob.left - 1, knob.top - 1, knob.right + 1, knob.bottom + 1, gScreenContext.surface};
    DrawShape(&clip, &gAudioShapes, 1, PANEL_X - clip.x0, PANEL_Y - clip.y0);
  }
  if (gHotspotList == gMainMapHotspots && index == MAIN_CHAT_ENTRY)
    ClearTextArea(9);
}

// Scales a click in the overview to a map pixel, then to a hex. A click outside the rectangle, or
// an empty rectangle, returns false and leaves column and row untouched.
bool MiniMapClickToHex(int x, int y, int* column, int* row)
{
  const OverviewRect& r = gOverviewRect;
  if (x < r.left || x > r.right || y < r.top || y > r.bottom || r.right < r.left || r.bottom < r.top)
    return false;
  // Multiplies before dividing to keep precision. The edges are inclusive, hence the + 1: with
  // left 600, right 799 and a map 2000 pixels wide, x 700 gives 100 * 2000 / 200 = 1000, and x 799
  // gives 1990, still inside the map.
  const int px = (x - r.left) * gMapPixelWidth / (r.right - r.left + 1);
  const int py = (y - r.top) * gMapPixelHeight / (r.bottom - r.top + 1);
  return MapPixelToHex(px, py, column, row);
}

// Uses the same scaling as MiniMapClickToHex but scrolls the view; on false the view has not
// moved.
bool MiniMapClickToView(int x, int y)
{
  const OverviewRect& r = gOverviewRect;
  if (x < r.left || x > r.right || y < r.top || y > r.bottom || r.right < r.left || r.bottom < r.top)
    return false;
  CentreViewOnPixel((x - r.left) * gMapPixelWidth / (r.right - r.left + 1),
                    (y - r.top) * gMapPixelHeight / (r.bottom - r.top + 1));
  return true;
}

void MapHover()
{
  MapRecordHover();
}

void MainButtonHover()
{
  ButtonHover(true);
}

// The bars lie above and below rows 22 to 571, which the map record of the menu and sound lists
// covers.
void ClearTopAndBottomBars()
{
  const u16 pixel = GetTextColor16(7);
  FillRect16(0, 0, 800, 21, pixel);
  FillRect16(0, 572, 800, 600, pixel);
}

void ClearTopBar()
{
  FillRect16(0, 0, 800, 21, GetTextColor16(7));
}

// A campaign takes precedence over the network test, and falls back to the start menu when
// AdvanceCampaign returns false. A network game whose session is still running returns to the
// multiplayer setup instead.
void LeaveScenario()
{
  if (gCampaignActive) {
    if (!AdvanceCampaign(gCampaignBlock, GetCampaignScenarioResult()))
      SetGameMode(GM_START_MENU, 1);
  } else if (!gNetworkGame || gSessionEnded)
    SetGameMode(GM_START_MENU, 1);
  else {
    // Set before the mode change so that the setup screen can already see it on entry.
    gReturnToMplaySetup = 1;
    SetGameMode(GM_MULTIPLAYER_SETUP, 1);
  }
}

void EndAllTextEntry()
{
  CancelTextEntry();
}
