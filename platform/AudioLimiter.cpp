#include "platform/AudioLimiter.h"

namespace audio_limiter {

// knee + (ceiling - knee) tanh((|sum| - knee) / (ceiling - knee)), with the
// sign of the sum: slope 1 at the knee, below the ceiling for any sum.
int16_t Bend(float sum) {
  const double knee = kKnee, room = kCeiling - knee;
  const double size = knee + room * std::tanh((std::fabs(double(sum)) - knee) / room);
  return int16_t(std::lround(sum < 0 ? -size : size));
}

}  // namespace audio_limiter
