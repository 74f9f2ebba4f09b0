#include "tests/kit/Loopback.h"
#include <poll.h>

namespace {

void WaitAMillisecond() { ::poll(nullptr, 0, 1); }

}  // namespace

bool Within(const std::function<void()>& step, const std::function<bool()>& done) {
  for (int round = 0; round < 3000; ++round) {
    step();
    if (done()) return true;
    WaitAMillisecond();
  }
  return false;
}

void Settle(const std::function<void()>& step, int rounds) {
  for (int i = 0; i < rounds; ++i) {
    step();
    WaitAMillisecond();
  }
}

TRawPort::TRawPort(const std::string& address, int port) {
  Udp.BindAddress = address;
  Udp.SetLocalPort(port);
  Udp.OnDataReceived = [this](TNMUDP* sender, int count, const std::string& ip, int from) {
    TDatagram d;
    d.Data.resize(size_t(count > 0 ? count : 0));
    sender->ReadBuffer(d.Data.data(), int(d.Data.size()));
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
  Bytes b(size_t(socket.ReceiveLength()));
  socket.ReceiveBuf(b.data(), int(b.size()));
  return b;
}

void TakeInto(Bytes& into, TCustomWinSocket& socket) {
  const Bytes b = TakeAll(socket);
  into.insert(into.end(), b.begin(), b.end());
}
