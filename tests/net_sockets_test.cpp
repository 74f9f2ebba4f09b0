// The socket components over loopback: datagrams between two stations'
// addresses, stream connections both ways, closed peers, and the refusal of
// any address outside loopback and the station's own /24.
#include <gtest/gtest.h>

#include <poll.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Sockets.h"
#include "platform/Station.h"
#include "platform/TestHost.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Polls the parts until done() holds; the kernel may take a moment to carry
// a connection or bytes over loopback, so each round waits a millisecond.
template <class Done>
bool PumpUntil(std::initializer_list<TPollable*> parts, Done done) {
  for (int round = 0; round < 3000; ++round) {
    for (TPollable* p : parts) p->Poll();
    if (done()) return true;
    ::poll(nullptr, 0, 1);
  }
  return false;
}

// --- datagrams -----------------------------------------------------------------

struct TDatagram {
  Bytes bytes;
  int byteCount = -1;
  std::string fromIP;
  int port = 0;
};

// A datagram port on one address that keeps what it receives.
struct TPort {
  TPort(const std::string& address, int localPort) {
    udp.BindAddress = address;
    udp.SetLocalPort(localPort);
    udp.OnDataReceived = [this](TNMUDP* sender, int count, const std::string& ip, int port) {
      TMemoryStream stream;
      sender->ReadStream(stream);
      TDatagram d;
      d.bytes.resize(size_t(stream.Size()));
      stream.Read(d.bytes.data(), stream.Size());
      d.byteCount = count;
      d.fromIP = ip;
      d.port = port;
      got.push_back(d);
    };
  }
  bool SendTo(const std::string& host, int port, const Bytes& bytes) {
    udp.RemoteHost = host;
    udp.RemotePort = port;
    TMemoryStream stream;
    stream.Write(bytes.data(), int(bytes.size()));
    return udp.SendStream(stream);
  }
  TNMUDP udp;
  std::vector<TDatagram> got;
};

TEST(Datagrams, TwoAddressesHoldBothPortsAndExchange) {
  // Seeker and host on each of the two addresses, all four ports bound at once.
  TPort seekerA("127.0.0.1", 11025), hostA("127.0.0.1", 11026);
  TPort seekerB("127.0.0.2", 11025), hostB("127.0.0.2", 11026);

  ASSERT_TRUE(seekerA.SendTo("127.0.0.2", 11026, {16}));
  ASSERT_TRUE(PumpUntil({&hostB.udp}, [&] { return !hostB.got.empty(); }));
  EXPECT_EQ(hostB.got[0].bytes, Bytes{16});
  EXPECT_EQ(hostB.got[0].byteCount, 1);
  EXPECT_EQ(hostB.got[0].fromIP, "127.0.0.1");
  EXPECT_EQ(hostB.got[0].port, 11025);

  const Bytes info{17, '1', '2', '7', '.', '0', '.', '0', '.', '2', 0, 'P', 0, 'M', 0, '?', 0};
  ASSERT_TRUE(hostB.SendTo(hostB.got[0].fromIP, 11025, info));
  ASSERT_TRUE(PumpUntil({&seekerA.udp}, [&] { return !seekerA.got.empty(); }));
  EXPECT_EQ(seekerA.got[0].bytes, info);
  EXPECT_EQ(seekerA.got[0].fromIP, "127.0.0.2");
  EXPECT_EQ(seekerA.got[0].port, 11026);

  // The other pair, same ports, other direction.
  ASSERT_TRUE(seekerB.SendTo("127.0.0.1", 11026, {24}));
  ASSERT_TRUE(PumpUntil({&hostA.udp}, [&] { return !hostA.got.empty(); }));
  EXPECT_EQ(hostA.got[0].fromIP, "127.0.0.2");
  EXPECT_EQ(hostA.got[0].port, 11025);

  for (TPort* p : {&seekerA, &hostA, &seekerB, &hostB}) p->udp.Poll();
  EXPECT_EQ(seekerA.got.size() + hostA.got.size() + seekerB.got.size() + hostB.got.size(), 3u);
}

