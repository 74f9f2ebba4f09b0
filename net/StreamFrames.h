// Messages cut out of a stream connection by their known lengths: one read
// may hold two messages or half of one. Reads are capped. Bytes that cannot
// start a message of this side, or a message longer than any this side
// waits for, end the stream: nothing after them can be told apart, so the
// connection is to be closed.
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
  void Append(const uint8_t* bytes, size_t count);
  enum class TNext {
    None,     // no whole message waits yet
    Message,  // the next message is in `message`
    Refused,  // the bytes at the front are no message of this side; all are
              // dropped, and `message` holds the first of them
  };
  // Takes the next whole message into `message`.
  TNext Next(TLength length, std::vector<uint8_t>& message);
  void Clear();
  // Bytes received and not yet taken as messages.
  size_t Buffered() const { return buffer_.size() - front_; }

 private:
  void Compact();

  std::vector<uint8_t> buffer_;
  size_t front_ = 0;  // bytes at the start of buffer_ already taken
};
