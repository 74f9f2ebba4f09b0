// One in-game message being written or read: byte 0 is the kind, then the
// fields of its layout (LanProtocol.h) through the codec from bit 8 on, the
// layout repeated for each entry of the kinds that list entries. Both sides
// take every field's width from the layout, one entry per call, and a call
// with more or fewer values than the layout has fields does not compile. The
// reader checks before each field that the message still holds it, and
// never reads past its end.
#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>
#include "net/Codec.h"
#include "net/LanProtocol.h"

template <class Layout>
class TMessageWriter {
 public:
  // A zero-filled message of `entries` times the layout, its kind in byte 0.
  TMessageWriter(uint8_t kind, Layout, size_t entries = 1)
      : bytes_(size_t(KindBytes) + size_t(Layout::Bytes()) * entries, 0) {
    bytes_[0] = kind;
  }
  // Writes the next entry: one value for each field of the layout, in order.
  template <class... Values>
  void Put(Values... values) {
    static_assert(sizeof...(Values) == Layout::kFields, "one value for each field of the layout");
    int field = 0;
    (WriteBits(cursor_, int32_t(values), Layout::kWidths[field++], bytes_.data(), bytes_.size()), ...);
  }
  const uint8_t* Data() const { return bytes_.data(); }
  int Length() const { return int(bytes_.size()); }

 private:
  std::vector<uint8_t> bytes_;
  uint32_t cursor_ = 8 * KindBytes;
};

template <class Layout>
class TMessageReader {
 public:
  TMessageReader(const uint8_t* data, int32_t length, Layout)
      : data_(data), size_(data && length > 0 ? size_t(length) : 0) {}
  // Whole entries of the layout after the kind byte; a partial one is not counted.
  int32_t Entries() const {
    return size_ < size_t(KindBytes) ? 0 : int32_t((size_ - KindBytes) / size_t(Layout::Bytes()));
  }
  // Reads the next entry, one variable for each field of the layout, in
  // order: an 8-bit field as 0 to 255, a 32-bit one as the signed value
  // written. False when the message ends before the entry does; the fields
  // before that point are read, the rest left as they were.
  template <class... Values>
  bool Get(Values&... values) {
    static_assert(sizeof...(Values) == Layout::kFields, "one variable for each field of the layout");
    static_assert((std::is_same_v<Values, int32_t> && ...), "fields are read into int32_t");
    int field = 0;
    return (GetOne(values, Layout::kWidths[field++]) && ...);
  }

 private:
  bool GetOne(int32_t& value, uint32_t width) {
    if (uint64_t(cursor_) + width > uint64_t(size_) * 8) return false;
    value = ReadBits(cursor_, width, data_, size_);
    return true;
  }

  const uint8_t* data_;
  size_t size_;
  uint32_t cursor_ = 8 * KindBytes;
};
