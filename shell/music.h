// music.h -- the one music or voice stream: three tracks and the campaign voices.
//
// Tracks 0 "cgp.wav" and 1 "wgp.wav" alternate; track 2 "credit.wav" plays once. A voice
// file replaces the music while it plays. Music follows the settings' music switch, voices
// the effects switch. The files come from the wave folder and are checked as wave images
// before the stream opens. Main thread only.
#pragma once

#include "platform/types.h"

constexpr int MUSIC_TRACKS = 3;
constexpr int MUSIC_TRACK_NAME_SIZE = 20;
enum : u8 { MUSIC_TRACK_CREDITS = 2, MUSIC_TRACK_NONE = 3 };

extern const char gMusicTrackNames[MUSIC_TRACKS][MUSIC_TRACK_NAME_SIZE];
extern u8 gMusicTrack;     // current track 0-2, or MUSIC_TRACK_NONE for none or a voice; initial 3
extern u8 gVoicePlaying;   // the stream is a voice file, not a track

// Closes an open stream and streams name (a plain file name of the wave folder) once at
// gMusicVolume. 1 when it started; 0 with no output, a bad name or a missing or bad file.
u8 PlayMusicStream(const char* name);
// Pauses the stream when it plays.
void StopMusic();
// Closes the stream (shutdown).
void CloseMusicStream();
// The stream plays (not paused, not finished).
bool IsMusicStreamPlaying();

// Makes track (0-2; others are ignored) current and streams it when music is on.
void PlayMusicTrack(int track);
// Plays a voice file in place of the music (when sound effects are on); no track is current.
void PlayMusicFile(const char* name);
// Starts the current track again when music is on and nothing plays.
void RestartMusicTrack();
// Once per pass of the frame loop and the modal loops: when music is on, no voice plays
// and the current track has ended, 0 and 1 swap, 2 (the credits) gives none; then restarts.
void NextMusicTrack();
