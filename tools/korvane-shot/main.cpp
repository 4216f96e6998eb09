// korvane-shot -- one screenshot of the game, played on the headless backend.
//
//   korvane-shot <program folder> <picture.png> "<step>; <step>; ..."
//
// Starts the game from the program folder as a player would and plays the steps one at a
// time, each once the game has waited for input SETTLE_PEEKS empty peeks in a row, so that
// whatever the last step started is drawn. After the last step the screen goes to the
// picture (a PNG file), without the mouse pointer unless a step asks for it, and the quit
// key ends the game. scripts/screens lists the steps of every screen.
//
// Steps (coordinates are screen pixels, hexes are map columns and rows):
//   click X Y, rclick X Y, move X Y      the mouse
//   key [ctrl+|shift+|alt+]NAME          a key: a letter or digit, esc, return, tab, space,
//                                        left, right, up, down, home, end, pgup, pgdn,
//                                        del, f1-f12
//   text WORDS                           typed characters, words one space apart
//   wait MS                              the next step waits until MS more have passed
//   centre C R                           the map view centred on a hex
//   click-hex C R, rclick-hex C R        the mouse on a hex of the map view
//   pointer                              the picture keeps the pointer and its help box
//   remove FILE                          deletes a file of the program folder (a path
//                                        inside it), as a damaged installation would lack it
//   high-score SCORE NAME                the next free line of the high-score table, as a
//                                        won campaign would leave it (0-300)
//   purchase-phase                       the army roster in its purchase phase, as a later
//                                        scenario of a campaign begins
//   mode NAME                            the run fails unless the game is in that mode now
//                                        (main_map for GM_MAIN_MAP, ...), so that a path
//                                        that no longer leads to its screen is noticed
//   until NAME                           waits until the game is in that mode (a computer
//                                        player's turn, a movie), failing after a minute
//   if NAME STEP                         plays the step only in that mode (a message that
//                                        shows on some turns)
// Exit codes: 0 written, 1 the game did not start, 2 bad arguments, 3 the picture could not
// be written, 4 the quit key did not end the game, 5 a mode or until step found another
// mode.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "game/army.h"
#include "game/hex.h"
#include "game/high_scores.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/window.h"
#include "shell/app_state.h"
#include "shell/cursor.h"
#include "shell/display_surfaces.h"
#include "shell/draw_lock.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/map_objects.h"
#include "shell/map_surface.h"
#include "shell/screen.h"
#include "shell/startup.h"
#include "tools/korvane-shot/png.h"

