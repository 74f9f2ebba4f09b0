// Reads hostile bytes as a run of bit fields and writes them back.
// Input: byte 0 picks the field width (1..40; real fields are at most 32
// wide), byte 1 the starting cursor (0..15), byte 2 how many bytes of the
// rest the codec may see; the rest is the message. Nothing may be touched
// outside either buffer, and for widths up to 32 every field read from the
// message and written into a zero-filled copy must give back the same bits.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "net/Codec.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// The bits of `data` between first and last must equal those of `copy`.
void CheckSameBits(const uint8_t* data, const uint8_t* copy, size_t size, uint32_t first,
                   uint32_t last) {
  for (uint32_t i = first; i < last; ++i) Check(GetBit(i, data, size) == GetBit(i, copy, size));
}

void RoundTrip(uint32_t width, uint32_t start, const uint8_t* data, size_t size,
               size_t visible) {
  std::vector<uint8_t> copy(size, 0);
  uint32_t reader = start, writer = start;
  // Run one field past the visible end so the out-of-bounds path is taken.
  const uint64_t stop = uint64_t(visible) * 8 + width;
  while (uint64_t(reader) + width <= stop) {
    const int32_t value = ReadBits(reader, width, data, visible);
    const std::string text = IntToBinaryString(uint32_t(value), width);
    Check(text.size() == width);
    WriteBits(writer, value, width, copy.data(), visible);
    Check(reader == writer);
  }
  // Wider fields lose their bits above 32 on the way back.
  if (width <= 32) CheckSameBits(data, copy.data(), visible, start, uint32_t(visible * 8));
  for (size_t i = visible; i < size; ++i) Check(copy[i] == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3 || size > 4096) return 0;
  const uint32_t width = 1 + data[0] % 40;
  const uint32_t start = data[1] % 16;
  const uint8_t* message = data + 3;
  const size_t length = size - 3;
  const size_t visible = length == 0 ? 0 : data[2] % (length + 1);
  // The codec sees a heap copy of exactly `visible` bytes, so the sanitizer
  // catches any access past its end.
  std::vector<uint8_t> exact(message, message + visible);
  RoundTrip(width, start, exact.data(), exact.size(), exact.size());
  RoundTrip(width, start, message, length, visible);
  return 0;
}
