// sound.h -- sound start-up and shutdown, and the two volumes.
//
// The output is 22050 Hz, 16-bit mono through platform/sound. With no audio device the
// layer opens a silent output, so start-up goes on; InitSound fails only when even that
// cannot be had. While gDigitalDriver is 0 every sound operation does nothing. Main thread.
#pragma once

#include "platform/types.h"

constexpr int SOUND_RATE = 22050;
constexpr int SOUND_BITS = 16;
constexpr int SOUND_CHANNELS = 1;
constexpr int SOUND_MAX_VOLUME = 127;

extern u8 gDigitalDriver;    // 1 while the output is open
extern s32 gEffectVolume;    // 0-127, for effects started from now on; initial 100
extern s32 gMusicVolume;     // 0-127, the stream's volume; initial 100

// Opens the output (once more when the first one found is the emulated one), then readies
// the four voices, the effect cache and the effect heap. 1 when all is ready, else 0.
u8 InitSound();
// Stops every voice, closes the stream, empties the cache, releases the heap and closes
// the output. Safe to call when sound never started.
void ShutdownSound();

// percent (clamped to 0-100) into the settings' music volume; the stream's volume becomes
// percent x 127 / 100 and applies to an open stream at once. Logs "Set Music Volume = %d".
void SetMusicVolume(int percent);
// percent (clamped to 0-100) into the settings' effects volume; gEffectVolume becomes
// percent x 127 / 100 when the output is open.
void SetEffectVolume(int percent);