namespace {

// Empty peeks in a row before the next step: the frame loop and the modal loops have drawn
// what the last input started, and a help box has had its time to show.
constexpr int SETTLE_PEEKS = 200;
// Empty peeks after the quit key before the run counts as stuck.
constexpr int QUIT_PEEKS = 5000;
// Virtual time an until step waits for its mode.
constexpr u32 UNTIL_MS = 60000;

struct Step {
  std::string verb;
  std::vector<std::string> args;
};

// The modes by the names of their constants, without GM_ and in lower case.
struct ModeName {
  const char* name;
  s32 mode;
};
constexpr ModeName MODE_NAMES[] = {
    {"map_backdrop", GM_MAP_BACKDROP}, {"start_menu", GM_START_MENU}, {"text_screen", GM_TEXT_SCREEN},
    {"email_game_start", GM_EMAIL_GAME_START}, {"main_map", GM_MAIN_MAP}, {"purchase", GM_PURCHASE},
    {"upgrade", GM_UPGRADE}, {"purchase_editor", GM_PURCHASE_EDITOR}, {"save_game", GM_SAVE_GAME},
    {"load_game", GM_LOAD_GAME}, {"save_scenario", GM_SAVE_SCENARIO},
    {"loadsave_options", GM_LOADSAVE_OPTIONS}, {"popup_menu", GM_POPUP_MENU}, {"briefing", GM_BRIEFING},
    {"end_of_scenario", GM_END_OF_SCENARIO}, {"map_revealed", GM_MAP_REVEALED}, {"dossier", GM_DOSSIER},
    {"high_scores", GM_HIGH_SCORES}, {"multiplayer_setup", GM_MULTIPLAYER_SETUP},
    {"inspect_unit", GM_INSPECT_UNIT}, {"user_scenario_select", GM_USER_SCENARIO_SELECT},
    {"scenario_select", GM_SCENARIO_SELECT}, {"campaign_select", GM_CAMPAIGN_SELECT},
    {"map_chooser", GM_MAP_CHOOSER}, {"forces", GM_FORCES}, {"deploy", GM_DEPLOY},
    {"timed_wait", GM_TIMED_WAIT}, {"yes_no", GM_YES_NO}, {"text_entry", GM_TEXT_ENTRY},
    {"movie_stream", GM_MOVIE_STREAM}, {"unit_info", GM_UNIT_INFO}, {"new_equipment", GM_NEW_EQUIPMENT},
    {"message_window", GM_MESSAGE_WINDOW}, {"air_mission_menu", GM_AIR_MISSION_MENU},
    {"air_mission_flight", GM_AIR_MISSION_FLIGHT}, {"air_mission_target", GM_AIR_MISSION_TARGET},
    {"air_supremacy", GM_AIR_SUPREMACY}, {"edit_scenario_list", GM_EDIT_SCENARIO_LIST},
    {"edit_player", GM_EDIT_PLAYER}, {"edit_game_config", GM_EDIT_GAME_CONFIG},
    {"edit_players", GM_EDIT_PLAYERS}, {"edit_forces", GM_EDIT_FORCES}, {"edit_leaders", GM_EDIT_LEADERS},
    {"edit_prestige_buckets", GM_EDIT_PRESTIGE_BUCKETS}, {"edit_unit_attributes", GM_EDIT_UNIT_ATTRIBUTES},
    {"edit_hex_setup", GM_EDIT_HEX_SETUP}, {"edit_deploy", GM_EDIT_DEPLOY}, {"edit_main", GM_EDIT_MAIN},
    {"edit_map", GM_EDIT_MAP}, {"edit_hex_deploy", GM_EDIT_HEX_DEPLOY}, {"edit_hex_data", GM_EDIT_HEX_DATA},
    {"return_to_start", GM_RETURN_TO_START}, {"movie", GM_MOVIE},
};
static_assert(sizeof MODE_NAMES / sizeof MODE_NAMES[0] == GM_COUNT - 1);

const ModeName* FindMode(const std::string& name)
{
  for (const ModeName& mode : MODE_NAMES)
    if (name == mode.name)
      return &mode;
  return nullptr;
}

const char* NameOfMode(s32 mode)
{
  for (const ModeName& named : MODE_NAMES)
    if (named.mode == mode)
      return named.name;
  return "none";
}

std::vector<Step> gSteps;
size_t gNextStep = 0;
u32 gWaitUntil = 0;
bool gKeepPointer = false;
bool gQuitSent = false;
u32 gUntilStart = 0;   // when the until step under way began, 0 none
std::string gPicturePath;
std::string gProgramFolder;   // ends in '/'

std::string Trim(const std::string& text)
{
  const size_t first = text.find_first_not_of(" \t\n");
  if (first == std::string::npos)
    return "";
  return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// "verb a b; verb c" -> steps; false on an empty step.
bool ParseSteps(const std::string& script, std::vector<Step>* steps)
{
  size_t start = 0;
  while (start <= script.size()) {
    size_t end = script.find(';', start);
    if (end == std::string::npos)
      end = script.size();
    const std::string text = Trim(script.substr(start, end - start));
    start = end + 1;
    if (text.empty()) {
      if (end == script.size())
        break;
      return false;
    }
    Step step;
    size_t at = 0;
    while (at < text.size()) {
      const size_t next = text.find(' ', at);
      const std::string word = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
      if (!word.empty())
        (step.verb.empty() ? step.verb : step.args.emplace_back()) = word;
      if (next == std::string::npos)
        break;
      at = next + 1;
    }
    steps->push_back(step);
  }
  return true;
}

bool ParseInt(const std::string& text, int* value)
{
  char* end = nullptr;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != 0 || parsed < -100000 || parsed > 100000)
    return false;
  *value = int(parsed);
  return true;
}

bool ParseKey(const std::string& text, u32* key, u8* mods)
{
  struct Named {
    const char* name;
    u32 key;
  };
  static const Named NAMED_KEYS[] = {
      {"esc", plat::KEY_ESCAPE},   {"return", plat::KEY_RETURN}, {"tab", plat::KEY_TAB},
      {"space", plat::KEY_SPACE},  {"left", plat::KEY_LEFT},     {"right", plat::KEY_RIGHT},
      {"up", plat::KEY_UP},        {"down", plat::KEY_DOWN},     {"home", plat::KEY_HOME},
      {"end", plat::KEY_END},      {"pgup", plat::KEY_PAGE_UP},  {"pgdn", plat::KEY_PAGE_DOWN},
      {"del", plat::KEY_DELETE},   {"backspace", plat::KEY_BACKSPACE},
  };
  std::string name = text;
  *mods = 0;
  for (;;) {
    if (name.rfind("ctrl+", 0) == 0) {
      *mods |= plat::MOD_CTRL;
      name.erase(0, 5);
    } else if (name.rfind("shift+", 0) == 0) {
      *mods |= plat::MOD_SHIFT;
      name.erase(0, 6);
    } else if (name.rfind("alt+", 0) == 0) {
      *mods |= plat::MOD_ALT;
      name.erase(0, 4);
    } else {
      break;
    }
  }
  for (const Named& named : NAMED_KEYS)
    if (name == named.name) {
      *key = named.key;
      return true;
    }
  int f = 0;
  if (name.size() >= 2 && name[0] == 'f' && ParseInt(name.substr(1), &f) && f >= 1 && f <= 12) {
    *key = plat::KEY_F1 + u32(f - 1);
    return true;
  }
  if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'))) {
    *key = u32(name[0] >= 'a' ? name[0] - 'a' + 'A' : name[0]);
    return true;
  }
  return false;
}

