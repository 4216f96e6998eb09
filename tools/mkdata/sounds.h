// sounds.h -- the data kit's sound step: effects and music synthesised as WAV files.
#pragma once

// The effect numbers the interface plays itself (click, chat, leaders, trigger reward).
constexpr int KIT_INTERFACE_SOUNDS = 5;

// True when the kit can make effect number effect (1-5, 1000/2000/3000 + an id).
bool HasKitSound(int effect);

// Writes <programFolder>/WAVN/<n>.wav for the interface effects and for every fire, move
// and death sound the loaded equipment names, and the music tracks cgp.wav, wgp.wav and
// credit.wav; 22050 Hz, 16-bit mono. False (logged) when the equipment names a sound the
// kit has no recipe for, or a file cannot be written.
bool WriteKitSounds(const char* dataFolder, const char* programFolder);
