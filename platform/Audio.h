// The sound output behind DirectSound: a device that plays clips, one voice
// per key (a sound buffer), mixed into 22050 Hz 16-bit stereo. Two devices:
// SDL audio for the program and a recording one for tests.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "platform/Mmio.h"

constexpr int kAudioRate = 22050;

// A sound ready to mix: a buffer's bytes as they were when it was converted,
// and the same sound as interleaved stereo frames at kAudioRate. A buffer
// keeps its clip from play to play, so playing shares it and copies nothing.
struct TAudioClip {
  std::vector<BYTE> Source;
  std::vector<int16_t> Frames;  // left, right, left, right, ...
  size_t FrameCount() const { return Frames.size() / 2; }
};

// Whether the mixer can play a format: PCM, 1 or 2 channels, 8 or 16 bits,
// a block align that matches them, 100 to 200000 samples per second.
bool AudioFormatPlayable(const WAVEFORMATEX& format);
// Converts PCM bytes of a playable format to a clip.
std::shared_ptr<const TAudioClip> MakeAudioClip(const WAVEFORMATEX& format, const BYTE* data,
                                                size_t bytes);

// Linear gains of a volume (hundredths of a decibel, -10000 silent .. 0 full)
// and a pan (-10000 left only .. 0 centre .. 10000 right only).
struct TGains {
  float Left = 1.0f;
  float Right = 1.0f;
};
TGains GainsOf(LONG volume, LONG pan);

class TAudioDevice {
 public:
  virtual ~TAudioDevice() = default;
  // Starts the voice of `key` from the clip's beginning; a sound still
  // playing under the same key is cut off.
  virtual void Play(const void* key, std::shared_ptr<const TAudioClip> clip, LONG volume,
                    LONG pan, bool loop) = 0;
  virtual void SetVolumePan(const void* key, LONG volume, LONG pan) = 0;
  virtual void Stop(const void* key) = 0;
  virtual bool IsPlaying(const void* key) = 0;
};

// SDL audio at 22050 Hz, 16-bit, stereo; null when it cannot be opened.
std::unique_ptr<TAudioDevice> MakeSdlAudioDevice();
// A TTestAudioDevice (AudioTest.h): records plays, renders into memory.
std::unique_ptr<TAudioDevice> MakeTestAudioDevice();
