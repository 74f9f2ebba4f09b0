/*
 * Converts the PCM bytes of a buffer into the mixer's form. A format is checked first, each frame
 * is widened to 16-bit stereo, and the result is resampled linearly to kAudioRate. Volume and pan
 * in hundredths of a decibel are mapped to linear gains. MakeAudioClip always keeps the source
 * bytes but fills Frames only for a playable format, so an unplayable one gives a clip with no
 * frames, which the mixer never starts.
 */
#include "platform/Audio.h"
#include <algorithm>
#include <cmath>

bool AudioFormatPlayable(const WAVEFORMATEX& f) {
  if (f.wFormatTag != WAVE_FORMAT_PCM) return false;
  if (f.nChannels != 1 && f.nChannels != 2) return false;
  if (f.wBitsPerSample != 8 && f.wBitsPerSample != 16) return false;
  // The block align must equal one frame's bytes, e.g. 2 channels of 16 bits give 4; zero is
  // refused because ToStereo divides by it.
  if (f.nBlockAlign == 0 || f.nBlockAlign != f.nChannels * f.wBitsPerSample / 8) return false;
  return f.nSamplesPerSec >= 100 && f.nSamplesPerSec <= 200000;
}

namespace {

int16_t SampleAt(const BYTE* p, int bits) {
  // 8-bit PCM is unsigned with 128 as silence, so 0..255 maps onto -32768..32512; 16-bit is signed
  // little-endian, built from its two bytes.
  if (bits == 8) return int16_t((int(p[0]) - 128) * 256);
  return int16_t(uint16_t(p[0]) | (uint16_t(p[1]) << 8));
}

// The source as stereo frames at its own rate.
std::vector<int16_t> ToStereo(const WAVEFORMATEX& f, const BYTE* data, size_t bytes) {
  // Bytes left over after the last whole frame are dropped.
  const size_t frames = bytes / f.nBlockAlign;
  const int step = f.wBitsPerSample / 8;
  std::vector<int16_t> out(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    const BYTE* p = data + i * f.nBlockAlign;
    out[2 * i] = SampleAt(p, f.wBitsPerSample);
    // A mono sample is copied into both channels.
    out[2 * i + 1] = f.nChannels == 2 ? SampleAt(p + step, f.wBitsPerSample) : out[2 * i];
  }
  return out;
}

// Linear interpolation from `rate` to kAudioRate.
std::vector<int16_t> Resample(const std::vector<int16_t>& in, DWORD rate) {
  const size_t inFrames = in.size() / 2;
  if (rate == DWORD(kAudioRate) || inFrames == 0) return in;
  // The ceiling of inFrames * kAudioRate / rate, in 64 bits so the product cannot overflow: 100
  // frames at 11025 Hz give 200.
  const size_t outFrames = size_t((uint64_t(inFrames) * kAudioRate + rate - 1) / rate);
  std::vector<int16_t> out(outFrames * 2);
  for (size_t i = 0; i < outFrames; ++i) {
    // At 11025 Hz output frame 3 sits at source frame 1.5, so a = 1, b = 2, t = 0.5 and the two
    // are averaged; a and b are clamped so the tail repeats the last frame.
    const double at = double(i) * rate / kAudioRate;
    const size_t a = std::min(size_t(at), inFrames - 1);
    const size_t b = std::min(a + 1, inFrames - 1);
    const double t = at - double(a);
    for (size_t c = 0; c < 2; ++c)
      out[2 * i + c] = int16_t(std::lround(in[2 * a + c] * (1 - t) + in[2 * b + c] * t));
  }
  return out;
}

// 10^(dB/20) with dB = hundredths / 100, so -600 gives about 0.5; -10000 and below mute, 0 and
// above pass at full level.
float Attenuation(LONG hundredthsDb) {
  if (hundredthsDb <= -10000) return 0.0f;
  if (hundredthsDb >= 0) return 1.0f;
  return float(std::pow(10.0, double(hundredthsDb) / 2000.0));
}

}  // namespace

std::shared_ptr<const TAudioClip> MakeAudioClip(const WAVEFORMATEX& format, const BYTE* data,
                                                size_t bytes) {
  auto clip = std::make_shared<TAudioClip>();
  clip->Source.assign(data, data + bytes);
  if (AudioFormatPlayable(format))
    clip->Frames = Resample(ToStereo(format, data, bytes), format.nSamplesPerSec);
  return clip;
}

TGains GainsOf(LONG volume, LONG pan) {
  const float level = Attenuation(volume);
  TGains g;
  // A pan to the right attenuates only the left channel by its size, e.g. pan 600 halves the left,
  // and a pan to the left does the same to the right.
  g.Left = level * (pan > 0 ? Attenuation(-pan) : 1.0f);
  g.Right = level * (pan < 0 ? Attenuation(pan) : 1.0f);
  return g;
}
