/*
 * Non-blocking, buffered TCP for components the station polls. Each connection queues outgoing
 * bytes that Flush pushes into the kernel, and keeps incoming bytes that Fill reads up to a cap.
 * Exchange does both, in that order. Server and client do their I/O inside Poll, which a guard
 * keeps from nesting. A connection whose peer has gone is closed only after its handler has seen
 * the last bytes.
 */
#include "platform/SocketsTcp.h"

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
// At this many unread bytes Fill stops reading and leaves the rest in the kernel.
constexpr size_t kMaxInbound = 64 * 1024;    // unread bytes held per connection
// When a message would take unsent bytes past this, SendBuf returns -1 and queues none of it.
constexpr size_t kMaxOutbound = 256 * 1024;  // unsent bytes held per connection
constexpr int kMaxAcceptsPerPoll = 1024;  // the listen queue is drained each poll, up to this

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }
}  // namespace

// --- one connection ------------------------------------------------------------

// Each message goes out as soon as it is sent: the messages are small and
// each is awaited, so none waits behind an earlier one's acknowledgement to
// be joined with later bytes.
void TCustomWinSocket::Attach(TSocketHandle handle, TState state, std::string remoteAddress) {
  Close();
  const int on = 1;
  if (handle.Valid()) setsockopt(handle.Get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  handle_ = std::move(handle);
  state_ = state;
  remoteAddress_ = std::move(remoteAddress);
}

void TCustomWinSocket::Close() {
  handle_.Reset();
  state_ = TState::Closed;
  inbound_.clear();
  outbound_.clear();
  peerClosed_ = false;
}

int TCustomWinSocket::SendBuf(const void* buffer, int count) {
  if (!Connected() || count < 0 || (count > 0 && !buffer)) return -1;
  if (outbound_.size() + size_t(count) > kMaxOutbound) return -1;
  const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
  outbound_.insert(outbound_.end(), bytes, bytes + count);
  Flush();
  // Flush may have closed the connection, which also discards the message just queued, so the
  // caller gets -1.
  return Connected() ? count : -1;
}

// Bytes are taken from the front: with 100 held and count 40, it returns 40 and keeps 60 in order.
int TCustomWinSocket::ReceiveBuf(void* buffer, int count) {
  if (count <= 0 || !buffer) return 0;
  const size_t n = std::min(size_t(count), inbound_.size());
  std::memcpy(buffer, inbound_.data(), n);
  inbound_.erase(inbound_.begin(), inbound_.begin() + ptrdiff_t(n));
  return int(n);
}

// Adds our two buffers to the kernel's send and receive queues. A failed ioctl or an absent
// descriptor counts as 0.
int TCustomWinSocket::InTransit() const {
  int unacknowledged = 0, unread = 0;
  if (handle_.Valid()) {
    if (ioctl(handle_.Get(), SIOCOUTQ, &unacknowledged) != 0) unacknowledged = 0;
    if (ioctl(handle_.Get(), SIOCINQ, &unread) != 0) unread = 0;
  }
  return int(outbound_.size() + inbound_.size()) + unacknowledged + unread;
}

void TCustomWinSocket::Flush() {
  while (Connected() && !outbound_.empty()) {
    const ssize_t n = send(handle_.Get(), outbound_.data(), outbound_.size(),
                           MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      outbound_.erase(outbound_.begin(), outbound_.begin() + n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && WouldBlock(errno)) {
      break;
    } else {
      // A send returning 0 also lands here; Close empties the outbound buffer, which ends the
      // loop.
      Close();  // the peer is gone: drop the connection quietly
    }
  }
}

void TCustomWinSocket::Fill() {
  uint8_t chunk[16 * 1024];
  while (Connected() && !peerClosed_ && inbound_.size() < kMaxInbound) {
    // This keeps inbound_ within kMaxInbound: with 60 KiB unread, at most 4 KiB is read.
    const size_t room = std::min(sizeof chunk, kMaxInbound - inbound_.size());
    const ssize_t n = recv(handle_.Get(), chunk, room, MSG_DONTWAIT);
    if (n > 0) {
      inbound_.insert(inbound_.end(), chunk, chunk + n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && WouldBlock(errno)) {
      break;
    } else {
      // The connection stays open so the bytes that came before the close can still be read.
      peerClosed_ = true;  // orderly close or reset: hand on what came first
    }
  }
}

// Flushing first lets replies queued by the last handler leave before new input is read. The
// result is true while any unread bytes remain, including leftovers from earlier polls.
bool TCustomWinSocket::Exchange() {
  Flush();
  Fill();
  return Connected() && !inbound_.empty();
}

// --- server ------------------------------------------------------------------

int TServerWinSocket::ActiveConnections() const {
  return int(std::count_if(accepted_.begin(), accepted_.end(),
                           [](const auto& c) { return c->Connected(); }));
}

// index counts only open connections: for open, closed, open, index 1 gives the third entry. Out
// of range, including negative, gives null.
TCustomWinSocket* TServerWinSocket::Connections(int index) const {
  for (const auto& c : accepted_) {
    if (!c->Connected()) continue;
    if (index-- == 0) return c.get();
  }
  return nullptr;
}

void TServerSocket::SetActive(bool active) {
  if (!active) {
    // The closed connections stay listed until a later Poll's ReleaseClosed reports them.
    listener_.Reset();
    for (auto& c : Socket.accepted_) c->Close();
    return;
  }
  if (Active()) return;
  TSocketHandle listener = OpenBoundSocket(SOCK_STREAM, OwnAddress(), Port);
  if (listener.Valid() && listen(listener.Get(), SOMAXCONN) == 0) listener_ = std::move(listener);
}

void TServerSocket::Poll() {
  TPollGuard guard(polling_);
  if (!guard.Entered()) return;
  // Accepting first lets a new connection be served in the same poll; releasing last reports
  // everything closed during it.
  AcceptWaiting();
  ServeConnections();
  ReleaseClosed();
}

void TServerSocket::AcceptWaiting() {
  size_t open = size_t(Socket.ActiveConnections());
  for (int i = 0; i < kMaxAcceptsPerPoll && Active(); ++i) {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    TSocketHandle handle(accept4(listener_.Get(), reinterpret_cast<sockaddr*>(&peer), &length,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!handle.Valid()) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      break;
    }
    // A handler may have closed connections meanwhile: count again when full.
    if (open >= kMaxConnections) open = size_t(Socket.ActiveConnections());
    // Accepting before refusing takes the connection off the listen queue, so it is not met again
    // on later polls.
    if (open >= kMaxConnections) continue;  // refused: the handle closes at once
    ++open;
    auto connection = std::make_unique<TCustomWinSocket>();
    connection->Attach(std::move(handle), TCustomWinSocket::TState::Open,
                       IPv4Text(ntohl(peer.sin_addr.s_addr)));
    TCustomWinSocket* accepted = connection.get();
    Socket.accepted_.push_back(std::move(connection));
    if (OnAccept) OnAccept(this, accepted);
  }
}

void TServerSocket::ServeConnections() {
  // A handler may send, close a connection or deactivate the server; the
  // connections are freed only by ReleaseClosed, so walk by index over those
  // there were when the round began.
  const size_t count = Socket.accepted_.size();
  for (size_t i = 0; i < count; ++i) {
    TCustomWinSocket* connection = Socket.accepted_[i].get();
    if (!connection->Connected()) continue;
    if (connection->Exchange() && OnClientRead) OnClientRead(this, connection);
    if (connection->PeerClosed()) connection->Close();
  }
}

void TServerSocket::ReleaseClosed() {
  auto& all = Socket.accepted_;
  const auto open = std::stable_partition(all.begin(), all.end(),
                                          [](const auto& c) { return c->Connected(); });
  // Closed connections are moved out before the erase and live until this function returns, so the
  // pointer given to OnClientDisconnect is valid only during the call.
  std::vector<std::unique_ptr<TCustomWinSocket>> closed(std::make_move_iterator(open),
                                                        std::make_move_iterator(all.end()));
  all.erase(open, all.end());
  for (auto& c : closed)
    if (OnClientDisconnect) OnClientDisconnect(this, c.get());
}

// --- client ------------------------------------------------------------------

namespace {

// Unlisted errors map to ceOther, including 0 when FinishConnect's getsockopt itself fails.
TConnectError ConnectErrorOf(int error) {
  switch (error) {
    case ECONNREFUSED: return ceRefused;
    case ETIMEDOUT: return ceNoAnswer;
    case EHOSTUNREACH:
    case ENETUNREACH: return ceUnreachable;
    case EACCES:
    case EPERM: return ceNotAllowed;
    default: return ceOther;
  }
}

}  // namespace

// With the socket closed, setting wanted_ makes the next Poll report the failure through
// OnDisconnect.
void TClientSocket::FailAtOnce(TConnectError why) {
  connectError_ = why;
  wanted_ = true;
}

void TClientSocket::SetActive(bool active) {
  // Deactivating clears wanted_, so a close the caller asked for is never reported through
  // OnDisconnect.
  if (active && Active()) return;
  Socket.Close();
  wanted_ = false;
  connectError_ = ceNone;
  if (!active) return;
  uint32_t remote = 0;
  const std::string own = OwnAddress();
  if (Port <= 0 || Port > 65535 || !ParseIPv4(Address, remote) || !MaySendTo(Address, own))
    return FailAtOnce(ceNotAllowed);
  TSocketHandle handle = OpenBoundSocket(SOCK_STREAM, own, 0);
  if (!handle.Valid()) return FailAtOnce(ceOther);
  const sockaddr_in to = IPv4Endpoint(remote, Port);
  // On a non-blocking socket EINPROGRESS is the usual answer; FinishConnect learns the outcome.
  if (connect(handle.Get(), reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0 &&
      errno != EINPROGRESS)
    return FailAtOnce(ConnectErrorOf(errno));
  // Even an at-once connection is reported by the next poll.
  Socket.Attach(std::move(handle), TCustomWinSocket::TState::Connecting, Address);
  wanted_ = true;
}

void TClientSocket::FinishConnect() {
  pollfd waiting{Socket.Handle(), POLLOUT, 0};
  // A finished connect makes the socket writable whether it succeeded or failed; SO_ERROR tells
  // which.
  if (poll(&waiting, 1, 0) <= 0) return;  // still connecting
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(Socket.Handle(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
    connectError_ = ConnectErrorOf(error);
    Socket.Close();  // refused or unreachable: inactive, reported below
    return;
  }
  Socket.state_ = TCustomWinSocket::TState::Open;
  if (OnConnect) OnConnect(this, &Socket);
}

void TClientSocket::Poll() {
  TPollGuard guard(polling_);
  if (!guard.Entered()) return;
  if (Socket.state_ == TCustomWinSocket::TState::Connecting) FinishConnect();
  if (Socket.Connected()) {
    if (Socket.Exchange() && OnRead) OnRead(this, &Socket);
    if (Socket.PeerClosed()) Socket.Close();
  }
  // wanted_ is cleared before the handler runs, so a reconnect made inside OnDisconnect stays
  // wanted.
  if (wanted_ && !Active()) {
    wanted_ = false;
    if (OnDisconnect) OnDisconnect(this, &Socket);
  }
}
