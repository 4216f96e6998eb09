// sounds.cpp -- effects and music made from a few oscillators, noise and envelopes.
#include "tools/mkdata/sounds.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/equipment.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "tools/mkdata/kit_source.h"

namespace {

// Makes the kit's effects, music and movie sound as floating-point samples, and writes effects and
// music as 16-bit mono WAV files. A sound starts as a silent buffer of its final length; AddTone
// and AddNoise add layers to it and drop what runs past its end. Pcm16 brings the sum into range
// at the end, so layers may add up beyond 1.0 on the way. WriteKitSounds takes effect numbers from
// the equipment table, which must be filled first, while movie sound is handed back as samples.
// Noise seeds are fixed, so the same program makes the same sounds again.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

// A linear congruential generator whose state wraps at 32 bits. Next uses the upper 24 bits, since
// the low ones repeat after a short run, and scales them: 0 gives -1.0 and the highest value just
// under 1.0.
struct Noise {
    u32 state = 12345;
    double Next()
    {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 23) - 1.0;
    }
};

Samples Silence(double seconds) { return Samples(size_t(seconds * kRate), 0.0); }

// A tone whose frequency slides from f0 to f1, shaped by an attack and an exponential decay.
void AddTone(Samples& s, double start, double length, double f0, double f1, double level, double decay,
             double harmonics = 0.0)
{
    const size_t first = size_t(start * kRate);
    const size_t count = size_t(length * kRate);
    double phase = 0.0;
    for (size_t i = 0; i < count && first + i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const double f = f0 + (f1 - f0) * (t / length);
        // The phase is summed sample by sample, because sin(2 pi f t) would run at the wrong pitch
        // while f slides.
        phase += 2.0 * kPi * f / kRate;
        // Ramps of 5 ms up and 10 ms down bring both ends to zero, so that a tone neither starts
        // nor stops with a click, even with a decay of 0.
        const double attack = std::min(1.0, t / 0.005);
        const double release = std::min(1.0, (length - t) / 0.01);
        const double env = attack * release * std::exp(-decay * t);
        const double wave = std::sin(phase) + harmonics * 0.5 * std::sin(2 * phase) + harmonics * 0.25 * std::sin(3 * phase);
        s[first + i] += level * env * wave;
    }
}

// Low-passed noise (cut from c0 to c1, 0..1 per sample) with a decay and an optional tremolo.
void AddNoise(Samples& s, double start, double length, double c0, double c1, double level, double decay,
              double tremolo = 0.0, u32 seed = 1)
{
    Noise noise;
    // The multiplier is odd, so different seeds always give different start states, and layers
    // with seeds of their own do not repeat each other's noise.
    noise.state = seed * 2654435761u;
    const size_t first = size_t(start * kRate);
    const size_t count = size_t(length * kRate);
    double low = 0.0;
    for (size_t i = 0; i < count && first + i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const double cut = c0 + (c1 - c0) * (t / length);
        // A one-pole low-pass: low moves by the fraction cut towards the new noise value. A cut
        // near 1 keeps the hiss, a small one leaves a dull rumble.
        low += cut * (noise.Next() - low);
        const double attack = std::min(1.0, t / 0.003);
        const double release = std::min(1.0, (length - t) / 0.02);
        // Swings between 0.2 and 1.0, tremolo times a second, so the noise never falls quite
        // silent.
        const double wobble = tremolo > 0 ? 0.6 + 0.4 * std::sin(2 * kPi * tremolo * t) : 1.0;
        s[first + i] += level * attack * release * std::exp(-decay * t) * wobble * low * 3.0;
    }
}

