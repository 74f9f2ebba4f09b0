// One in-game message being written or read: byte 0 is the kind, then bit
// fields through the codec from bit 8 on. The reader never reads past the
// bytes received; callers ask whether a field is there before they take it.
#pragma once
#include <cstdint>
#include <vector>
#include "Codec.h"

class TMessageWriter {
 public:
  // A zero-filled message of `length` bytes with its kind in byte 0.
  TMessageWriter(uint8_t kind, size_t length) : bytes_(length, 0) {
    if (!bytes_.empty()) bytes_[0] = kind;
  }
  void Put(int32_t value, uint32_t width) {
    WriteBits(cursor_, value, width, bytes_.data(), bytes_.size());
  }
  const uint8_t* Data() const { return bytes_.data(); }
  int Length() const { return int(bytes_.size()); }

 private:
  std::vector<uint8_t> bytes_;
  uint32_t cursor_ = 8;
};

class TMessageReader {
 public:
  TMessageReader(const uint8_t* data, int32_t length)
      : data_(data), size_(data && length > 0 ? size_t(length) : 0) {}
  // Whether `bits` more bits lie inside the message.
  bool Has(uint32_t bits) const { return uint64_t(cursor_) + bits <= uint64_t(size_) * 8; }
  int32_t Get(uint32_t width) { return ReadBits(cursor_, width, data_, size_); }
  // Entries of `entryBytes` each after the kind byte; a partial one is not counted.
  int32_t Entries(int32_t entryBytes) const {
    return size_ == 0 ? 0 : int32_t((size_ - 1) / size_t(entryBytes));
  }

 private:
  const uint8_t* data_;
  size_t size_;
  uint32_t cursor_ = 8;
};
