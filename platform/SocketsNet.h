// What the socket components share: descriptors that close themselves,
// dotted IPv4 text, the rule of where a station may send, and polling
// registration with the station.
#pragma once
#include <netinet/in.h>
#include <cstdint>
#include <string>
#include "platform/Station.h"

// A socket descriptor that closes itself.
class TSocketHandle {
 public:
  TSocketHandle() = default;
  explicit TSocketHandle(int fd) : fd_(fd) {}
  ~TSocketHandle() { Reset(); }
  TSocketHandle(TSocketHandle&& other) noexcept : fd_(other.Release()) {}
  TSocketHandle& operator=(TSocketHandle&& other) noexcept;
  TSocketHandle(const TSocketHandle&) = delete;
  TSocketHandle& operator=(const TSocketHandle&) = delete;

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  void Reset(int fd = -1);
  int Release();

 private:
  int fd_ = -1;
};

// "a.b.c.d" with four decimal parts to a host-order address; false for any
// other text (no name lookup).
bool ParseIPv4(const std::string& text, uint32_t& address);
// A host-order address as dotted text.
std::string IPv4Text(uint32_t address);
// The socket address of a host-order address and a port.
sockaddr_in IPv4Endpoint(uint32_t address, int port);

// Whether a station whose own address is localIP may send to remoteIP:
// anywhere in 127.0.0.0/8, otherwise only inside the station's own /24.
bool MaySendTo(const std::string& remoteIP, const std::string& localIP);

// A non-blocking socket of the type (SOCK_DGRAM, SOCK_STREAM) bound to
// ip:port with SO_REUSEADDR; invalid when it cannot be had.
TSocketHandle OpenBoundSocket(int type, const std::string& ip, int port);

// A component that the station polls: it registers with the station that is
// current when it is made (none: tests poll it directly) and leaves it when
// destroyed.
class TStationPollable : public TPollable {
 public:
  TStationPollable();
  ~TStationPollable() override;
  TStationPollable(const TStationPollable&) = delete;
  TStationPollable& operator=(const TStationPollable&) = delete;

  // The address this component binds: its own BindAddress when set, else its
  // station's address, else 127.0.0.1.
  std::string OwnAddress() const;

  // Empty: bind the station's own address. Tests without a station set it.
  std::string BindAddress;

 private:
  TStation* station_;
};

// Marks a component as inside its Poll, so that a handler that pumps the
// station (a modal box) does not poll it again halfway through an event.
class TPollGuard {
 public:
  explicit TPollGuard(bool& busy) : busy_(busy), entered_(!busy) { busy_ = true; }
  ~TPollGuard() {
    if (entered_) busy_ = false;
  }
  TPollGuard(const TPollGuard&) = delete;
  TPollGuard& operator=(const TPollGuard&) = delete;
  bool Entered() const { return entered_; }

 private:
  bool& busy_;
  bool entered_;
};
