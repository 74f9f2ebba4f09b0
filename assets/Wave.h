// Pieces of the wave generator: mono sounds as float samples in -1..1 at
// 22050 Hz, written as 16-bit PCM wave files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/AudioLimiter.h"

namespace assets {

constexpr int kWaveRate = 22050;
using TSamples = std::vector<float>;

// The loudest wave peaks at the mixer's limiter knee, as a share of full
// scale: each wave played alone is heard exactly as written, and sounds
// played together are bent under full scale by the limiter.
constexpr float kLoudestPeak = kLimiterKnee;
// Every wave ends on a fade of this length down to silence.
constexpr double kFadeOutSeconds = 0.02;

// Scales a sound so that its loudest sample is `peak`.
void Normalize(TSamples& s, float peak);
// Fades the last `seconds` out along a half cosine; the last sample is 0.
void FadeOut(TSamples& s, double seconds);
// Writes PCM 22050 Hz 16-bit mono.
bool WriteWaveFile(const std::string& path, const TSamples& s);
// Reads a PCM wave (8 or 16 bits, mono or stereo, any rate) as mono at 22050 Hz.
bool ReadWaveFile(const std::string& path, TSamples& out);

// Thai speech by espeak-ng's Thai voice; a murmur of the same length when
// espeak-ng cannot be run. `pitch` is espeak-ng's 0..99.
TSamples SpeakThai(const std::string& utf8, int pitch, const std::string& scratchPath);

// Synthesized sounds; `variant` picks one of a family, each fixed.
TSamples MenuTick();
TSamples MenuClick();
TSamples HutKnock();
TSamples Saw();
TSamples Clang();
TSamples Birdsong(int variant);
TSamples WolfHowl(int variant);
TSamples BladeHit(int variant);
TSamples DeathCry(int variant);
TSamples Explosion();
TSamples Murmur(size_t syllables, uint32_t seed);

}  // namespace assets
