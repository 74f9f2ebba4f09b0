// The soft limiter every mixed sample goes through: up to the knee a sample
// passes as it is; above it a tanh curve, leaving the knee with the slope it
// arrives with, bends it towards a ceiling one step under full scale that it
// never reaches, so sounds played together never clip.
// Free of the rest of the platform, so that the wave generator can make its
// waves no louder than the knee.
#pragma once
#include <cmath>
#include <cstdint>

// The knee as a share of full scale: a lone sound that peaks no higher plays
// exactly as its samples are.
constexpr float kLimiterKnee = 0.5f;

namespace audio_limiter {
constexpr float kKnee = kLimiterKnee * 32768.0f;  // in 16-bit sample steps
constexpr double kCeiling = 32766.0;               // one step under the largest sample
// The curve above the knee, for a sum whose size passes it.
int16_t Bend(float sum);
}  // namespace audio_limiter

// A mixed sample (the sum of the voices, in 16-bit steps) as the device plays it.
inline int16_t Limit16(float sum) {
  if (std::fabs(sum) <= audio_limiter::kKnee) return int16_t(std::lround(sum));
  return audio_limiter::Bend(sum);
}
