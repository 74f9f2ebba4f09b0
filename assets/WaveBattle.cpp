// The sounds of a fight: blades striking, the cries of the dying, and the
// murmur that stands in for speech when espeak-ng is missing.
#include "assets/WaveDsp.h"

namespace assets {

// A blade striking: a sharp noise crack, a metallic ring and a dull thud.
TSamples BladeHit(int variant) {
  const double ring[4][3] = {{2300, 3550, 5200}, {2650, 3900, 6100},
                             {1950, 3100, 4700}, {2450, 4200, 5600}};
  TSamples s(SamplesOf(0.35));
  TNoise noise(3000 + uint32_t(variant));
  TPhase p[3], thud;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = SecondsOf(i);
    double v = 0.9 * noise.White() * Strike(t, 0.0003, 0.006);
    for (int k = 0; k < 3; ++k)
      v += (0.5 - 0.12 * k) * p[k].Sine(ring[variant & 3][k]) * Strike(t, 0.0005, 0.09 - 0.02 * k);
    v += 0.7 * thud.Sine(130 - 40 * t) * Strike(t, 0.001, 0.035);
    s[i] = float(v);
  }
  return s;
}

namespace {

// A voiced sound: a buzzing source through three formants.
struct TVoice {
  TVoice(const double (&formants)[3], uint32_t seed)
      : f1(formants[0], 6), f2(formants[1], 8), f3(formants[2], 10), noise(seed) {}
  float operator()(double pitch, double rough) {
    const double src = source.Saw(pitch) + rough * noise.White();
    return float(f1(float(src)) + 0.6 * f2(float(src)) + 0.25 * f3(float(src)));
  }
  TBandPass f1, f2, f3;
  TNoise noise;
  TPhase source;
};

}  // namespace

// A cry that breaks and falls away ("ah" for 0, "oh" for 1).
TSamples DeathCry(int variant) {
  const double ah[3] = {750, 1200, 2600}, oh[3] = {520, 880, 2400};
  const double length = variant == 0 ? 0.9 : 1.1;
  const double top = variant == 0 ? 420 : 330;
  TVoice voice(variant == 0 ? ah : oh, 4000 + uint32_t(variant));
  TPhase shake;
  TSamples s(SamplesOf(length));
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = SecondsOf(i);
    const double pitch = top * std::exp(-t * 1.3) * (1 + 0.04 * shake.Sine(23));
    const double env = std::min(1.0, t / 0.03) * std::pow(1 - t / length, 1.5);
    s[i] = float(env * voice(pitch, 0.3 + t));
  }
  return s;
}

TSamples Murmur(size_t syllables, uint32_t seed) {
  const double vowel[3] = {650, 1100, 2500};
  const double each = 0.16;
  TVoice voice(vowel, seed);
  TNoise pick(seed + 1);
  TSamples s(SamplesOf(each * double(syllables) + 0.1));
  double pitch = 140;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = SecondsOf(i);
    const double in = std::fmod(t, each);
    if (i % SamplesOf(each) == 0) pitch = pick.Between(110, 170);
    const double env = t < each * double(syllables) ? Hump(in, each) : 0.0;
    s[i] = float(env * voice(pitch, 0.05));
  }
  return s;
}

}  // namespace assets
