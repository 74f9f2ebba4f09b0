// The station's pseudo-random generator: the C library's rand() semantics
// (a seed, then a stream of values 0..32767), with a script that tests fill
// to decide the next values.
#pragma once
#include <cstdint>
#include <cstddef>
#include <deque>

class TRandom {
 public:
  void Seed(uint32_t seed) { state_ = seed; }
  // The next raw value, 0..32767, from the script when it holds one.
  int Next();
  // A number below n; 0 when n is 0 or below.
  int Below(int n);

  // Scripted draws: each queued value is the next raw value.
  void Script(int value) { script_.push_back(value); }
  size_t Scripted() const { return script_.size(); }
  uint64_t Draws() const { return draws_; }

 private:
  uint32_t state_ = 1;
  std::deque<int> script_;
  uint64_t draws_ = 0;
};

// random(n) of the current station.
int random(int n);
