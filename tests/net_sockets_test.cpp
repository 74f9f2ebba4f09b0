// The socket components over loopback: datagrams between two stations'
// addresses, stream connections both ways, closed peers, and the refusal of
// any address outside loopback and the station's own /24.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include "platform/Sockets.h"
#include "platform/Station.h"
#include "platform/TestHost.h"
#include "tests/kit/Loopback.h"

namespace {

// Polls the parts until done() holds.
bool PumpUntil(std::initializer_list<TPollable*> parts, const std::function<bool()>& done) {
  return Within([&] { for (TPollable* p : parts) p->Poll(); }, done);
}

// --- datagrams -----------------------------------------------------------------

TEST(Datagrams, TwoAddressesHoldBothPortsAndExchange) {
  // Seeker and host on each of the two addresses, all four ports bound at once.
  TRawPort seekerA("127.0.0.1", 11025), hostA("127.0.0.1", 11026);
  TRawPort seekerB("127.0.0.2", 11025), hostB("127.0.0.2", 11026);

  ASSERT_TRUE(seekerA.SendTo("127.0.0.2", 11026, {16}));
  ASSERT_TRUE(PumpUntil({&hostB.Udp}, [&] { return !hostB.Got.empty(); }));
  EXPECT_EQ(hostB.Got[0].Data, Bytes{16});
  EXPECT_EQ(hostB.Got[0].Count, 1);
  EXPECT_EQ(hostB.Got[0].FromIP, "127.0.0.1");
  EXPECT_EQ(hostB.Got[0].FromPort, 11025);

  const Bytes info{17, '1', '2', '7', '.', '0', '.', '0', '.', '2', 0, 'P', 0, 'M', 0, '?', 0};
  ASSERT_TRUE(hostB.SendTo(hostB.Got[0].FromIP, 11025, info));
  ASSERT_TRUE(PumpUntil({&seekerA.Udp}, [&] { return !seekerA.Got.empty(); }));
  EXPECT_EQ(seekerA.Got[0].Data, info);
  EXPECT_EQ(seekerA.Got[0].FromIP, "127.0.0.2");
  EXPECT_EQ(seekerA.Got[0].FromPort, 11026);

  // The other pair, same ports, other direction.
  ASSERT_TRUE(seekerB.SendTo("127.0.0.1", 11026, {24}));
  ASSERT_TRUE(PumpUntil({&hostA.Udp}, [&] { return !hostA.Got.empty(); }));
  EXPECT_EQ(hostA.Got[0].FromIP, "127.0.0.2");
  EXPECT_EQ(hostA.Got[0].FromPort, 11025);

  for (TRawPort* p : {&seekerA, &hostA, &seekerB, &hostB}) p->Udp.Poll();
  EXPECT_EQ(seekerA.Got.size() + hostA.Got.size() + seekerB.Got.size() + hostB.Got.size(), 3u);
}

TEST(Datagrams, EachDatagramIsOneEventAndChangingThePortRebinds) {
  TRawPort sender("127.0.0.2", 11025);
  TRawPort receiver("127.0.0.1", 11025);
  ASSERT_TRUE(sender.SendTo("127.0.0.1", 11025, {25, 1, 2}));
  ASSERT_TRUE(sender.SendTo("127.0.0.1", 11025, {}));
  ASSERT_TRUE(PumpUntil({&receiver.Udp}, [&] { return receiver.Got.size() == 2; }));
  EXPECT_EQ(receiver.Got[0].Data, (Bytes{25, 1, 2}));
  EXPECT_EQ(receiver.Got[1].Count, 0);

  // A seeker that opens a game moves from 11025 to 11026 (a field change
  // takes effect at the next poll).
  receiver.Udp.LocalPort = 11026;
  receiver.Udp.Poll();
  ASSERT_TRUE(sender.SendTo("127.0.0.1", 11026, {30, 0, 5, 6, 1}));
  ASSERT_TRUE(PumpUntil({&receiver.Udp}, [&] { return receiver.Got.size() == 3; }));
  EXPECT_EQ(receiver.Got[2].Data, (Bytes{30, 0, 5, 6, 1}));
}

TEST(Datagrams, ReadBufferTakesAtMostWhatWasAskedAndNothingOutsideTheEvent) {
  TRawPort sender("127.0.0.2", 11025);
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

// The largest datagram IPv4 carries is shown whole, where the component
// received it, while its event runs, and nothing is shown after it.
TEST(Datagrams, TheLargestDatagramIsShownWholeInsideTheEventOnly) {
  TRawPort sender("127.0.0.2", 11025);
  TNMUDP receiver;
  receiver.BindAddress = "127.0.0.1";
  receiver.SetLocalPort(11026);
  Bytes shown;
  int count = -1;
  receiver.OnDataReceived = [&](TNMUDP* s, int byteCount, const std::string&, int) {
    const TDatagramView datagram = s->Received();
    shown.assign(datagram.Bytes, datagram.Bytes + datagram.Length);
    count = byteCount;
  };
  Bytes largest(65507);
  for (size_t i = 0; i < largest.size(); ++i) largest[i] = uint8_t(i * 7 + 1);
  ASSERT_TRUE(sender.SendTo("127.0.0.1", 11026, largest));
  ASSERT_TRUE(PumpUntil({&receiver}, [&] { return count >= 0; }));
  EXPECT_EQ(count, 65507);
  EXPECT_EQ(shown, largest);
  EXPECT_EQ(receiver.Received().Bytes, nullptr);
  EXPECT_EQ(receiver.Received().Length, 0);
}

TEST(Datagrams, AHandlerThatPumpsAgainStillReadsItsOwnDatagram) {
  TRawPort sender("127.0.0.2", 11025);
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

// The remote host's datagrams have a queue of their own: a stranger that has
// filled the port's queue does not crowd them out, and both are read.
TEST(Datagrams, AStrangerFillingThePortCannotCrowdOutTheRemoteHost) {
  TRawPort station("127.0.0.1", 11025), peer("127.0.0.2", 11026), stranger("127.0.0.3", 11026);
  station.Udp.RemoteHost = "127.0.0.2";
  station.Udp.RemotePort = 11026;
  station.Udp.Poll();
  for (int i = 0; i < 50000; ++i) stranger.SendTo("127.0.0.1", 11025, {99});
  ASSERT_TRUE(peer.SendTo("127.0.0.1", 11025, {24}));
  auto from = [&](const std::string& ip) {
    return std::count_if(station.Got.begin(), station.Got.end(), [&](const TDatagram& d) { return d.FromIP == ip; });
  };
  ASSERT_TRUE(PumpUntil({&station.Udp}, [&] { return from("127.0.0.2") == 1; }));
  EXPECT_EQ(station.Got.front().Data, Bytes{24});  // the remote host's queue is read first
  EXPECT_GT(from("127.0.0.3"), 0);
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
  int disconnects = 0;
  client.OnDisconnect = [&](TClientSocket*, TCustomWinSocket*) { ++disconnects; };
  Dial(client, "127.0.0.1", "240.0.0.1", 11024);
  EXPECT_FALSE(client.Active());  // no connection attempt was started
  EXPECT_EQ(client.Socket.SendBuf(&probe, 1), -1);
  client.Poll();  // and the attempt is reported as failed, as a refused one is
  EXPECT_EQ(disconnects, 1);
  EXPECT_EQ(client.ConnectError(), ceNotAllowed);
}

// --- stream connections ----------------------------------------------------------

// A server on 127.0.0.1:11024 and a client on 127.0.0.2 that record their events.
struct TLink : ::testing::Test {
  void SetUp() override {
    server.OnAccept = [this](TServerSocket*, TCustomWinSocket* s) { accepted.push_back(s); };
    server.OnClientRead = [this](TServerSocket*, TCustomWinSocket* s) {
      serverReads.push_back(Take(*s));
    };
    server.OnClientDisconnect = [this](TServerSocket*, TCustomWinSocket* s) { gone.push_back(s); };
    client.OnConnect = [this](TClientSocket*, TCustomWinSocket*) { ++connects; };
    client.OnRead = [this](TClientSocket*, TCustomWinSocket* s) { clientReads.push_back(Take(*s)); };
    client.OnDisconnect = [this](TClientSocket*, TCustomWinSocket*) { ++disconnects; };
    Listen(server, "127.0.0.1", 11024);
    ASSERT_TRUE(server.Active());
    Dial(client, "127.0.0.2", "127.0.0.1", 11024);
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

// Whether the connected stream socket `fd` holds a small message back while
// an earlier one is unacknowledged; -1 for a descriptor that is no such socket.
int HoldsBack(int fd) {
  int type = 0, listening = 0, on = 0;
  socklen_t length = sizeof type;
  if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_STREAM) return -1;
  length = sizeof listening;
  if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 || listening) return -1;
  length = sizeof on;
  if (getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, &length) != 0) return -1;
  return on ? 0 : 1;
}

// Neither end of a connection holds a small message back.
TEST_F(TLink, BothEndsSendEachMessageAtOnce) {
  int connected = 0;
  for (int fd = 0; fd < 4096; ++fd) {
    const int holds = HoldsBack(fd);
    if (holds < 0) continue;
    ++connected;
    EXPECT_EQ(holds, 0) << "descriptor " << fd;
  }
  EXPECT_GE(connected, 2);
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

// Bytes count as under way at the end that holds them, sent or arrived,
// until the other end has taken them.
TEST_F(TLink, BytesAreUnderWayUntilTheOtherEndTookThem) {
  server.OnClientRead = nullptr;  // what arrives waits on the connection
  EXPECT_EQ(Send(client.Socket, {29, 2, 0, 0, 0, 1}), 6);
  EXPECT_GE(client.Socket.InTransit() + accepted[0]->InTransit(), 6);
  ASSERT_TRUE(PumpUntil({&server}, [&] { return accepted[0]->ReceiveLength() == 6; }));
  EXPECT_EQ(accepted[0]->InTransit(), 6);
  Take(*accepted[0]);
  EXPECT_EQ(accepted[0]->InTransit(), 0);
  EXPECT_TRUE(PumpUntil({&server, &client}, [&] { return client.Socket.InTransit() == 0; }));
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
    Dial(storm, "127.0.0.3", "127.0.0.1", 11024);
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
  ASSERT_TRUE(Within([&] { result = Send(*accepted[0], {24}); }, [&] { return result == -1; }));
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
  int connects = 0, disconnects = 0;
  client.OnConnect = [&](TClientSocket*, TCustomWinSocket*) { ++connects; };
  client.OnDisconnect = [&](TClientSocket*, TCustomWinSocket*) { ++disconnects; };
  Dial(client, "127.0.0.1", "127.0.0.9", 11024);  // nothing listens there
  ASSERT_TRUE(PumpUntil({&client}, [&] { return !client.Active(); }));
  EXPECT_EQ(connects, 0);
  EXPECT_EQ(disconnects, 1);
  EXPECT_EQ(client.ConnectError(), ceRefused);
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
  TRawPort sender("127.0.0.1", 11025);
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
