// music.cpp -- the music stream, the track state machine and the campaign voices.
//
// Owns gMusicTrack, gVoicePlaying and the stream. A track that cannot be opened is simply
// not playing, so NextMusicTrack tries the other one on its next pass.
#include "shell/music.h"

#include "game/game_files.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "shell/settings.h"
#include "shell/sound.h"

const char gMusicTrackNames[MUSIC_TRACKS][MUSIC_TRACK_NAME_SIZE] = {"cgp.wav", "wgp.wav", "credit.wav"};
u8 gMusicTrack = MUSIC_TRACK_NONE;
u8 gVoicePlaying = 0;

static bool gMusicStreamOpen = false;

// The whole file is a RIFF/WAVE PCM image; the output must never be handed anything else.
static bool IsWaveFile(const char* path)
{
  plat::MappedFile file;
  if (!plat::MapFile(path, file))
    return false;
  const bool valid = file.size <= 0xFFFFFFFFu
                     && plat::IsValidWavImage(file.data, static_cast<u32>(file.size));
  plat::UnmapFile(file);
  return valid;
}

u8 PlayMusicStream(const char* name)
{
  if (!gDigitalDriver)
    return 0;
  // Voice names come from campaign files: they must stay inside the wave folder.
  if (name == nullptr || !IsPlainFileName(name, MUSIC_TRACK_NAME_SIZE)) {
    DebugPrint("ERROR : PlayMusicStream bad name \n");
    return 0;
  }
  CloseMusicStream();
  char path[GAME_PATH_SIZE];
  char real[GAME_PATH_SIZE];
  if (!MakeWavPath(name, path) || !ResolveGamePath(path, real, sizeof real))
    return 0;
  if (!IsWaveFile(real)) {
    DebugPrint("ERROR : PlayMusicStream %s is not a wave file \n", name);
    return 0;
  }
  if (!plat::OpenMusic(real)) {
    DebugPrint("ERROR : PlayMusicStream %s cannot be played \n", name);
    return 0;
  }
  gMusicStreamOpen = true;
  plat::SetMusicVolume(gMusicVolume);
  plat::PlayMusic(1);
  return 1;
}

bool IsMusicStreamPlaying()
{
  return gMusicStreamOpen && plat::GetMusicStatus() == plat::AUDIO_PLAYING;
}

void StopMusic()
{
  if (IsMusicStreamPlaying())
    plat::StopMusic();
}

void CloseMusicStream()
{
  if (!gMusicStreamOpen)
    return;
  plat::CloseMusic();
  gMusicStreamOpen = false;
}

void PlayMusicTrack(int track)
{
  if (track < 0 || track >= MUSIC_TRACKS)
    return;
  gVoicePlaying = 0;
  StopMusic();
  if (gSettings.musicOn)
    PlayMusicStream(gMusicTrackNames[track]);
  // Current even with music off, so that switching music on starts it.
  gMusicTrack = static_cast<u8>(track);
}

void PlayMusicFile(const char* name)
{
  gVoicePlaying = 1;
  gMusicTrack = MUSIC_TRACK_NONE;
  StopMusic();
  if (gSettings.effectsOn)
    PlayMusicStream(name);
}

void RestartMusicTrack()
{
  if (gSettings.musicOn && gMusicTrack < MUSIC_TRACKS && !IsMusicStreamPlaying())
    PlayMusicTrack(gMusicTrack);
}

void NextMusicTrack()
{
  if (!gSettings.musicOn || gVoicePlaying || gMusicTrack >= MUSIC_TRACKS || IsMusicStreamPlaying())
    return;
  // Deliberate: the credits play once, and nothing follows them until a scenario starts.
  static constexpr u8 kNextTrack[MUSIC_TRACKS] = {1, 0, MUSIC_TRACK_NONE};
  gMusicTrack = kNextTrack[gMusicTrack];
  RestartMusicTrack();
}
