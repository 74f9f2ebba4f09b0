/*
 * Shared socket helpers: an owning descriptor wrapper, conversions between dotted text and
 * host-order addresses, the sending rule, bound non-blocking sockets, and registration of pollable
 * components.
 */
#include "platform/SocketsNet.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

TSocketHandle& TSocketHandle::operator=(TSocketHandle&& other) noexcept {
  // The self-check keeps a self-move from closing the descriptor it is about to keep.
  if (this != &other) Reset(other.Release());
  return *this;
}

void TSocketHandle::Reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

int TSocketHandle::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

bool ParseIPv4(const std::string& text, uint32_t& address) {
  in_addr parsed{};
  if (inet_pton(AF_INET, text.c_str(), &parsed) != 1) return false;
  // inet_pton gives network order; the rest of the code compares and shifts host-order values.
  address = ntohl(parsed.s_addr);
  return true;
}

std::string IPv4Text(uint32_t address) {
  in_addr raw{};
  raw.s_addr = htonl(address);
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &raw, text, sizeof text);
  return text;
}

sockaddr_in IPv4Endpoint(uint32_t address, int port) {
  sockaddr_in endpoint{};
  endpoint.sin_family = AF_INET;
  endpoint.sin_addr.s_addr = htonl(address);
  endpoint.sin_port = htons(uint16_t(port));
  return endpoint;
}

bool MaySendTo(const std::string& remoteIP, const std::string& localIP) {
  uint32_t remote = 0, local = 0;
  if (!ParseIPv4(remoteIP, remote)) return false;
  if ((remote >> 24) == 127) return true;
  // Comparing the top 24 bits tests for the same /24, so two addresses that differ only in their
  // last part pass. An unparsable local address allows only loopback.
  return ParseIPv4(localIP, local) && (remote >> 8) == (local >> 8);
}

TSocketHandle OpenBoundSocket(int type, const std::string& ip, int port) {
  uint32_t address = 0;
  // The range is checked before IPv4Endpoint narrows the port to 16 bits. Port 0 lets the system
  // choose one.
  if (!ParseIPv4(ip, address) || port < 0 || port > 65535) return TSocketHandle();
  TSocketHandle socket(::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!socket.Valid()) return socket;
  const int on = 1;
  setsockopt(socket.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  const sockaddr_in local = IPv4Endpoint(address, port);
  // On a failed bind an empty handle is returned, and the local socket's destructor closes the
  // descriptor.
  if (bind(socket.Get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
    return TSocketHandle();
  return socket;
}

TStationPollable::TStationPollable() : station_(TStation::Current()) {
  if (station_) station_->AddPollable(this);
}

TStationPollable::~TStationPollable() {
  if (station_) station_->RemovePollable(this);
}

std::string TStationPollable::OwnAddress() const {
  if (!BindAddress.empty()) return BindAddress;
  return station_ ? station_->LocalIP() : "127.0.0.1";
}