// Builds one effect by its number. The thousands give the kind, as WriteKitSounds adds them: 1000
// for moving, 2000 for firing, 3000 for dying, and none for the interface. An unknown number gives
// an empty result, which HasKitSound and WriteKitSounds take to mean that the kit has no such
// sound.
Samples Make(int effect)
{
    Samples s;
    switch (effect) {
    case 1:   // click
        s = Silence(0.03); AddTone(s, 0, 0.03, 1800, 1200, 0.5, 120); break;
    case 2:   // chat: two-note chime
        s = Silence(0.45); AddTone(s, 0, 0.2, 880, 880, 0.35, 12, 0.3); AddTone(s, 0.12, 0.33, 1320, 1320, 0.35, 9, 0.3); break;
    case 3:   // a leader emerges (side 1): rising triad
    case 4:   // (side 0): the same in another key
    {
        // The factors 1.26 and 1.5 are about a major third and a fifth: 523.25 Hz leads to 659 and
        // 785 Hz.
        const double root = effect == 3 ? 523.25 : 392.0;
        s = Silence(0.7);
        AddTone(s, 0.0, 0.3, root, root, 0.3, 6, 0.4);
        AddTone(s, 0.12, 0.3, root * 1.26, root * 1.26, 0.3, 6, 0.4);
        AddTone(s, 0.24, 0.46, root * 1.5, root * 1.5, 0.32, 4, 0.4);
        break;
    }
    case 5:   // trigger reward: bright chord
        s = Silence(0.8);
        for (double f : {659.25, 830.6, 987.8, 1318.5})
            AddTone(s, 0.0, 0.8, f, f, 0.18, 4, 0.2);
        break;
    // Fire sounds.
    case 2001: s = Silence(0.18); AddNoise(s, 0, 0.18, 0.6, 0.3, 0.6, 25, 0, 1); break;                      // rifle
    case 2002: s = Silence(0.7); AddNoise(s, 0, 0.7, 0.35, 0.05, 0.8, 7, 0, 2); AddTone(s, 0, 0.4, 90, 45, 0.5, 8); break;   // tank gun
    case 2003: s = Silence(0.9); AddNoise(s, 0, 0.9, 0.25, 0.03, 0.8, 5, 0, 3); AddTone(s, 0, 0.6, 70, 35, 0.5, 6); break;   // howitzer
    case 2004: s = Silence(0.8); AddNoise(s, 0, 0.8, 0.05, 0.5, 0.5, 3, 0, 4); AddNoise(s, 0, 0.15, 0.4, 0.1, 0.5, 15, 0, 5); break;   // rocket
    case 2005:                                                                                                  // autocannon
        s = Silence(0.45);
        for (int i = 0; i < 4; ++i) AddNoise(s, i * 0.1, 0.1, 0.5, 0.2, 0.6, 30, 0, 6 + u32(i));
        break;
    case 2006: s = Silence(1.1); AddNoise(s, 0, 1.1, 0.3, 0.02, 0.9, 4, 0, 10); AddTone(s, 0, 0.8, 60, 30, 0.5, 4); break;   // naval gun
    case 2007:                                                                                                  // aircraft cannon
        s = Silence(0.45);
        for (int i = 0; i < 9; ++i) AddNoise(s, i * 0.045, 0.045, 0.6, 0.3, 0.5, 40, 0, 11 + u32(i));
        break;
    case 2008: s = Silence(1.2); AddNoise(s, 0, 1.2, 0.15, 0.02, 0.9, 3, 0, 21); AddTone(s, 0, 1.0, 55, 28, 0.5, 3); break;   // bombs
    // Move sounds (looped while a unit moves).
    case 1001: s = Silence(1.0); AddNoise(s, 0, 1.0, 0.3, 0.3, 0.35, 0, 12, 31); AddTone(s, 0, 1.0, 85, 85, 0.2, 0, 0.8); break;   // tracks
    // A decay of 0 holds the level for the whole second, as a loop needs; only the short ramps at
    // both ends dip, which keeps the joint from clicking.
    case 1002: s = Silence(1.0); AddTone(s, 0, 1.0, 110, 110, 0.25, 0, 1.0); AddNoise(s, 0, 1.0, 0.1, 0.1, 0.15, 0, 0, 32); break;   // wheels
    case 1003:                                                                                                  // boots
        s = Silence(1.0);
        // Four steps a quarter second apart in a buffer of one second, so the beat stays even when
        // the sound loops.
        for (int i = 0; i < 4; ++i) AddNoise(s, i * 0.25, 0.08, 0.2, 0.05, 0.4, 30, 0, 33 + u32(i));
        break;
    case 1004: s = Silence(1.0); AddNoise(s, 0, 1.0, 0.25, 0.25, 0.4, 0, 0, 40); AddTone(s, 0, 1.0, 900, 900, 0.05, 0); break;   // jet
    case 1005: s = Silence(1.0); AddNoise(s, 0, 1.0, 0.15, 0.15, 0.5, 0, 6, 41); break;                   // rotor
    case 1006: s = Silence(1.0); AddTone(s, 0, 1.0, 55, 55, 0.3, 0, 0.6); AddNoise(s, 0, 1.0, 0.05, 0.05, 0.25, 0, 0.5, 42); break;   // ship
    case 1007: s = Silence(1.0); AddTone(s, 0, 1.0, 80, 80, 0.3, 0, 1.0); AddNoise(s, 0, 1.0, 0.2, 0.2, 0.1, 0, 20, 43); break;   // propeller
    // Death sounds.
    case 3001: s = Silence(1.2); AddNoise(s, 0, 1.2, 0.4, 0.03, 0.9, 3.5, 0, 51); AddTone(s, 0, 0.7, 80, 30, 0.5, 5); break;   // vehicle
    case 3002: s = Silence(0.4); AddNoise(s, 0, 0.4, 0.2, 0.05, 0.6, 10, 0, 52); break;                   // infantry
    case 3003: s = Silence(1.4); AddTone(s, 0, 0.8, 1200, 300, 0.2, 1); AddNoise(s, 0.7, 0.7, 0.4, 0.03, 0.9, 4, 0, 53); break;   // aircraft
    case 3004: s = Silence(1.6); AddNoise(s, 0, 1.6, 0.2, 0.02, 0.9, 2, 0, 54); AddTone(s, 0.2, 1.4, 200, 60, 0.2, 1.5); break;   // ship
    default: break;
    }
    return s;
}

