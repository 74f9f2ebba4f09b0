// The audio device of the test host: no sound card. It records every play
// and renders the mix into memory when a test asks.
#pragma once
#include <vector>
#include "platform/Audio.h"
#include "platform/AudioMixer.h"

struct TPlayRecord {
  const void* Buffer = nullptr;  // the sound buffer that played
  LONG Volume = 0;
  LONG Pan = 0;
  std::shared_ptr<const TAudioClip> Clip;
};

class TTestAudioDevice : public TAudioDevice {
 public:
  void Play(const void* key, std::shared_ptr<const TAudioClip> clip, LONG volume, LONG pan,
            bool loop) override;
  void SetVolumePan(const void* key, LONG volume, LONG pan) override;
  void Stop(const void* key) override;
  bool IsPlaying(const void* key) override;

  const std::vector<TPlayRecord>& Plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }
  // Mixes the next `frames` stereo frames of everything playing.
  std::vector<int16_t> Render(size_t frames);

 private:
  TMixer mixer_;
  std::vector<TPlayRecord> plays_;
};
