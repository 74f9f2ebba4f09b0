// Loopback traffic for the tests, fuzz targets and benchmarks: waiting while
// the kernel carries bytes, a bare datagram port standing in for another
// station, and the ends of bare stream connections.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "platform/Sockets.h"

using Bytes = std::vector<uint8_t>;

// Repeats `step` until `done` holds; loopback may take a moment to carry
// bytes, so each round waits a millisecond. False after about three seconds.
bool Within(const std::function<void()>& step, const std::function<bool()>& done);
// Gives loopback time to deliver anything that is under way, stepping meanwhile.
void Settle(const std::function<void()>& step, int rounds = 30);

struct TDatagram {
  Bytes Data;
  int Count = -1;  // the byte count the event reported
  std::string FromIP;
  int FromPort = 0;
};

// A bare datagram port on one address, as another station's NMUDP1 would be:
// it keeps every datagram it receives when polled.
class TRawPort {
 public:
  TRawPort(const std::string& address, int port);
  bool SendTo(const std::string& host, int port, const Bytes& bytes);

  TNMUDP Udp;
  std::vector<TDatagram> Got;
};

// Opens a connection from the address `from` to `to`:`port`.
void Dial(TClientSocket& client, const std::string& from, const std::string& to, int port);
// Starts listening on `address`:`port`.
void Listen(TServerSocket& server, const std::string& address, int port);
// The bytes a connection received so far.
Bytes TakeAll(TCustomWinSocket& socket);
// Adds the bytes a connection received so far to `into`.
void TakeInto(Bytes& into, TCustomWinSocket& socket);