TEST(Datagrams, EachDatagramIsOneEventAndChangingThePortRebinds) {
  TPort sender("127.0.0.2", 11025);
  TPort receiver("127.0.0.1", 11025);
  ASSERT_TRUE(sender.SendTo("127.0.0.1", 11025, {25, 1, 2}));
  ASSERT_TRUE(sender.SendTo("127.0.0.1", 11025, {}));
  ASSERT_TRUE(PumpUntil({&receiver.udp}, [&] { return receiver.got.size() == 2; }));
  EXPECT_EQ(receiver.got[0].bytes, (Bytes{25, 1, 2}));
  EXPECT_EQ(receiver.got[1].byteCount, 0);

  // A seeker that opens a game moves from 11025 to 11026 (a field change
  // takes effect at the next poll).
  receiver.udp.LocalPort = 11026;
  receiver.udp.Poll();
  ASSERT_TRUE(sender.SendTo("127.0.0.1", 11026, {30, 0, 5, 6, 1}));
  ASSERT_TRUE(PumpUntil({&receiver.udp}, [&] { return receiver.got.size() == 3; }));
  EXPECT_EQ(receiver.got[2].bytes, (Bytes{30, 0, 5, 6, 1}));
}

TEST(Datagrams, ReadBufferTakesAtMostWhatWasAskedAndNothingOutsideTheEvent) {
  TPort sender("127.0.0.2", 11025);
  TNMUDP receiver;
  receiver.BindAddress = "127.0.0.1";
  receiver.SetLocalPort(11026);
  int taken = -1;
  uint8_t two[2] = {};
  receiver.OnDataReceived = [&](TNMUDP* s, int, const std::string&, int) {
    taken = s->ReadBuffer(two, 2);
  };
  ASSERT_TRUE(sender.SendTo("127.0.0.1", 11026, {26, 4, 0, 0}));
  ASSERT_TRUE(PumpUntil({&receiver}, [&] { return taken >= 0; }));
  EXPECT_EQ(taken, 2);
  EXPECT_EQ(two[0], 26);
  EXPECT_EQ(two[1], 4);
  EXPECT_EQ(receiver.ReadBuffer(two, 2), 0);
}

TEST(Datagrams, AHandlerThatPumpsAgainStillReadsItsOwnDatagram) {
  TPort sender("127.0.0.2", 11025);
  TNMUDP receiver;
  receiver.BindAddress = "127.0.0.1";
  receiver.SetLocalPort(11026);
  std::vector<Bytes> got;
  receiver.OnDataReceived = [&](TNMUDP* s, int count, const std::string&, int) {
    s->Poll();  // a modal box pumps the station inside the event
    Bytes bytes(static_cast<size_t>(count));
    s->ReadBuffer(bytes.data(), count);
    got.push_back(bytes);
  };
  ASSERT_TRUE(sender.SendTo("127.0.0.1", 11026, {16}));
  ASSERT_TRUE(sender.SendTo("127.0.0.1", 11026, {17, 0}));
  ASSERT_TRUE(PumpUntil({&receiver}, [&] { return got.size() == 2; }));
  EXPECT_EQ(got[0], Bytes{16});
  EXPECT_EQ(got[1], (Bytes{17, 0}));
}

// --- where a station may send ------------------------------------------------------