// The screen point of a hex in the map view as it scrolls now.
void HexToScreen(int column, int row, int* sx, int* sy)
{
  int px = 0, py = 0;
  HexToPixel(column, row, &px, &py);
  *sx = px - gScrollX + gViewLeft;
  *sy = py - gScrollY + gViewTop;
}

// Plays one step; false (said on stderr) when it cannot be played.
bool PlayStep(const Step& step)
{
  int a = 0, b = 0;
  const bool two = step.args.size() == 2 && ParseInt(step.args[0], &a) && ParseInt(step.args[1], &b);
  if (step.verb == "click" && two) {
    plat::headless::PushClick(a, b);
  } else if (step.verb == "rclick" && two) {
    plat::headless::PushMouseMove(a, b);
    plat::headless::PushMouseButton(plat::MSG_RBUTTON_DOWN, a, b);
    plat::headless::PushMouseButton(plat::MSG_RBUTTON_UP, a, b);
  } else if (step.verb == "move" && two) {
    plat::headless::PushMouseMove(a, b);
  } else if (step.verb == "centre" && two) {
    CentreViewOnHex(a, b);
    RequestRedraw(1);
  } else if ((step.verb == "click-hex" || step.verb == "rclick-hex") && two) {
    int sx = 0, sy = 0;
    HexToScreen(a, b, &sx, &sy);
    return PlayStep(Step{step.verb == "click-hex" ? "click" : "rclick", {std::to_string(sx), std::to_string(sy)}});
  } else if (step.verb == "key" && step.args.size() == 1) {
    u32 key = 0;
    u8 mods = 0;
    if (!ParseKey(step.args[0], &key, &mods))
      return false;
    plat::headless::PushKey(key, mods);
  } else if (step.verb == "text" && !step.args.empty()) {
    std::string typed = step.args[0];
    for (size_t i = 1; i < step.args.size(); ++i)
      typed += " " + step.args[i];
    plat::headless::PushText(typed.c_str());
  } else if (step.verb == "wait" && step.args.size() == 1 && ParseInt(step.args[0], &a) && a >= 0) {
    gWaitUntil = plat::TimeMs() + u32(a);
  } else if (step.verb == "pointer" && step.args.empty()) {
    gKeepPointer = true;
  } else if (step.verb == "purchase-phase" && step.args.empty()) {
    gRosterPurchasePhase = 1;
    SetGameMode(GM_FORCES, 1);
  } else if (step.verb == "remove" && step.args.size() == 1) {
    const std::string& file = step.args[0];
    if (file.empty() || file[0] == '/' || file.find("..") != std::string::npos)
      return false;
    if (std::remove((gProgramFolder + file).c_str()) != 0) {
      std::fprintf(stderr, "korvane-shot: cannot remove %s\n", file.c_str());
      return false;
    }
  } else if (step.verb == "high-score" && step.args.size() >= 2 && ParseInt(step.args[0], &a) && a >= 0
             && a <= HIGH_SCORE_MAX) {
    HighScoreEntry* free = nullptr;
    for (HighScoreEntry& entry : gHighScores)
      if (!entry.used && free == nullptr)
        free = &entry;
    if (free == nullptr)
      return false;
    std::string name = step.args[1];
    for (size_t i = 2; i < step.args.size(); ++i)
      name += " " + step.args[i];
    *free = HighScoreEntry{};
    free->used = 1;
    std::snprintf(free->dossier.commanderName, sizeof free->dossier.commanderName, "%s", name.c_str());
    std::fill(std::begin(free->dossier.results), std::end(free->dossier.results), DOSSIER_RESULT_FREE);
    free->score = s16(a);
  } else if (step.verb == "until" && step.args.size() == 1 && FindMode(step.args[0]) != nullptr) {
    // reached: OnEmptyPeek waited for it
  } else if (step.verb == "if" && step.args.size() >= 2 && FindMode(step.args[0]) != nullptr) {
    if (gGameMode != FindMode(step.args[0])->mode)
      return true;
    return PlayStep(Step{step.args[1], std::vector<std::string>(step.args.begin() + 2, step.args.end())});
  } else if (step.verb == "mode" && step.args.size() == 1 && FindMode(step.args[0]) != nullptr) {
    if (gGameMode != FindMode(step.args[0])->mode) {
      std::fprintf(stderr, "korvane-shot: the game is in mode %s, not %s\n", NameOfMode(gGameMode), step.args[0].c_str());
      std::_Exit(5);
    }
  } else {
    return false;
  }
  return true;
}

