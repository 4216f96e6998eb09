// sounds.h -- the data kit's sound step: effects and music synthesised as WAV files, and
// the sound of the kit's movies.
#pragma once

#include <vector>

#include "platform/types.h"
#include "tools/art/movie_art.h"

// The effect numbers the interface plays itself (click, chat, leaders, trigger reward).
constexpr int KIT_INTERFACE_SOUNDS = 5;

// True when the kit can make effect number effect (1-5, 1000/2000/3000 + an id).
bool HasKitSound(int effect);

// Writes <programFolder>/WAVN/<n>.wav for the interface effects and for every fire, move
// and death sound the loaded equipment names, and the music tracks cgp.wav, wgp.wav and
// credit.wav; 22050 Hz, 16-bit mono. False (logged) when the equipment names a sound the
// kit has no recipe for, or a file cannot be written.
bool WriteKitSounds(const char* dataFolder, const char* programFolder);

// The sound of a kit movie scene: seconds long, 22050 Hz, 16-bit mono, fading out at the end.
std::vector<s16> MakeKitMovieSound(KitMovieScene scene, double seconds);