TEST(SendRule, LoopbackAnywhereOtherwiseOnlyTheOwnSlash24) {
  const struct {
    const char* remote;
    const char* local;
    bool allowed;
  } cases[] = {
      {"127.0.0.2", "127.0.0.1", true},
      {"127.255.255.254", "127.0.0.1", true},
      // A pure check, no traffic: documentation addresses stand for a LAN.
      {"127.0.0.1", "198.51.100.37", true},
      {"198.51.100.5", "198.51.100.37", true},
      {"198.51.101.5", "198.51.100.37", false},
      {"203.0.113.1", "127.0.0.1", false},
      {"8.8.8.8", "127.0.0.1", false},
      {"255.255.255.255", "127.0.0.1", false},
      {"128.0.0.1", "127.0.0.1", false},
      {"localhost", "127.0.0.1", false},
      {"127.0.0.1 ", "127.0.0.1", false},
      {"127.0.1", "127.0.0.1", false},
      {"", "127.0.0.1", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MaySendTo(c.remote, c.local), c.allowed) << c.remote << " from " << c.local;
}

TEST(SendRule, ComponentsRefuseOutsideAddressesWithoutTraffic) {
  TNMUDP udp;
  udp.BindAddress = "127.0.0.1";
  udp.RemotePort = 11025;
  const uint8_t probe = 16;
  // Reserved addresses that cannot leave this machine even if a send were tried.
  for (const char* host : {"240.0.0.1", "255.255.255.255", "0.0.0.7", "not an address"}) {
    udp.RemoteHost = host;
    EXPECT_FALSE(udp.SendBuffer(&probe, 1)) << host;
  }

  TClientSocket client;
  client.BindAddress = "127.0.0.1";
  client.Address = "240.0.0.1";
  client.Port = 11024;
  client.Open();
  EXPECT_FALSE(client.Active());  // no connection attempt was started
  EXPECT_EQ(client.Socket.SendBuf(&probe, 1), -1);
}

// --- stream connections ----------------------------------------------------------

// A server on 127.0.0.1:11024 and a client on 127.0.0.2 that record their events.
struct TLink : ::testing::Test {
  void SetUp() override {
    server.BindAddress = "127.0.0.1";
    server.Port = 11024;
    server.OnAccept = [this](TServerSocket*, TCustomWinSocket* s) { accepted.push_back(s); };
    server.OnClientRead = [this](TServerSocket*, TCustomWinSocket* s) {
      serverReads.push_back(Take(*s));
    };
    server.OnClientDisconnect = [this](TServerSocket*, TCustomWinSocket* s) { gone.push_back(s); };
    client.BindAddress = "127.0.0.2";
    client.Address = "127.0.0.1";
    client.Port = 11024;
    client.OnConnect = [this](TClientSocket*, TCustomWinSocket*) { ++connects; };
    client.OnRead = [this](TClientSocket*, TCustomWinSocket* s) { clientReads.push_back(Take(*s)); };
    client.OnDisconnect = [this](TClientSocket*, TCustomWinSocket*) { ++disconnects; };
    server.Open();
    ASSERT_TRUE(server.Active());
    client.Open();
    ASSERT_TRUE(PumpUntil({&server, &client},
                          [&] { return accepted.size() == 1 && client.Socket.Connected(); }));
  }

  static Bytes Take(TCustomWinSocket& s) {
    Bytes bytes(size_t(s.ReceiveLength()));
    EXPECT_EQ(s.ReceiveBuf(bytes.data(), int(bytes.size())), int(bytes.size()));
    return bytes;
  }
  static int Send(TCustomWinSocket& s, const Bytes& bytes) {
    return s.SendBuf(bytes.data(), int(bytes.size()));
  }

  TServerSocket server;
  TClientSocket client;
  std::vector<TCustomWinSocket*> accepted, gone;
  std::vector<Bytes> serverReads, clientReads;
  int connects = 0, disconnects = 0;
};

TEST_F(TLink, AcceptsAndCarriesBytesBothWays) {
  EXPECT_EQ(connects, 1);
  EXPECT_EQ(accepted[0]->RemoteAddress(), "127.0.0.2");
  EXPECT_EQ(server.Socket.ActiveConnections(), 1);
  EXPECT_EQ(server.Socket.Connections(0), accepted[0]);
  EXPECT_EQ(server.Socket.Connections(1), nullptr);

  EXPECT_EQ(Send(*accepted[0], {20}), 1);
  ASSERT_TRUE(PumpUntil({&server, &client}, [&] { return !clientReads.empty(); }));
  EXPECT_EQ(clientReads[0], Bytes{20});

  const Bytes name{18, 3, 'B', 'o', 'b'};
  EXPECT_EQ(Send(client.Socket, name), 5);
  ASSERT_TRUE(PumpUntil({&server, &client}, [&] { return !serverReads.empty(); }));
  EXPECT_EQ(serverReads[0], name);
}

TEST_F(TLink, TwoMessagesSentTogetherArriveAsOneRead) {
  const Bytes ready{23};
  const Bytes build{27, 4, 0, 0, 0, 3, 0, 0, 0, 20, 1};
  Send(client.Socket, ready);
  Send(client.Socket, build);
  ASSERT_TRUE(PumpUntil({&server, &client}, [&] { return !serverReads.empty(); }));
  Bytes both = ready;
  both.insert(both.end(), build.begin(), build.end());
  EXPECT_EQ(serverReads[0], both);
}

TEST_F(TLink, BytesLeftUnreadRaiseTheReadEventAgain) {
  int events = 0;
  Bytes first(1);
  server.OnClientRead = [&](TServerSocket*, TCustomWinSocket* s) {
    if (events++ == 0) s->ReceiveBuf(first.data(), 1);
  };
  Send(client.Socket, {29, 4, 0, 0, 0, 1});
  ASSERT_TRUE(PumpUntil({&server}, [&] { return events == 2; }));
  EXPECT_EQ(first, Bytes{29});
  EXPECT_EQ(accepted[0]->ReceiveLength(), 5);
}

TEST_F(TLink, APeerClosingHandsOnItsLastBytesThenIsReportedGoneOnce) {
  Send(client.Socket, {29, 2, 0, 0, 0, 1});
  client.Close();
  EXPECT_FALSE(client.Active());
  EXPECT_EQ(Send(client.Socket, {23}), -1);

  ASSERT_TRUE(PumpUntil({&server}, [&] { return !gone.empty(); }));
  ASSERT_EQ(serverReads.size(), 1u);
  EXPECT_EQ(serverReads[0], (Bytes{29, 2, 0, 0, 0, 1}));
  EXPECT_EQ(gone, accepted);
  EXPECT_EQ(server.Socket.ActiveConnections(), 0);
  EXPECT_EQ(server.Socket.Connections(0), nullptr);
  for (int i = 0; i < 20; ++i) server.Poll();
  EXPECT_EQ(gone.size(), 1u);
  EXPECT_EQ(disconnects, 0);  // the program's own Close is no loss
  EXPECT_TRUE(server.Active());
}

TEST_F(TLink, AConnectionTheServerClosesIsReportedGoneAndEveryClosedOneMakesRoom) {
  accepted[0]->Close();
  ASSERT_TRUE(PumpUntil({&server, &client}, [&] { return gone.size() == 1 && disconnects == 1; }));
  // A storm of connections that close at once never uses up the server.
  for (int i = 0; i < 40; ++i) {
    TClientSocket storm;
    storm.BindAddress = "127.0.0.3";
    storm.Address = "127.0.0.1";
    storm.Port = 11024;
    storm.Open();
    ASSERT_TRUE(PumpUntil({&server, &storm}, [&] { return storm.Socket.Connected(); }));
    storm.Close();
    ASSERT_TRUE(PumpUntil({&server}, [&] { return gone.size() == size_t(i + 2); }));
  }
  client.Open();
  ASSERT_TRUE(PumpUntil({&server, &client}, [&] { return accepted.size() == 42 && client.Socket.Connected(); }));
  EXPECT_EQ(server.Socket.ActiveConnections(), 1);
}

TEST_F(TLink, SendingToAPeerThatLeftNeverRaisesSigpipe) {
  // Without polling, the server does not yet know; its sends meet the reset.
  client.Close();
  int result = 0;
  for (int i = 0; i < 1000 && result != -1; ++i) {
    result = Send(*accepted[0], {24});
    ::poll(nullptr, 0, 1);
  }
  EXPECT_EQ(result, -1);
  EXPECT_FALSE(accepted[0]->Connected());
}

TEST_F(TLink, TheServerClosingLeavesTheClientInactive) {
  Send(*accepted[0], {22});
  accepted[0]->Close();
  ASSERT_TRUE(PumpUntil({&client}, [&] { return !client.Active(); }));
  ASSERT_EQ(clientReads.size(), 1u);
  EXPECT_EQ(clientReads[0], Bytes{22});
  EXPECT_EQ(Send(client.Socket, {23}), -1);
  EXPECT_EQ(disconnects, 1);
}

TEST(Stream, ARefusedConnectionEndsQuietly) {
  TClientSocket client;
  client.BindAddress = "127.0.0.1";
  client.Address = "127.0.0.9";  // nothing listens there
  client.Port = 11024;
  int connects = 0, disconnects = 0;
  client.OnConnect = [&](TClientSocket*, TCustomWinSocket*) { ++connects; };
  client.OnDisconnect = [&](TClientSocket*, TCustomWinSocket*) { ++disconnects; };
  client.Open();
  ASSERT_TRUE(PumpUntil({&client}, [&] { return !client.Active(); }));
  EXPECT_EQ(connects, 0);
  EXPECT_EQ(disconnects, 1);
}

// --- the station ---------------------------------------------------------------

TEST(Station, ComponentsBindItsAddressAndArePolledUntilDestroyed) {
  TStation station(std::make_unique<TTestHost>());
  station.Activate();
  station.SetLocalIP("127.0.0.2");
  TPowersock powersock;
  EXPECT_EQ(powersock.GetLocalIP(), "127.0.0.2");

  std::vector<std::string> from;
  auto udp = std::make_unique<TNMUDP>();
  udp->OnDataReceived = [&](TNMUDP*, int, const std::string& ip, int) { from.push_back(ip); };
  udp->SetLocalPort(11026);
  TPort sender("127.0.0.1", 11025);
  ASSERT_TRUE(sender.SendTo("127.0.0.2", 11026, {16}));
  ASSERT_TRUE(PumpUntil({}, [&] {
    station.PollAll();
    return !from.empty();
  }));
  EXPECT_EQ(from[0], "127.0.0.1");

  udp.reset();
  station.PollAll();  // the destroyed component is no longer polled
}

}  // namespace
