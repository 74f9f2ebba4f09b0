// A growable block of bytes with a read/write position, as the datagram
// component fills and sends it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

enum TSeekOrigin : uint8_t { soFromBeginning, soFromCurrent, soFromEnd };

class TMemoryStream {
 public:
  // Writes count bytes at the position, growing the stream as needed; returns
  // the count written (0 for a negative count).
  int Write(const void* buffer, int count) {
    if (count <= 0) return 0;
    const size_t end = position_ + size_t(count);
    if (end > bytes_.size()) bytes_.resize(end);
    std::memcpy(bytes_.data() + position_, buffer, size_t(count));
    position_ = end;
    return count;
  }

  // Reads at most count bytes from the position; returns how many were read.
  int Read(void* buffer, int count) {
    if (count <= 0 || position_ >= bytes_.size()) return 0;
    const size_t n = std::min(size_t(count), bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return int(n);
  }

  int Position() const { return int(position_); }
  void SetPosition(int position) { Seek(position, soFromBeginning); }

  // Moves the position, kept within 0 .. Size; returns the new position.
  int Seek(int offset, TSeekOrigin origin) {
    int64_t base = 0;
    if (origin == soFromCurrent) base = int64_t(position_);
    if (origin == soFromEnd) base = int64_t(bytes_.size());
    const int64_t target = std::clamp<int64_t>(base + offset, 0, int64_t(bytes_.size()));
    position_ = size_t(target);
    return int(position_);
  }

  int Size() const { return int(bytes_.size()); }
  // New bytes are zero; the position stays within the new size.
  void SetSize(int size) {
    bytes_.resize(size_t(std::max(size, 0)));
    position_ = std::min(position_, bytes_.size());
  }

  void* Memory() { return bytes_.data(); }
  const void* Memory() const { return bytes_.data(); }
  void Clear() {
    bytes_.clear();
    position_ = 0;
  }

 private:
  std::vector<uint8_t> bytes_;
  size_t position_ = 0;
};
