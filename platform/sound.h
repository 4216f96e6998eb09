// sound.h -- the digital output: four effect handles and one music stream.
//
// 22050 Hz, 16-bit mono. With no audio device the layer opens a silent output, so start-up
// goes on; OpenAudio fails only when even that cannot be had. Volumes are 0-127.
#pragma once

#include "platform/types.h"

namespace plat {

bool OpenAudio(int rate, int bits, int channels);
void CloseAudio();
bool IsAudioOpen();
bool IsAudioSilent();            // the silent output was opened
const char* AudioDescription();  // "Device: <driver>", or "Emulated" for the silent output

constexpr int AUDIO_HANDLES = 4;
enum : int { AUDIO_DONE = 2, AUDIO_PLAYING = 4 };

// Effect handles 0-3. LoadSample validates a RIFF/WAVE PCM image and keeps its own copy.
bool LoadSample(int handle, const void* wavImage, u32 size);
void PlaySample(int handle, int loops);   // loops 0 = endless
void StopSample(int handle);              // an invalid handle (-1) does nothing
void SetSampleVolume(int handle, int volume);
int GetSampleStatus(int handle);          // AUDIO_DONE when idle or finished

// The music stream, from a WAV file.
bool OpenMusic(const char* path);
void PlayMusic(int loops);                // loops 0 = endless
void StopMusic();
void CloseMusic();
void SetMusicVolume(int volume);
int GetMusicStatus();

// Checks a RIFF/WAVE image: PCM, 1 or 2 channels, 8 or 16 bits, 4000-384000 samples a
// second, data inside the image.
bool IsValidWavImage(const void* image, u32 size);

}  // namespace plat