// A short piece: chords of four beats with a melody over them, in a loop-friendly length.
Samples MakeMusic(const std::vector<int>& chords, const std::vector<int>& melody, double beat, double tonic)
{
    // Equal temperament, where 12 semitones double the frequency: with a tonic of 220, note(12) is
    // 440 Hz.
    auto note = [tonic](int semitones) { return tonic * std::pow(2.0, semitones / 12.0); };
    // The melody alone sets the length, one entry to a beat, plus a second in which the last notes
    // can die away.
    Samples s = Silence(beat * double(melody.size()) + 1.0);
    for (size_t c = 0; c < chords.size(); ++c) {
        const double start = double(c) * 4 * beat;
        const int root = chords[c];
        const bool minor = root < 0;
        // A chord of 0 or more is major on that semitone; a negative one is minor on -root - 1, an
        // offset that lets -1 stand for minor on 0. So 7 plays 7, 11, 14, and -10 plays 9, 12, 16,
        // all an octave down, with the bass an octave lower still.
        const int r = minor ? -root - 1 : root;
        for (int interval : {0, minor ? 3 : 4, 7})
            AddTone(s, start, 4 * beat, note(r + interval - 12), note(r + interval - 12), 0.07, 0.4, 0.3);
        AddTone(s, start, 2 * beat, note(r - 24), note(r - 24), 0.12, 1.0, 0.6);
        AddTone(s, start + 2 * beat, 2 * beat, note(r - 24), note(r - 24), 0.1, 1.0, 0.6);
    }
    for (size_t i = 0; i < melody.size(); ++i) {
        // 99 is a rest: the beat passes without a note or a tick.
        if (melody[i] == 99)
            continue;
        // A tenth longer than the beat, so that a note runs into the next one without a gap.
        AddTone(s, double(i) * beat, beat * 1.1, note(melody[i]), note(melody[i]), 0.16, 2.5, 0.5);
        AddNoise(s, double(i) * beat, 0.05, 0.5, 0.2, i % 4 == 0 ? 0.12 : 0.05, 40, 0, 60 + u32(i % 8));   // snare tick
    }
    return s;
}

