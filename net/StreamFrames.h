// Messages cut out of a stream connection by their known lengths: one read
// may hold two messages or half of one. Reads are capped, and bytes that
// cannot start a message of this side are dropped with what was buffered.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class TCustomWinSocket;

class TStreamFrames {
 public:
  static constexpr int kMaxRead = 4096;       // bytes taken from the connection per read event
  static constexpr size_t kMaxFrame = 65536;  // longest message waited for

  // The whole length of the message at the front of the bytes, 0 while more
  // bytes are needed to tell or to finish it, -1 for a kind this side does
  // not take.
  using TLength = int (*)(const uint8_t* bytes, size_t size);

  // Takes what waits on the connection, at most kMaxRead bytes.
  void Take(TCustomWinSocket& socket);
  // Adds bytes received by other means.
  void Append(const uint8_t* bytes, size_t count) {
    buffer_.insert(buffer_.end(), bytes, bytes + count);
  }
  // Takes the next whole message into `message`; false when there is none.
  bool Next(TLength length, std::vector<uint8_t>& message);
  void Clear() { buffer_.clear(); }
  size_t Buffered() const { return buffer_.size(); }

 private:
  std::vector<uint8_t> buffer_;
};
