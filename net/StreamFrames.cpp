#include "StreamFrames.h"
#include <algorithm>
#include "Sockets.h"

void TStreamFrames::Take(TCustomWinSocket& socket) {
  const int waiting = std::min(socket.ReceiveLength(), kMaxRead);
  if (waiting <= 0) return;
  const size_t at = buffer_.size();
  buffer_.resize(at + size_t(waiting));
  const int got = socket.ReceiveBuf(buffer_.data() + at, waiting);
  buffer_.resize(at + size_t(std::max(got, 0)));
}

bool TStreamFrames::Next(TLength length, std::vector<uint8_t>& message) {
  if (buffer_.empty()) return false;
  const int whole = length(buffer_.data(), buffer_.size());
  if (whole < 0 || (whole == 0 && buffer_.size() > kMaxFrame)) {
    buffer_.clear();
    return false;
  }
  if (whole == 0 || size_t(whole) > buffer_.size()) return false;
  message.assign(buffer_.begin(), buffer_.begin() + whole);
  buffer_.erase(buffer_.begin(), buffer_.begin() + whole);
  return true;
}