// 8 bits a channel: each 5- or 6-bit channel spread over the whole range, so that white
// stays white.
bool WritePicture(const std::vector<u16>& pixels)
{
  std::vector<u8> rgb;
  rgb.reserve(pixels.size() * 3);
  for (const u16 p : pixels) {
    const int r5 = gPixelFormat555 ? (p >> 10) & 0x1F : p >> 11;
    const int b5 = p & 0x1F;
    const int g = gPixelFormat555 ? (((p >> 5) & 0x1F) << 3) | (((p >> 5) & 0x1F) >> 2)
                                  : (((p >> 5) & 0x3F) << 2) | (((p >> 5) & 0x3F) >> 4);
    rgb.push_back(u8((r5 << 3) | (r5 >> 2)));
    rgb.push_back(u8(g));
    rgb.push_back(u8((b5 << 3) | (b5 >> 2)));
  }
  return WritePng(gPicturePath, SCREEN_WIDTH, SCREEN_HEIGHT, rgb);
}

// The screen as the player sees it; without the pointer, the back buffer once the pointer
// and its help box are put back out of it. A movie draws on the shown page alone, with no
// pointer.
std::vector<u16> ReadScreen()
{
  if (gKeepPointer || gGameMode == GM_MOVIE || gGameMode == GM_MOVIE_STREAM)
    return plat::headless::LastPresentedFrame();
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  EraseCursor();
  EraseHint();
  std::vector<u16> pixels(size_t(SCREEN_WIDTH) * SCREEN_HEIGHT);
  plat::LockedRect locked;
  if (gBackSurface == nullptr || gBackSurface->Lock(nullptr, locked) != plat::DISPLAY_OK)
    return {};
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    std::memcpy(&pixels[size_t(y) * SCREEN_WIDTH], locked.bits + size_t(y) * locked.pitch, SCREEN_WIDTH * 2);
  gBackSurface->Unlock();
  return pixels;
}

