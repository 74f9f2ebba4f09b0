#include "platform/SocketsUdp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace {
constexpr int kMaxDatagram = 65507;         // largest IPv4 UDP payload
// Taken from one socket in one poll: a flood holds up a frame, or the input
// of the loop's pass, no longer than this many datagrams take to handle; what
// waits beyond it is taken in the next pass.
constexpr int kMaxDatagramsPerPoll = 1024;
constexpr int kReceiveBuffer = 4 << 20;     // bytes asked for each socket's queue (the system may give less)

// A datagram socket bound to ip:port with a large receive queue.
TSocketHandle OpenDatagramSocket(const std::string& ip, int port) {
  TSocketHandle socket = OpenBoundSocket(SOCK_DGRAM, ip, port);
  if (socket.Valid()) setsockopt(socket.Get(), SOL_SOCKET, SO_RCVBUF, &kReceiveBuffer, sizeof kReceiveBuffer);
  return socket;
}
}  // namespace

void TNMUDP::SetLocalPort(int port) {
  LocalPort = port;
  EnsureBound();
}

bool TNMUDP::EnsureBound() {
  const std::string address = OwnAddress();
  if (socket_.Valid() && boundPort_ == LocalPort && boundAddress_ == address) return true;
  socket_.Reset();
  boundPort_ = -1;
  socket_ = OpenDatagramSocket(address, LocalPort);
  if (!socket_.Valid()) return false;
  boundPort_ = LocalPort;
  boundAddress_ = address;
  return true;
}

bool TNMUDP::SendStream(const TMemoryStream& stream) {
  return SendBuffer(stream.Memory(), stream.Size());
}

bool TNMUDP::SendBuffer(const void* data, int count) {
  uint32_t remote = 0;
  if (count < 0 || count > kMaxDatagram || (count > 0 && !data)) return false;
  if (RemotePort <= 0 || RemotePort > 65535 || !ParseIPv4(RemoteHost, remote)) return false;
  if (!MaySendTo(RemoteHost, OwnAddress()) || !EnsureBound()) return false;
  const sockaddr_in to = IPv4Endpoint(remote, RemotePort);
  const ssize_t sent = sendto(socket_.Get(), data, size_t(count), MSG_DONTWAIT | MSG_NOSIGNAL,
                              reinterpret_cast<const sockaddr*>(&to), sizeof to);
  return sent == count;
}

int TNMUDP::ReadBuffer(void* buffer, int count) const {
  if (count <= 0 || !buffer) return 0;
  const int n = std::min(count, received_.Length);
  if (n > 0) std::memcpy(buffer, received_.Bytes, size_t(n));
  return n;
}

void TNMUDP::EnsurePeerSocket() {
  const TPeerEnds ends{boundAddress_, boundPort_, RemoteHost, RemotePort};
  if (ends == peerEnds_) return;  // also when it could not be had: not tried again each poll
  peerEnds_ = ends;
  peerSocket_.Reset();
  uint32_t remote = 0;
  if (RemotePort <= 0 || RemotePort > 65535 || !ParseIPv4(RemoteHost, remote) ||
      !MaySendTo(RemoteHost, boundAddress_))
    return;
  peerSocket_ = OpenDatagramSocket(boundAddress_, boundPort_);
  const sockaddr_in to = IPv4Endpoint(remote, RemotePort);
  if (peerSocket_.Valid() && connect(peerSocket_.Get(), reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0)
    peerSocket_.Reset();
}

void TNMUDP::Drain(const TSocketHandle& socket) {
  for (int i = 0; i < kMaxDatagramsPerPoll && socket.Valid(); ++i) {
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    const ssize_t n = recvfrom(socket.Get(), inbox_.data(), inbox_.size(), MSG_DONTWAIT,
                               reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (n < 0) break;  // nothing more waiting (or an error the next poll meets again)
    received_ = {inbox_.data(), int(n)};
    ReportOne(int(n), IPv4Text(ntohl(from.sin_addr.s_addr)), ntohs(from.sin_port));
  }
}

void TNMUDP::Poll() {
  TPollGuard guard(polling_);
  if (!guard.Entered() || !EnsureBound()) return;
  if (inbox_.empty()) inbox_.resize(kMaxDatagram + 1);
  Drain(peerSocket_);  // what the last peer sent, before its socket may change
  Drain(socket_);
  if (socket_.Valid()) EnsurePeerSocket();
}

void TNMUDP::AddWaitSockets(std::vector<int>& into) const {
  if (polling_) return;  // a box opened inside its event: no poll of this loop reads it
  for (const TSocketHandle* socket : {&peerSocket_, &socket_})
    if (socket->Valid()) into.push_back(socket->Get());
}

void TNMUDP::ReportOne(int byteCount, const std::string& fromIP, int port) {
  if (OnDataReceived) OnDataReceived(this, byteCount, fromIP, port);
  received_ = {};
}
