// Birdsong and wolf howls for the ambient sound.
#include "assets/WaveDsp.h"

namespace assets {

namespace {

// One chirp: a fast sweep, sometimes trilled.
TSamples Chirp(TNoise& pick) {
  const double length = pick.Between(0.04, 0.13);
  const double from = pick.Between(2300, 4300);
  const double to = from + pick.Between(-1800, 1800);
  const double trill = pick.Next() % 3 == 0 ? pick.Between(25, 55) : 0.0;
  TSamples s(SamplesOf(length));
  TPhase tone, wobble;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = SecondsOf(i);
    const double f = from + (to - from) * t / length + 250 * wobble.Sine(trill);
    s[i] = float(tone.Sine(f) * Hump(t, length));
  }
  return s;
}

}  // namespace

// Each variant is one bird: a phrase of chirps, sung once or twice.
TSamples Birdsong(int variant) {
  TNoise pick(1000 + uint32_t(variant) * 7919);
  const int chirps = 3 + int(pick.Next() % 5);
  std::vector<TSamples> phrase;
  std::vector<double> gaps;
  for (int c = 0; c < chirps; ++c) {
    phrase.push_back(Chirp(pick));
    gaps.push_back(pick.Between(0.03, 0.16));
  }
  const int repeats = 1 + int(pick.Next() % 2);
  TSamples s;
  double at = 0.05;
  for (int r = 0; r < repeats; ++r) {
    for (int c = 0; c < chirps; ++c) {
      MixAt(s, phrase[size_t(c)], SamplesOf(at));
      at += double(phrase[size_t(c)].size()) / kWaveRate + gaps[size_t(c)];
    }
    at += 0.35;
  }
  s.resize(SamplesOf(at));
  return s;
}

// A howl: a rising, held and falling voice of few harmonics with vibrato and breath.
TSamples WolfHowl(int variant) {
  const double length = variant == 0 ? 2.8 : 3.4;
  const double low = variant == 0 ? 330 : 400;
  const double high = variant == 0 ? 590 : 700;
  TSamples s(SamplesOf(length));
  TNoise noise(2000 + uint32_t(variant));
  TPhase voice, vibrato;
  TBandPass breath(900, 1.2);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = SecondsOf(i);
    const double rise = std::min(1.0, t / 0.6);
    const double fall = std::max(0.0, (t - length * 0.6) / (length * 0.4));
    double f = low + (high - low) * rise - (high - low) * 0.45 * fall;
    f += 9 * vibrato.Sine(5.2) * rise;
    const double ph = voice.Step(f) * 2 * kPi;
    const double v = std::sin(ph) + 0.35 * std::sin(2 * ph) + 0.15 * std::sin(3 * ph) +
                     0.06 * std::sin(4 * ph);
    const double env = std::min(1.0, t / 0.35) * std::min(1.0, (length - t) / 0.9);
    s[i] = float(env * (v + 0.5 * breath(noise.White())));
  }
  return s;
}

}  // namespace assets
