// The mixer behind every audio device: the playing voices, each a clip with
// its gains and position, summed into stereo 16-bit frames through the soft
// limiter (AudioLimiter.h).
// Not locked: the device that owns it keeps its callers apart.
#pragma once
#include <memory>
#include <vector>
#include "platform/Audio.h"

class TMixer {
 public:
  // Room for more voices than the game has sound buffers, so that starting a
  // voice never allocates.
  static constexpr size_t kVoiceRoom = 64;
  TMixer() { voices_.reserve(kVoiceRoom); }

  void Play(const void* key, std::shared_ptr<const TAudioClip> clip, LONG volume, LONG pan,
            bool loop);
  void SetVolumePan(const void* key, LONG volume, LONG pan);
  void Stop(const void* key);
  bool IsPlaying(const void* key) const;
  // Fills `frames` interleaved stereo frames and moves every voice on.
  void Mix(int16_t* out, size_t frames);

 private:
  struct TVoice {
    const void* Key;
    std::shared_ptr<const TAudioClip> Clip;
    size_t Pos;
    TGains Gains;
    bool Loop;
  };
  std::vector<TVoice> voices_;
};
