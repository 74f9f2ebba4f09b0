// Helpers of the LAN tests: stations pumped between frames, raw datagram
// ports standing in for other stations, and waiting for loopback traffic.
#pragma once
#include <poll.h>
#include <functional>
#include <string>
#include <vector>
#include "platform/Sockets.h"
#include "tests/Fixture.h"

using Bytes = std::vector<uint8_t>;

// One sweep of a station's message loop without a frame: sockets, posted
// messages and input (the loop's own start message is kept out).
inline void Pump(TGameStation& s) {
  s.Station->Activate();
  s.App().DiscardPosted(WM_GAME_RUN_LOOP);
  s.App().ProcessMessages();
}

// Repeats `step` until `done` holds; loopback may take a moment to carry
// bytes, so each round waits a millisecond. False after about three seconds.
inline bool Within(const std::function<void()>& step, const std::function<bool()>& done) {
  for (int round = 0; round < 3000; ++round) {
    step();
    if (done()) return true;
    ::poll(nullptr, 0, 1);
  }
  return false;
}

// Gives loopback time to deliver anything that is under way, pumping meanwhile.
inline void Settle(const std::function<void()>& step, int rounds = 30) {
  for (int i = 0; i < rounds; ++i) {
    step();
    ::poll(nullptr, 0, 1);
  }
}

struct TDatagram {
  Bytes Data;
  std::string FromIP;
  int FromPort = 0;
};

// A bare datagram port on one address, as another station's NMUDP1 would be.
class TRawPort {
 public:
  TRawPort(const std::string& address, int port) {
    Udp.BindAddress = address;
    Udp.SetLocalPort(port);
    Udp.OnDataReceived = [this](TNMUDP* sender, int count, const std::string& ip, int from) {
      TDatagram d;
      d.Data.resize(static_cast<size_t>(count));
      sender->ReadBuffer(d.Data.data(), count);
      d.FromIP = ip;
      d.FromPort = from;
      Got.push_back(d);
    };
  }
  bool SendTo(const std::string& host, int port, const Bytes& bytes) {
    Udp.RemoteHost = host;
    Udp.RemotePort = port;
    return Udp.SendBuffer(bytes.data(), int(bytes.size()));
  }
  TNMUDP Udp;
  std::vector<TDatagram> Got;
};

// Bytes as the wire carries a text: its characters, then a 0 byte.
inline void AddText(Bytes& bytes, const std::string& text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
  bytes.push_back(0);
}
