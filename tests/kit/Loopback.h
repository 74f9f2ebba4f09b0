// Loopback traffic for the tests, fuzz targets and benchmarks: waiting for
// what the kernel carries, markers that show when all a sender sent before
// them has arrived, a bare datagram port standing in for another station,
// and the ends of bare stream connections.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "platform/Sockets.h"

using Bytes = std::vector<uint8_t>;

// Repeats `step` until `done` holds, pausing a moment between rounds while
// loopback carries bytes. False when it still does not hold after a deadline
// far beyond any delivery on loopback.
bool Within(const std::function<void()>& step, const std::function<bool()>& done);

// A datagram sent after others from the same socket to learn when they have
// arrived: loopback keeps one sender socket's datagrams to one receiver
// socket in order. Its kind, 255, is no message of the game, which ignores it.
const Bytes& Marker();
// Sends with `send`, then steps until `arrived` holds, sending again each
// round it does not: a full receive queue may drop a marker as it drops
// other datagrams. False at the deadline.
bool MarkUntil(const std::function<void()>& send, const std::function<void()>& step,
               const std::function<bool()>& arrived);

struct TDatagram {
  Bytes Data;
  int Count = -1;  // the byte count the event reported
  std::string FromIP;
  int FromPort = 0;
};

// A bare datagram port on one address, as another station's NMUDP1 would be:
// it keeps every datagram it receives when polled, and counts the markers.
class TRawPort {
 public:
  TRawPort(const std::string& address, int port);
  bool SendTo(const std::string& host, int port, const Bytes& bytes);

  TNMUDP Udp;
  std::vector<TDatagram> Got;  // every datagram but the markers
  size_t Markers = 0;
};

// Sends a datagram from a component to host:port; its remote host and port
// stay as they were.
bool SendFrom(TNMUDP& from, const std::string& host, int port, const Bytes& bytes);
// Sends a marker from `from` to each port (on its address and port) and
// steps, polling the ports, until each has one: every datagram `from` sent
// them before has then arrived.
bool MarkThrough(TNMUDP& from, const std::vector<TRawPort*>& ports, const std::function<void()>& step);

// Opens a connection from the address `from` to `to`:`port`.
void Dial(TClientSocket& client, const std::string& from, const std::string& to, int port);
// Starts listening on `address`:`port`.
void Listen(TServerSocket& server, const std::string& address, int port);
// The bytes a connection received so far.
Bytes TakeAll(TCustomWinSocket& socket);
// Adds the bytes a connection received so far to `into`.
void TakeInto(Bytes& into, TCustomWinSocket& socket);