Samples MakeTrack(const std::string& name)
{
    // Any name other than the two tested here gets the credit piece, so a new track needs its own
    // test above that return.
    if (name == "cgp")   // a minor march
        return MakeMusic({-10, -6, -8, 7, -10, -6, 7, -10},
                         {9, 12, 16, 12, 14, 12, 9, 99, 5, 9, 12, 9, 7, 9, 5, 99, 7, 10, 14, 10, 12, 10, 7, 99,
                          7, 11, 14, 11, 12, 11, 7, 99, 9, 12, 16, 12, 14, 12, 9, 99, 5, 9, 12, 9, 7, 9, 5, 99,
                          7, 11, 14, 17, 16, 14, 11, 99, 9, 12, 16, 21, 16, 12, 9, 99},
                         0.32, 220.0);
    if (name == "wgp")   // a major march
        return MakeMusic({0, 5, 7, 0, 9 - 12 + 12, 5, 7, 0},
                         {12, 16, 19, 16, 17, 16, 14, 99, 17, 21, 24, 21, 19, 17, 16, 99, 19, 23, 26, 23, 24, 23, 21, 99,
                          16, 19, 24, 19, 16, 14, 12, 99, 21, 24, 28, 24, 26, 24, 21, 99, 17, 21, 24, 21, 19, 17, 16, 99,
                          19, 23, 26, 23, 21, 19, 17, 99, 16, 19, 24, 28, 24, 19, 12, 99},
                         0.3, 196.0);
    // credit: slow arpeggios
    return MakeMusic({0, -10, 5, 7, 0, -10, 5, 7},
                     {12, 16, 19, 24, 21, 16, 12, 16, 9, 12, 16, 21, 16, 12, 9, 12, 17, 21, 24, 29, 24, 21, 17, 21,
                      19, 23, 26, 31, 26, 23, 19, 23, 12, 16, 19, 24, 21, 16, 12, 16, 9, 12, 16, 21, 16, 12, 9, 12,
                      17, 21, 24, 29, 24, 21, 17, 21, 19, 23, 26, 31, 26, 23, 19, 99},
                     0.4, 261.63);
}

// The samples as 16-bit values, scaled down when they would clip.
std::vector<s16> Pcm16(const Samples& samples)
{
    if (samples.empty())
        return {};
    // The gain never exceeds 1, so quiet sounds stay quiet and only peaks above 0.9 are brought
    // down: a peak of 1.8 gets gain 0.5 and ends at 28800, while 0.5 stays and gives 16000. The
    // floor of 0.05 avoids dividing by zero for pure silence.
    const double peak = std::max(0.05, std::max(*std::max_element(samples.begin(), samples.end()),
                                                -*std::min_element(samples.begin(), samples.end())));
    const double gain = std::min(1.0, 0.9 / peak);
    std::vector<s16> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = s16(std::lround(std::clamp(samples[i] * gain, -1.0, 1.0) * 32000.0));
    return out;
}

// Builds the whole file in memory: 44 bytes of header, then the samples, low byte first whatever
// the machine. The RIFF size leaves out its own first 8 bytes, hence 36 plus the data: 661 samples
// give 1322 bytes of data and a size of 1358.
std::string WavImage(const Samples& samples)
{
    const u32 dataSize = u32(samples.size() * 2);
    std::string out;
    auto put32 = [&out](u32 v) { for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF); };
    auto put16 = [&out](u32 v) { out += char(v & 0xFF); out += char((v >> 8) & 0xFF); };
    out += "RIFF";
    put32(36 + dataSize);
    out += "WAVEfmt ";
    put32(16);
    put16(1);            // PCM
    put16(1);            // mono
    put32(kRate);
    put32(kRate * 2);    // bytes per second
    put16(2);            // block align
    put16(16);           // bits
    out += "data";
    put32(dataSize);
    for (const s16 v : Pcm16(samples))
        put16(u32(u16(v)));
    return out;
}

// Adds part into s from start, at level.
void MixInto(Samples& s, const Samples& part, double start, double level)
{
    const size_t first = size_t(start * kRate);
    for (size_t i = 0; i < part.size() && first + i < s.size(); ++i)
        s[first + i] += level * part[i];
}

// The last half second fades out, so that a movie never ends on a click.
void FadeOut(Samples& s)
{
    // A sound shorter than half a second fades over its whole length. The loop runs backwards from
    // the last sample, which becomes 0.
    const size_t fade = std::min(s.size(), size_t(kRate / 2));
    for (size_t i = 0; i < fade; ++i)
        s[s.size() - 1 - i] *= double(i) / double(fade);
}

}  // namespace

