// movie.cpp -- the movie modes: InitQuickTime, PlayMovie and its play loop, the movie
// screen and its message procedures.
//
// Owns gQuickTimeReady, gMovie, gMoviePlaying and gStreamPlaying. The movie draws straight
// into the primary surface under gDrawLock; nothing else draws while it plays, since the
// frame loop waits for PlayMovie to return.
#include "shell/movie.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "game/game_files.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "shell/app_state.h"
#include "shell/cursor.h"
#include "shell/display_surfaces.h"
#include "shell/draw_lock.h"
#include "shell/frame_loop.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/modal_loop.h"
#include "shell/music.h"
#include "shell/screen.h"
#include "shell/shape.h"
#include "shell/shutdown.h"

s32 gQuickTimeReady = 0;
plat::Movie* gMovie = nullptr;
s32 gMoviePlaying = 0;
s32 gStreamPlaying = 0;

namespace {

constexpr u32 MAX_MOVIE_SLEEP_MS = 10;     // the sound is queued ahead by more than this
constexpr int MAX_MESSAGES_PER_PICTURE = 64;

Hotspot gMovieHotspots[] = {
    {.flags = HS_ACTIVE, .left = 0, .top = 0, .right = SCREEN_WIDTH - 1, .bottom = SCREEN_HEIGHT - 1},
    {.flags = HS_END},
};

// The movie's file in the movie folder; "" (logged) for a name that is no plain file name,
// since campaign files name the movies.
void MakeMoviePath(const char* name, char (&path)[GAME_PATH_SIZE])
{
  path[0] = 0;
  if (name == nullptr || !IsPlainFileName(name, MOVIE_NAME_SIZE)) {
    DebugPrint("ERROR : PlayMovie bad movie name %s \n", name != nullptr ? name : "");
    return;
  }
  char folderPath[GAME_PATH_SIZE];
  if (!MakeCinePath(name, folderPath))
    return;
  if (!ResolveGamePath(folderPath, path, sizeof path))
    std::snprintf(path, sizeof path, "%s", folderPath);   // missing: the log names the path looked for
}

void BlackenScreen()
{
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  FillSurface(gBackSurface, 0);
  FillSurface(gPrimarySurface, 0);
  ForgetShownCursor();   // the black took it away
  plat::PresentIfDirty();
}

// The pictures due, straight onto the screen.
void ShowMoviePictures()
{
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  plat::ServiceMovie(gMovie);
  plat::PresentIfDirty();
}

// Every waiting message goes to the movie's procedure; false when the quit message came.
bool DispatchMovieMessages(const s32& playing)
{
  for (int count = 0; count < MAX_MESSAGES_PER_PICTURE && playing; ++count) {
    const ModalStep step = RunModalStep();
    if (step == MODAL_QUIT)
      return false;
    if (step == MODAL_IDLE)
      break;
  }
  return true;
}

// Pictures and messages until the movie ends or its procedure clears playing.
void RunMovieLoop(s32& playing)
{
  while (playing && gMovie != nullptr) {
    ShowMoviePictures();
    if (plat::IsMovieDone(gMovie))
      break;
    if (!DispatchMovieMessages(playing))
      break;
    if (gMovie != nullptr)
      plat::SleepMs(std::min(plat::GetMovieWaitMs(gMovie), MAX_MOVIE_SLEEP_MS));
  }
  playing = 0;
}

void OnMovieKey(const plat::Message& message)
{
  if (message.key == plat::KEY_ESCAPE)
    gMoviePlaying = 0;
  else if (message.key == plat::KEY_F12)
    endgame(__LINE__, __FILE__);
}

}  // namespace

u8 InitQuickTime()
{
  if (!plat::InitMovies()) {
    DebugPrint("ERROR : QuickTime Could Not InitializeQTML  not available \n");
    return 0;
  }
  gQuickTimeReady = 1;
  return 1;
}

u8 PlayMovie(const char* name)
{
  // 1. The music pauses; the frame loop's music service picks it up again afterwards.
  StopMusic();
  // 2. The file in the movie folder.
  char path[GAME_PATH_SIZE];
  MakeMoviePath(name, path);
  // 3. The movie mode for as long as it plays, then the screen it came from.
  SetGameMode(GM_MOVIE, 0);
  DebugPrint("Play Movie %s \n", name != nullptr ? name : "");
  PlayQuickTimeMovie(path);
  RestoreLastGameMode();
  RequestRedraw(1);
  // 4. Both pages get the screen again.
  RequestRedraw(1);
  return 1;
}

