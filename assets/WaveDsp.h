// Small building blocks of the synthesized sounds: a seeded noise source,
// filters and envelopes. Everything is deterministic.
#pragma once
#include <cmath>
#include <cstdint>
#include "assets/Wave.h"

namespace assets {

constexpr double kPi = 3.14159265358979323846;

inline double SecondsOf(size_t i) { return double(i) / kWaveRate; }
inline size_t SamplesOf(double seconds) { return size_t(seconds * kWaveRate); }

// xorshift32: the same stream for the same seed on every machine.
class TNoise {
 public:
  explicit TNoise(uint32_t seed) : state_(seed ? seed : 1u) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  float White() { return float(Next() % 65536) / 32768.0f - 1.0f; }     // -1 .. 1
  double Between(double a, double b) { return a + (b - a) * (Next() % 100000) / 100000.0; }

 private:
  uint32_t state_;
};

// A band-pass biquad of constant peak gain (0 dB at the centre).
class TBandPass {
 public:
  TBandPass(double freq, double q) { Tune(freq, q); }
  void Tune(double freq, double q) {
    const double w = 2 * kPi * freq / kWaveRate;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
  }
  float operator()(float x) {
    const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return float(y);
  }

 private:
  double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A one-pole low-pass whose cut-off can move every sample.
class TLowPass {
 public:
  float operator()(float x, double cutoff) {
    const double k = 1 - std::exp(-2 * kPi * cutoff / kWaveRate);
    y_ += k * (x - y_);
    return float(y_);
  }

 private:
  double y_ = 0;
};

// An oscillator whose frequency can move every sample.
class TPhase {
 public:
  double Step(double freq) {
    phase_ += freq / kWaveRate;
    phase_ -= std::floor(phase_);
    return phase_;
  }
  double Sine(double freq) { return std::sin(2 * kPi * Step(freq)); }
  double Saw(double freq) { return 2 * Step(freq) - 1; }

 private:
  double phase_ = 0;
};

// Rises over `attack` seconds, then falls with time constant `tau`.
inline double Strike(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

// A smooth hump over [0, length]: 0 at both ends.
inline double Hump(double t, double length) {
  if (t <= 0 || t >= length) return 0;
  return std::sin(kPi * t / length);
}

// Adds `sound` into `into` starting at sample `at`, growing `into` if needed.
inline void MixAt(TSamples& into, const TSamples& sound, size_t at, float gain = 1.0f) {
  if (into.size() < at + sound.size()) into.resize(at + sound.size());
  for (size_t i = 0; i < sound.size(); ++i) into[at + i] += sound[i] * gain;
}

}  // namespace assets