// Returns bare samples at kRate without a WAV header. Music longer than the movie is cut by
// MixInto, and FadeOut then softens the cut.
std::vector<s16> MakeKitMovieSound(KitMovieScene scene, double seconds)
{
    Samples s = Silence(seconds);
    switch (scene) {
    case MOVIE_SCENE_INTRO:   // engines under a march that gathers as the title comes
        AddNoise(s, 0, seconds, 0.04, 0.06, 0.5, 0.1, 7, 91);
        MixInto(s, MakeMusic({0, 5, 7, 0}, {12, 16, 19, 16, 17, 16, 14, 99, 16, 19, 24, 19, 21, 19, 17, 99}, 0.3, 196.0),
                seconds * 0.35, 1.0);
        break;
    case MOVIE_SCENE_OPENING:   // a drum roll and a rising chord
        // Eight strokes a second, each a little louder: 0.1 for the first, 0.26 for the one at two
        // seconds.
        for (int beat = 0; beat < int(seconds * 8); ++beat)
            AddNoise(s, beat * 0.125, 0.08, 0.5, 0.3, 0.1 + 0.01 * beat, 30, 0, 200 + u32(beat));
        for (double f : {146.8, 185.0, 220.0})
            AddTone(s, 0.3, seconds - 0.3, f, f * 1.06, 0.12, 0.3, 0.5);
        break;
    case MOVIE_SCENE_VICTORY:
    case MOVIE_SCENE_CAMPAIGN_WON:   // a fanfare in major
        MixInto(s, MakeMusic({0, 7, 0}, {12, 16, 19, 24, 99, 19, 24, 28, 31, 99, 28, 31}, 0.22, 261.63), 0.1, 1.0);
        break;
    case MOVIE_SCENE_DEFEAT:
    case MOVIE_SCENE_CAMPAIGN_LOST:   // far guns and a slow minor chord
    default:
        // One shot every 0.66 s: ten seconds give 15 shots, the last at 9.44 s.
        for (int shot = 0; shot < int(seconds * 1.5); ++shot)
            AddNoise(s, 0.2 + shot * 0.66, 0.6, 0.15, 0.02, 0.5, 5, 0, 300 + u32(shot));
        for (double f : {110.0, 130.8, 164.8})
            AddTone(s, 0.4, seconds - 0.4, f, f * 0.97, 0.1, 0.4, 0.4);
        break;
    }
    FadeOut(s);
    return Pcm16(s);
}

// Makes the sound in full just to see whether it is empty, so the switch in Make stays the one
// list of known numbers.
bool HasKitSound(int effect)
{
    return !Make(effect).empty();
}

bool WriteKitSounds(const char*, const char* programFolder)
{
    const std::string folder = std::string(programFolder) + "/WAVN/";
    if (!plat::MakeFolder(folder.c_str()))
        return false;
    // A set, because many equipment entries share a sound and each file is to be written once.
    std::set<int> effects;
    for (int effect = 1; effect <= KIT_INTERFACE_SOUNDS; ++effect)
        effects.insert(effect);
    for (int id = 1; id < gEquipmentCount; ++id) {
        const Equipment& e = gEquipment[id];
        if (!(e.flags & EQUIP_VALID))
            continue;
        // A sound number of 2 in fireSound becomes effect 2002 and the file 2002.wav. A 0 leaves a
        // bare 2000, which the remainder test below drops.
        const int named[3] = {2000 + e.fireSound, 1000 + e.moveSound, 3000 + e.deathSound};
        for (const int effect : named)
            if (effect % 1000 != 0)   // 0: no sound
                effects.insert(effect);
    }
    for (const int effect : effects) {
        const Samples samples = Make(effect);
        if (samples.empty()) {
            DebugPrint("ERROR : the equipment names sound %d, which the kit cannot make \n", effect);
            return false;
        }
        if (!WriteKitFile(folder + std::to_string(effect) + ".wav", WavImage(samples)))
            return false;
    }
    for (const char* track : {"cgp", "wgp", "credit"})
        if (!WriteKitFile(folder + track + ".wav", WavImage(MakeTrack(track))))
            return false;
    DebugPrint("mkdata : %zu effects and 3 music tracks \n", effects.size());
    return true;
}