void PlayQuickTimeMovie(const char* path)
{
  // 1. Without the player nothing shows.
  if (!gQuickTimeReady)
    return;
  // 2.-3. Open the movie and centre its box.
  s32 width = 0;
  s32 height = 0;
  gMovie = plat::OpenMovie(path, &width, &height);
  if (gMovie == nullptr) {
    // 5. Not opened.
    DebugPrint("could not open movie %s \n", path);
    DebugPrint("ERROR : PlayQuickTimeMovie %s \n", plat::GetMovieError());
    return;
  }
  // 4. Over a black screen until it ends or is stopped.
  FlipToGDI();
  BlackenScreen();
  if (plat::StartMovie(gMovie, gPrimarySurface, GetMovieBox(width, height))) {
    gMoviePlaying = 1;
    RunMovieLoop(gMoviePlaying);
  }
  if (plat::GetMovieError()[0] != 0)
    DebugPrint("ERROR : PlayQuickTimeMovie %s ended early: %s \n", path, plat::GetMovieError());
  // 6. Free the movie and its sound.
  StopMovie();
}

void PlayMovieStream(const char* path)
{
  if (!gQuickTimeReady) {
    DebugPrint("error with CoCreateInstance \n");
    return;
  }
  s32 width = 0;
  s32 height = 0;
  gMovie = plat::OpenMovie(path, &width, &height);
  if (gMovie == nullptr) {
    DebugPrint("ERROR : Could not open this movie : %s \n", path);
    return;
  }
  BlackenScreen();
  SetGameMode(GM_MOVIE_STREAM, 0);
  if (plat::StartMovie(gMovie, gPrimarySurface, GetMovieBox(width, height))) {
    gStreamPlaying = 1;
    RunMovieLoop(gStreamPlaying);
  } else {
    DebugPrint("ERROR : Could not open this movie : %s \n", path);
  }
  StopMovie();
  RestoreLastGameMode();
  RequestRedraw(1);
}

void StopMovie()
{
  gMoviePlaying = 0;
  gStreamPlaying = 0;
  if (gMovie == nullptr)
    return;
  plat::CloseMovie(gMovie);
  gMovie = nullptr;
}

plat::Rect GetMovieBox(s32 width, s32 height)
{
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width > SCREEN_WIDTH || height > SCREEN_HEIGHT) {
    if (width * SCREEN_HEIGHT >= height * SCREEN_WIDTH) {
      height = std::max(1, height * SCREEN_WIDTH / width);
      width = SCREEN_WIDTH;
    } else {
      width = std::max(1, width * SCREEN_HEIGHT / height);
      height = SCREEN_HEIGHT;
    }
  }
  const s32 left = SCREEN_WIDTH / 2 - width / 2;
  const s32 top = SCREEN_HEIGHT / 2 - height / 2;
  return plat::Rect{left, top, left + width, top + height};
}

void InitMovieScreen()
{
  SetHotspotList(gMovieHotspots);
}

void MovieProc(const plat::Message& message)
{
  switch (message.type) {
    case plat::MSG_ACTIVATE:
      gAppActive = static_cast<u8>(message.key & 0xFF);
      break;
    case plat::MSG_MOUSE_MOVE:
      gMouseX = static_cast<s16>(message.x);
      gMouseY = static_cast<s16>(message.y);
      break;
    case plat::MSG_LBUTTON_UP:
    case plat::MSG_RBUTTON_UP:
      gMoviePlaying = 0;   // a press alone does nothing: the release stops the movie
      break;
    case plat::MSG_KEY_DOWN:
      OnMovieKey(message);
      break;
    default:
      DefaultModeProc(message);
      break;
  }
}

// The second player stops at any key or at a left press.
void MovieStreamProc(const plat::Message& message)
{
  switch (message.type) {
    case plat::MSG_MOUSE_MOVE:
      gMouseX = static_cast<s16>(message.x);
      gMouseY = static_cast<s16>(message.y);
      break;
    case plat::MSG_KEY_DOWN:
    case plat::MSG_LBUTTON_DOWN:
      gStreamPlaying = 0;
      break;
    default:
      DefaultModeProc(message);
      break;
  }
}