// The driver: the game waits for input here, in the frame loop or in any modal loop.
void OnEmptyPeek(int emptyPeeks)
{
  if (gQuitSent) {
    if (emptyPeeks >= QUIT_PEEKS) {
      std::fprintf(stderr, "korvane-shot: the quit key did not end the game\n");
      std::_Exit(4);
    }
    return;
  }
  if (emptyPeeks < SETTLE_PEEKS || plat::TimeMs() < gWaitUntil)
    return;
  if (gNextStep < gSteps.size()) {
    const Step& step = gSteps[gNextStep];
    if (step.verb == "until" && step.args.size() == 1 && FindMode(step.args[0]) != nullptr
        && gGameMode != FindMode(step.args[0])->mode) {
      if (gUntilStart == 0)
        gUntilStart = std::max<u32>(plat::TimeMs(), 1);
      if (plat::TimeMs() - gUntilStart < UNTIL_MS)
        return;
      std::fprintf(stderr, "korvane-shot: step %zu: the game stayed in mode %s, not %s\n", gNextStep + 1, NameOfMode(gGameMode), step.args[0].c_str());
      std::_Exit(5);
    }
    gUntilStart = 0;
    ++gNextStep;
    if (!PlayStep(step)) {
      std::fprintf(stderr, "korvane-shot: step %zu (%s) cannot be played\n", gNextStep, step.verb.c_str());
      std::_Exit(2);
    }
    return;
  }
  const std::vector<u16> pixels = ReadScreen();
  if (pixels.size() != size_t(SCREEN_WIDTH) * SCREEN_HEIGHT || !WritePicture(pixels)) {
    std::fprintf(stderr, "korvane-shot: cannot write %s\n", gPicturePath.c_str());
    std::_Exit(3);
  }
  gQuitSent = true;
  plat::headless::PushKey('Q', plat::MOD_CTRL);
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 4 || !ParseSteps(argv[3], &gSteps)) {
    std::fprintf(stderr, "usage: korvane-shot <program folder> <picture.png> \"<step>; <step>; ...\"\n");
    return 2;
  }
  std::string folder = argv[1];
  if (folder.empty() || folder.back() != '/')
    folder += '/';
  gPicturePath = argv[2];
  gProgramFolder = folder;
  plat::headless::Reset();
  plat::headless::SetIdleLimit(1 << 30);   // the driver decides when the run is stuck
  plat::headless::KeepPresentedFrames(true);
  plat::headless::SetEmptyPeekHook(OnEmptyPeek);
  // A session the setup screen hosts stays inside this process: nothing goes on the network.
  plat::headless::UseSessionHub(true);
  plat::SetProgramFolder(folder.c_str());
  // The frame loop of RunGame without the clock thread: nothing it does shows in a picture,
  // and one thread keeps every run alike.
  if (!DoInit())
    return 1;
  int exitCode = 0;
  while (FrameLoopPass(&exitCode)) {
  }
  return gQuitSent ? exitCode : 4;
}
