/*
 * Loopback helpers. Within repeats a step until a condition holds or 20 seconds pass. A marker
 * sent behind other datagrams shows that they have arrived. TRawPort records what it receives, and
 * the stream helpers open sockets and drain their received bytes.
 */
#include "tests/kit/Loopback.h"
#include <poll.h>
#include <chrono>

namespace {

constexpr auto kDeadline = std::chrono::seconds(20);

// poll with no descriptors simply sleeps for 1 ms.
void WaitAMoment() { ::poll(nullptr, 0, 1); }

}  // namespace

bool Within(const std::function<void()>& step, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + kDeadline;
  for (;;) {
    step();
    if (done()) return true;
    // The deadline is checked only after done(), so a condition met in the final round still
    // counts.
    if (std::chrono::steady_clock::now() >= end) return false;
    WaitAMoment();
  }
}

const Bytes& Marker() {
  static const Bytes marker{0xFF, 'm', 'a', 'r', 'k'};
  return marker;
}

bool MarkUntil(const std::function<void()>& send, const std::function<void()>& step,
               const std::function<bool()>& arrived) {
  send();
  return Within(
      [&] {
        step();
        // A marker is resent each round until one arrives, so several copies may land. Callers
        // therefore compare marker counts with the counts from before, not with an exact number.
        if (!arrived()) send();
      },
      arrived);
}

TRawPort::TRawPort(const std::string& address, int port) {
  Udp.BindAddress = address;
  Udp.SetLocalPort(port);
  Udp.OnDataReceived = [this](TNMUDP* sender, int count, const std::string& ip, int from) {
    TDatagram d;
    // A non-positive count gives an empty buffer.
    d.Data.resize(size_t(count > 0 ? count : 0));
    sender->ReadBuffer(d.Data.data(), int(d.Data.size()));
    // Markers are counted only and never stored in Got.
    if (d.Data == Marker()) {
      ++Markers;
      return;
    }
    d.Count = count;
    d.FromIP = ip;
    d.FromPort = from;
    Got.push_back(d);
  };
}

bool TRawPort::SendTo(const std::string& host, int port, const Bytes& bytes) {
  Udp.RemoteHost = host;
  Udp.RemotePort = port;
  return Udp.SendBuffer(bytes.data(), int(bytes.size()));
}

bool SendFrom(TNMUDP& from, const std::string& host, int port, const Bytes& bytes) {
  // The component's remote host and port are saved here and restored after the send.
  const std::string remoteHost = from.RemoteHost;
  const int remotePort = from.RemotePort;
  from.RemoteHost = host;
  from.RemotePort = port;
  const bool sent = from.SendBuffer(bytes.data(), int(bytes.size()));
  from.RemoteHost = remoteHost;
  from.RemotePort = remotePort;
  return sent;
}

bool MarkThrough(TNMUDP& from, const std::vector<TRawPort*>& ports, const std::function<void()>& step) {
  std::vector<size_t> before;
  for (const TRawPort* p : ports) before.push_back(p->Markers);
  auto arrived = [&] {
    for (size_t i = 0; i < ports.size(); ++i)
      if (ports[i]->Markers == before[i]) return false;
    return true;
  };
  return MarkUntil(
      [&] {
        for (size_t i = 0; i < ports.size(); ++i)
          if (ports[i]->Markers == before[i]) SendFrom(from, ports[i]->Udp.BindAddress, ports[i]->Udp.LocalPort, Marker());
      },
      [&] {
        step();
        for (TRawPort* p : ports) p->Udp.Poll();
      },
      arrived);
}

void Dial(TClientSocket& client, const std::string& from, const std::string& to, int port) {
  client.BindAddress = from;
  client.Address = to;
  client.Port = port;
  client.Open();
}

void Listen(TServerSocket& server, const std::string& address, int port) {
  server.BindAddress = address;
  server.Port = port;
  server.Open();
}

Bytes TakeAll(TCustomWinSocket& socket) {
  // The buffer is sized by what the socket reports is waiting.
  Bytes b(size_t(socket.ReceiveLength()));
  socket.ReceiveBuf(b.data(), int(b.size()));
  return b;
}

void TakeInto(Bytes& into, TCustomWinSocket& socket) {
  const Bytes b = TakeAll(socket);
  into.insert(into.end(), b.begin(), b.end());
}
