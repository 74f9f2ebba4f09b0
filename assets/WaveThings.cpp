// Menu ticks and clicks, and the sounds of the buildings: a knock on a hut's
// wooden door, a saw at the lumber house, a hammer on metal at the train house.
#include <vector>
#include "assets/WaveDsp.h"

namespace assets {

TSamples MenuTick() {
  TSamples s(SamplesOf(0.035));
  TNoise noise(11);
  TPhase tone;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = SecondsOf(i);
    s[i] = float(tone.Sine(2800) * Strike(t, 0.0005, 0.006) +
                 0.3 * noise.White() * Strike(t, 0.0002, 0.0015));
  }
  return s;
}

TSamples MenuClick() {
  TSamples s(SamplesOf(0.09));
  TNoise noise(12);
  TBandPass band(1600, 2.0);
  TPhase tone;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = SecondsOf(i);
    const double pitch = 950 - 3500 * t;  // a short downward "tock"
    s[i] = float(2.5 * band(noise.White()) * Strike(t, 0.0005, 0.004) +
                 0.8 * tone.Sine(pitch) * Strike(t, 0.001, 0.02));
  }
  return s;
}

namespace {

// One blow on wood: a noise impulse ringing in two low body resonances.
TSamples Knock(uint32_t seed, double body) {
  TSamples s(SamplesOf(0.16));
  TNoise noise(seed);
  TBandPass low(body, 9), high(body * 2.4, 6);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = SecondsOf(i);
    const float hit = float(noise.White() * Strike(t, 0.0008, 0.004));
    s[i] = 6 * low(hit) + 4 * high(hit) + 0.4f * hit;
  }
  return s;
}

}  // namespace

TSamples HutKnock() {
  TSamples s;
  const double at[] = {0.0, 0.19, 0.36};
  for (int k = 0; k < 3; ++k) MixAt(s, Knock(21 + k, 200 + 15 * k), SamplesOf(at[k]));
  s.resize(s.size() + SamplesOf(0.1));
  return s;
}

// Four strokes of a hand saw: band noise chopped by the teeth, whose rate
// follows the speed of the stroke.
TSamples Saw() {
  const double stroke = 0.34;
  TSamples s(SamplesOf(4 * stroke + 0.1));
  TNoise noise(31);
  TBandPass rasp(3000, 1.5), grain(1200, 3);
  TPhase teeth;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = SecondsOf(i);
    const int n = int(t / stroke);
    const double speed = Hump(t - n * stroke, stroke);
    const double tooth = teeth.Step(60 + 220 * speed) < 0.35 ? 1.0 : 0.25;
    const float w = noise.White();
    const double tone = (n % 2 ? 1.0 : 0.8) * (rasp(w) + 0.6 * grain(w));
    s[i] = float(tone * tooth * std::pow(speed, 0.7));
  }
  return s;
}

namespace {

// One hammer blow on metal: inharmonic partials that die away at their own rates.
TSamples MetalBlow(double base, uint32_t seed) {
  const double ratio[] = {1.0, 2.52, 4.23, 6.05, 8.37};
  const double level[] = {1.0, 0.6, 0.45, 0.3, 0.2};
  const double decay[] = {0.9, 0.55, 0.35, 0.25, 0.15};
  TSamples s(SamplesOf(1.2));
  TNoise noise(seed);
  TPhase partial[5];
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = SecondsOf(i);
    double v = 0.5 * noise.White() * Strike(t, 0.0003, 0.003);
    for (int p = 0; p < 5; ++p)
      v += level[p] * partial[p].Sine(base * ratio[p]) * Strike(t, 0.0008, decay[p]);
    s[i] = float(v);
  }
  return s;
}

}  // namespace

TSamples Clang() {
  TSamples s;
  MixAt(s, MetalBlow(520, 41), 0);
  MixAt(s, MetalBlow(523, 42), SamplesOf(0.45), 0.8f);
  return s;
}

// Noise whose brightness falls as it dies, over a low rumble and early crackle.
TSamples Explosion() {
  TSamples s(SamplesOf(2.2));
  TNoise noise(91);
  TLowPass body, rumble;
  TPhase low1, low2;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = SecondsOf(i);
    const double cutoff = 200 + 3500 * std::exp(-t / 0.25);
    double v = 1.2 * body(noise.White(), cutoff) * Strike(t, 0.004, 0.45);
    v += 0.5 * (low1.Sine(48) + 0.6 * low2.Sine(33)) * Strike(t, 0.01, 0.7);
    v += 3.0 * rumble(noise.White(), 90) * Strike(t, 0.02, 0.9);
    if (t < 0.8 && noise.Next() % 900 == 0) v += 0.8 * noise.White();  // crackle
    s[i] = float(v);
  }
  return s;
}

}  // namespace assets
