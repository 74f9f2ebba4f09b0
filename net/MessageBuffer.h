// One in-game message being written or read: byte 0 is the kind, then the
// fields of its layout (LanProtocol.h) through the codec from bit 8 on, the
// layout repeated for each entry of the kinds that list entries. Both sides
// take every field's width from the layout; the reader checks before each
// field that the message still holds it, and never reads past its end.
#pragma once
#include <cstdint>
#include <vector>
#include "net/Codec.h"
#include "net/LanProtocol.h"

class TMessageWriter {
 public:
  // A zero-filled message of `entries` times the layout, its kind in byte 0.
  TMessageWriter(uint8_t kind, const TLayout& layout, size_t entries = 1)
      : bytes_(size_t(KindBytes) + size_t(layout.Bytes()) * entries, 0), layout_(layout) {
    bytes_[0] = kind;
  }
  // Writes the next fields of the layout, in order.
  template <class... Values>
  void Put(Values... values) {
    (PutOne(int32_t(values)), ...);
  }
  const uint8_t* Data() const { return bytes_.data(); }
  int Length() const { return int(bytes_.size()); }

 private:
  void PutOne(int32_t value) {
    WriteBits(cursor_, value, layout_.Widths[field_], bytes_.data(), bytes_.size());
    field_ = (field_ + 1) % layout_.Fields();
  }

  std::vector<uint8_t> bytes_;
  TLayout layout_;
  int field_ = 0;
  uint32_t cursor_ = 8 * KindBytes;
};

class TMessageReader {
 public:
  TMessageReader(const uint8_t* data, int32_t length, const TLayout& layout)
      : data_(data), size_(data && length > 0 ? size_t(length) : 0), layout_(layout) {}
  // Whole entries of the layout after the kind byte; a partial one is not counted.
  int32_t Entries() const {
    return size_ < size_t(KindBytes) ? 0 : int32_t((size_ - KindBytes) / size_t(layout_.Bytes()));
  }
  // Reads the next field of the layout into `value`: an 8-bit field as 0 to
  // 255, a 32-bit one as the signed value written. False, with nothing read,
  // when the message ends before the field does.
  bool Get(int32_t& value) {
    const uint32_t width = layout_.Widths[field_];
    if (uint64_t(cursor_) + width > uint64_t(size_) * 8) return false;
    value = ReadBits(cursor_, width, data_, size_);
    field_ = (field_ + 1) % layout_.Fields();
    return true;
  }
  // Reads the next fields in order; false when the message ends before the last.
  template <class... Values>
  bool Get(int32_t& first, Values&... rest) {
    return Get(first) && (Get(rest) && ...);
  }

 private:
  const uint8_t* data_;
  size_t size_;
  TLayout layout_;
  int field_ = 0;
  uint32_t cursor_ = 8 * KindBytes;
};
