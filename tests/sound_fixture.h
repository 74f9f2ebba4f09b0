// Wave files made byte by byte for the sound tests: RIFF chunks, format
// blocks, and a scratch folder to put them in.
#pragma once
#include <stdlib.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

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

// 16-bit little-endian samples.
inline std::string Samples16(std::initializer_list<int16_t> values) {
  std::string s;
  for (int16_t v : values) s += U16(uint16_t(v));
  return s;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(),
                                                                std::streamsize(bytes.size()));
}

// A fresh folder under the system's temporary folder, removed at the end.
class TScratch {
 public:
  TScratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "talvo-sound-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~TScratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& Dir() const { return dir_; }
  std::string Put(const std::string& name, const std::string& bytes) const {
    WriteFile(dir_ / name, bytes);
    return (dir_ / name).string();
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace soundfix
