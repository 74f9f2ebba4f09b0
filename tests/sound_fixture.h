// Wave files made byte by byte for the sound tests: RIFF chunks and format
// blocks; the game's 35 wave files, and a plain reader of 16-bit PCM waves.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>
#include "tests/kit/Scratch.h"

namespace soundfix {

inline std::string U16(uint32_t v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
inline std::string U32(uint32_t v) { return U16(v & 0xFFFF) + U16(v >> 16); }

// A chunk: id, little-endian size, body, and a pad byte after an odd body.
inline std::string Chunk(const std::string& id, const std::string& body) {
  std::string c = id + U32(uint32_t(body.size())) + body;
  if (body.size() % 2) c.push_back('\0');
  return c;
}
// A chunk header that claims `size` bytes, followed by whatever is given.
inline std::string ChunkClaiming(const std::string& id, uint32_t size, const std::string& rest) {
  return id + U32(size) + rest;
}
inline std::string Riff(const std::string& body, const std::string& form = "WAVE") {
  return Chunk("RIFF", form + body);
}
// The 16 bytes of a "fmt " chunk.
inline std::string Fmt16(uint16_t tag = 1, uint16_t channels = 1, uint32_t rate = 22050,
                         uint16_t bits = 16) {
  const uint16_t align = uint16_t(channels * bits / 8);
  return U16(tag) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) + U16(bits);
}
// A whole PCM wave of the given sample bytes.
inline std::string Wave(const std::string& samples, uint16_t channels = 1, uint32_t rate = 22050,
                        uint16_t bits = 16) {
  return Riff(Chunk("fmt ", Fmt16(1, channels, rate, bits)) + Chunk("data", samples));
}

// The 35 files behind Sound/Talvo, in the order the station opens them.
inline const std::vector<std::string> kWaveFiles = {
    "MouseMove.wav", "MenuScroll.wav", "Object/Hut.wav",
    "Info/not_have_food_to_make_worker.wav", "Info/not_have_food_to_train_sward_soldier.wav",
    "Info/not_have_lumber.wav", "Info/not_have_lumber_to_make_hut.wav",
    "Info/not_have_lumber_to_make_lumberhouse.wav", "Info/not_have_lumber_to_trainhouse.wav",
    "Info/NotHaveAManForTrain.wav", "Say/yindee.wav", "Say/krab.wav", "Say/tub_trab.wav",
    "Object/LumberHouse.wav", "Object/TrainHouse.wav", "Say/kar_prom_laew.wav",
    "Say/sward_soldier_reply.wav", "Nuture/Birds1.wav", "Nuture/Birds2.wav",
    "Nuture/Birds3.wav", "Nuture/Birds4.wav", "Nuture/Birds5.wav", "Nuture/Birds6.wav",
    "Nuture/Birds7.wav", "Nuture/Birds8.wav", "Nuture/Birds9.wav", "Nuture/wolfhowl01.wav",
    "Nuture/wolfhowl02.wav", "Hit/knife_hit1.wav", "Hit/knife_hit2.wav", "Hit/knife_hit3.wav",
    "Hit/knife_hit4.wav", "Death/TGhDth00.wav", "Death/TGhDth01.wav", "Death/Explosion2.wav"};

// A wave the build generated into its run folder.
inline std::filesystem::path GeneratedWave(const std::string& file) { return RunDir() / "Sound/Talvo" / file; }

// A wave file as its "fmt " and "data" chunks give it; 16-bit samples only.
struct TPcmWave {
  uint16_t Tag = 0, Channels = 0, Bits = 0;
  uint32_t Rate = 0;
  std::vector<int16_t> Samples;  // interleaved when there are two channels
};

// Walks the chunks of a RIFF WAVE file; an empty wave when it is none.
inline TPcmWave ReadPcmWave(const std::filesystem::path& path) {
  const std::string b = ReadFile(path);
  auto u16 = [&b](size_t at) { return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8)); };
  auto u32 = [&](size_t at) { return uint32_t(u16(at)) | (uint32_t(u16(at + 2)) << 16); };
  TPcmWave w;
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return w;
  for (size_t at = 12; at + 8 <= b.size();) {
    const size_t size = u32(at + 4), body = at + 8;
    if (body + size > b.size()) return TPcmWave{};
    if (b.compare(at, 4, "fmt ") == 0 && size >= 16) {
      w.Tag = u16(body);
      w.Channels = u16(body + 2);
      w.Rate = u32(body + 4);
      w.Bits = u16(body + 14);
    } else if (b.compare(at, 4, "data") == 0 && w.Bits == 16) {
      for (size_t i = 0; i + 1 < size; i += 2) w.Samples.push_back(int16_t(u16(body + i)));
    }
    at = body + size + (size & 1);
  }
  return w;
}

}  // namespace soundfix
