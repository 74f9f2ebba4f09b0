/*
 * Turns mono float samples into 16-bit PCM wave files and reads such files back. WriteWaveFile
 * builds a 44-byte RIFF header followed by little-endian samples. ReadWaveFile walks the chunk
 * list, takes the format from the "fmt " chunk and decodes the first "data" chunk after it. It
 * averages the channels into mono and resamples to kWaveRate through ToRate. Normalize and FadeOut
 * change samples in place.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include "assets/WaveDsp.h"

namespace assets {

namespace {

// Least significant byte first, as RIFF stores numbers: Put32 writes 0x12345678 as 78 56 34 12.
void Put16(std::string& out, uint32_t v) {
  out.push_back(char(v & 0xFF));
  out.push_back(char((v >> 8) & 0xFF));
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
// The uint8_t cast stops a byte such as 0xFF from sign-extending through char; callers must keep
// at + 1 inside b.
uint32_t Get16(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | (uint32_t(uint8_t(b[at + 1])) << 8);
}
uint32_t Get32(const std::string& b, size_t at) { return Get16(b, at) | (Get16(b, at + 2) << 16); }

// Linear-interpolation resampling whose length scales by kWaveRate / rate: with rate at half of
// kWaveRate, n doubles and out[1] lands at position 0.5, half in[0] plus half in[1]; positions
// past the end hold the last sample.
TSamples ToRate(const TSamples& in, uint32_t rate) {
  if (rate == uint32_t(kWaveRate) || in.empty()) return in;
  const size_t n = size_t(double(in.size()) * kWaveRate / rate);
  TSamples out(n);
  for (size_t i = 0; i < n; ++i) {
    const double at = double(i) * rate / kWaveRate;
    const size_t a = std::min(size_t(at), in.size() - 1);
    const size_t b = std::min(a + 1, in.size() - 1);
    const float t = float(at - double(a));
    out[i] = in[a] * (1 - t) + in[b] * t;
  }
  return out;
}

}  // namespace

// Scales so the largest magnitude becomes peak; an empty or silent buffer is left alone, which
// also avoids dividing by zero.
void Normalize(TSamples& s, float peak) {
  float most = 0;
  for (float v : s) most = std::max(most, std::fabs(v));
  if (most <= 0) return;
  for (float& v : s) v *= peak / most;
}

// Raised-cosine fade over the last n samples, with n capped at the buffer length: the last sample
// (d = 0) becomes 0, and d = n/2 keeps half its level.
void FadeOut(TSamples& s, double seconds) {
  const size_t n = std::min(s.size(), SamplesOf(seconds));
  for (size_t d = 0; d < n; ++d)  // d: samples before the last one
    s[s.size() - 1 - d] *= float(0.5 * (1 - std::cos(kPi * double(d) / double(n))));
}

bool WriteWaveFile(const std::string& path, const TSamples& s) {
  // Two bytes per mono 16-bit sample; 36 + bytes is everything after the first 8 bytes of the
  // file.
  const uint32_t bytes = uint32_t(s.size() * 2);
  std::string out = "RIFF";
  Put32(out, 36 + bytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);              // PCM
  Put16(out, 1);              // mono
  Put32(out, kWaveRate);
  Put32(out, kWaveRate * 2);  // bytes per second
  Put16(out, 2);              // block align
  Put16(out, 16);             // bits
  out += "data";
  Put32(out, bytes);
  for (float v : s) {
    // Clamping first keeps the result within -32767..32767, so the int16_t cast never wraps.
    const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    Put16(out, uint32_t(uint16_t(int16_t(q))));
  }
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(out.data(), std::streamsize(out.size()));
  return bool(f);
}

bool ReadWaveFile(const std::string& path, TSamples& out) {
  std::ifstream f(path, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(f)), {});
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
  uint32_t channels = 0, rate = 0, bits = 0;
  // Each chunk is an 8-byte id and size followed by data padded to an even length, hence the size
  // & 1 in the step; a data chunk met before any fmt chunk fails because channels is still 0.
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint64_t size = Get32(b, at + 4);
    const size_t data = at + 8;
    if (b.compare(at, 4, "fmt ") == 0 && size >= 16 && data + 16 <= b.size()) {
      channels = Get16(b, data + 2);
      rate = Get32(b, data + 4);
      bits = Get16(b, data + 14);
    } else if (b.compare(at, 4, "data") == 0) {
      if (channels == 0 || channels > 2 || (bits != 8 && bits != 16) || rate == 0) return false;
      const size_t width = bits / 8 * channels;
      // Frames are limited to the bytes actually present, so a truncated file gives fewer samples
      // instead of reading past the end.
      const size_t frames = size_t(std::min<uint64_t>(size, b.size() - data)) / width;
      TSamples mono(frames);
      for (size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (uint32_t c = 0; c < channels; ++c) {
          const size_t p = data + i * width + c * (bits / 8);
          // 8-bit samples are unsigned around 128 and 16-bit ones are signed; both are scaled to
          // about -1..1.
          sum += bits == 8 ? (float(uint8_t(b[p])) - 128) / 128 : float(int16_t(Get16(b, p))) / 32768;
        }
        mono[i] = sum / float(channels);
      }
      out = ToRate(mono, rate);
      return true;
    }
    at = size_t(data + size + (size & 1));
  }
  return false;
}

}  // namespace assets
