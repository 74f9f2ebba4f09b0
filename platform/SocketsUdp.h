// The datagram component: one port bound on the station's own address, one
// remote host and port at a time, one datagram per send, and an event for
// each datagram that arrives. Datagrams from the remote host's port land in
// a receive queue of their own (a second socket on the same port, connected
// to it), so that other senders flooding the port cannot crowd them out;
// each poll takes the datagrams waiting, up to a bound for each socket, the
// remote host's first. A datagram is read from its socket once, into the
// component's own buffer, and handed on from there.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "platform/MemoryStream.h"
#include "platform/SocketsNet.h"

// A received datagram's bytes where they lie: valid only while the event
// that reports the datagram runs.
struct TDatagramView {
  const uint8_t* Bytes = nullptr;
  int Length = 0;
};

class TNMUDP : public TStationPollable {
 public:
  using TDataReceived =
      std::function<void(TNMUDP* sender, int byteCount, const std::string& fromIP, int port)>;

  // The port bound on the own address; a change takes effect at the next
  // send or poll (SetLocalPort at once). 0 binds a free port.
  int LocalPort = 0;
  std::string RemoteHost;  // dotted IPv4 address; no name lookup
  int RemotePort = 0;

  // Raised by Poll once for every datagram that arrived.
  TDataReceived OnDataReceived;

  void SetLocalPort(int port);

  // Sends the whole stream, whatever its position, as one datagram.
  bool SendStream(const TMemoryStream& stream);
  // Sends count bytes as one datagram to RemoteHost:RemotePort. Refused
  // (false, nothing sent) for an address outside 127.0.0.0/8 and the own
  // /24, for text that is not an address, and when the port cannot be bound.
  bool SendBuffer(const void* data, int count);

  // Inside OnDataReceived: the datagram being reported; outside it, none.
  // Received shows its bytes in the component's buffer, without a copy;
  // ReadBuffer copies at most count bytes and returns how many.
  TDatagramView Received() const { return received_; }
  int ReadBuffer(void* buffer, int count) const;

  void Poll() override;
  void AddWaitSockets(std::vector<int>& into) const override;

 private:
  bool EnsureBound();
  // Connects the remote host's own socket to RemoteHost:RemotePort on the
  // bound port, anew when one of them changed; none when it cannot be had.
  void EnsurePeerSocket();
  // Reports each datagram waiting on the socket, up to a bound per poll.
  void Drain(const TSocketHandle& socket);
  void ReportOne(int byteCount, const std::string& fromIP, int port);

  TSocketHandle socket_;
  int boundPort_ = -1;
  std::string boundAddress_;
  // The ends peerSocket_ was last made for (or found not wanted for).
  struct TPeerEnds {
    std::string Bound;
    int BoundPort = -1;
    std::string Remote;
    int RemotePort = 0;
    bool operator==(const TPeerEnds& o) const {
      return BoundPort == o.BoundPort && RemotePort == o.RemotePort && Bound == o.Bound && Remote == o.Remote;
    }
  };
  TSocketHandle peerSocket_;
  TPeerEnds peerEnds_;
  std::vector<uint8_t> inbox_;  // room for the largest datagram; holds the one being reported
  TDatagramView received_;      // the datagram being reported, in inbox_
  bool polling_ = false;
};
