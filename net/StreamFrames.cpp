/*
 * Buffers stream bytes and cuts whole messages out of them by a length function the caller gives.
 * front_ marks the bytes already taken, and those are erased only when new bytes are added.
 */
#include "net/StreamFrames.h"
#include <algorithm>
#include "platform/Sockets.h"

void TStreamFrames::Take(TCustomWinSocket& socket) {
  const int waiting = std::min(socket.ReceiveLength(), kMaxRead);
  if (waiting <= 0) return;
  Compact();
  const size_t at = buffer_.size();
  buffer_.resize(at + size_t(waiting));
  const int got = socket.ReceiveBuf(buffer_.data() + at, waiting);
  // A negative receive count keeps none of the space that was reserved for the read.
  buffer_.resize(at + size_t(std::max(got, 0)));
}

void TStreamFrames::Append(const uint8_t* bytes, size_t count) {
  Compact();
  buffer_.insert(buffer_.end(), bytes, bytes + count);
}

void TStreamFrames::Clear() {
  buffer_.clear();
  front_ = 0;
}

// Drops the bytes already taken, so the buffer holds only what waits.
void TStreamFrames::Compact() {
  buffer_.erase(buffer_.begin(), buffer_.begin() + ptrdiff_t(front_));
  front_ = 0;
}

TStreamFrames::TNext TStreamFrames::Next(TLength length, std::vector<uint8_t>& message) {
  const size_t waiting = Buffered();
  if (waiting == 0) return TNext::None;
  const uint8_t* front = buffer_.data() + front_;
  const int whole = length(front, waiting);
  // A kind that is refused, or an unfinished message already longer than kMaxFrame, drops
  // everything buffered. The first byte is handed back so it can be reported.
  if (whole < 0 || (whole == 0 && waiting > kMaxFrame)) {
    message.assign(front, front + 1);
    Clear();
    return TNext::Refused;
  }
  // Zero, or a length beyond what has arrived, leaves the bytes in place for a later read.
  if (whole == 0 || size_t(whole) > waiting) return TNext::None;
  message.assign(front, front + whole);
  front_ += size_t(whole);
  return TNext::Message;
}
