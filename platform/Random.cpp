/*
 * Scripted values are handed out first; otherwise a linear congruential step advances the state
 * and bits 16 to 30 form the value. Each call counts as a draw, whether scripted or not.
 */
#include "platform/Random.h"
#include "platform/Station.h"

int TRandom::Next() {
  ++draws_;
  if (!script_.empty()) {
    int v = script_.front();
    script_.pop_front();
    return v;
  }
  state_ = state_ * 1103515245u + 12345u;
  return int((state_ >> 16) & 0x7FFF);
}

int TRandom::Below(int n) {
  int v = Next();
  // The draw happens before n is checked, so even a call with n of 0 or below uses up one value.
  if (n <= 0) return 0;
  return v % n;
}

int random(int n) { return TStation::Current()->Random().Below(n); }
