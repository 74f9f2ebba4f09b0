#include "net/Codec.h"

namespace {
// Whether the byte of a bit index lies in the buffer; the index is wide so
// that a cursor near 2^32 plus a field width never wraps into the buffer.
bool InBuffer(uint64_t bitIndex, size_t size) { return bitIndex / 8 < size; }
}  // namespace

void PutBit(uint32_t& cursor, uint8_t bit, uint8_t* buffer, size_t size) {
  if (InBuffer(cursor, size)) buffer[cursor / 8] |= uint8_t(bit << (7 - cursor % 8));
  ++cursor;
}

uint8_t GetBit(uint32_t bitIndex, const uint8_t* data, size_t size) {
  if (!InBuffer(bitIndex, size)) return 0;
  return (data[bitIndex / 8] & (0x80u >> (bitIndex % 8))) != 0 ? 1 : 0;
}

std::string IntToBinaryString(uint32_t value, uint32_t width) {
  std::string text(width, '0');
  for (uint32_t i = width; i > 0; --i) {
    if (value & 1u) text[i - 1] = '1';
    value >>= 1;
  }
  return text;
}

void WriteBits(uint32_t& cursor, int32_t value, uint32_t width, uint8_t* buffer,
               size_t size) {
  const std::string bits = IntToBinaryString(uint32_t(value), width);
  for (size_t k = 0; k < bits.size(); ++k) {
    const uint64_t index = uint64_t(cursor) + k;
    if (index > UINT32_MAX) break;  // a wrapped cursor would land at the start
    uint32_t at = uint32_t(index);
    PutBit(at, bits[k] == '0' ? 0 : 1, buffer, size);
  }
  cursor += width;
}

int32_t ReadBits(uint32_t& cursor, uint32_t width, const uint8_t* data, size_t size) {
  uint32_t result = 0;
  // Bit k of the field (k = 0 at the cursor) lands at position width-1-k;
  // positions above 31 do not fit the result and are dropped.
  for (uint32_t k = 0; k < width; ++k) {
    const uint32_t position = width - 1 - k;
    if (position >= 32) continue;
    const uint64_t index = uint64_t(cursor) + k;
    if (index > UINT32_MAX) break;
    result |= uint32_t(GetBit(uint32_t(index), data, size)) << position;
  }
  cursor += width;
  return int32_t(result);
}
