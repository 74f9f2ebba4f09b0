// Stream sockets: a listening server with its accepted connections, and a
// client with its one connection. Non-blocking and polled; a read event is
// raised while received bytes wait, a closed peer closes the connection
// quietly, and nothing is ever sent on a closed connection.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/SocketsNet.h"

// One connection: bytes are read into it by its component's poll and taken
// out with ReceiveBuf; SendBuf sends at once and keeps what the network
// cannot take yet for the next poll, so a message is never cut.
class TCustomWinSocket {
 public:
  TCustomWinSocket() = default;
  TCustomWinSocket(const TCustomWinSocket&) = delete;
  TCustomWinSocket& operator=(const TCustomWinSocket&) = delete;

  // The count accepted, or -1 (nothing sent) when the connection is not open
  // or its send queue is full.
  int SendBuf(const void* buffer, int count);
  // Bytes received and not yet taken.
  int ReceiveLength() const { return int(inbound_.size()); }
  // Bytes of this connection on their way at this end: queued to send, sent
  // and not yet acknowledged by the peer, or arrived and not yet taken. Both
  // ends at 0: all either side sent has been taken by the other.
  int InTransit() const;
  // Takes at most count received bytes; returns how many.
  int ReceiveBuf(void* buffer, int count);
  const std::string& RemoteAddress() const { return remoteAddress_; }
  bool Connected() const { return state_ == TState::Open; }
  void Close();

 private:
  friend class TServerSocket;
  friend class TClientSocket;
  enum class TState { Closed, Connecting, Open };

  void Attach(TSocketHandle handle, TState state, std::string remoteAddress);
  void Flush();
  // Reads what is waiting (up to the inbound limit); notes a closed peer.
  void Fill();
  // Sends queued bytes and reads waiting ones; true when bytes wait to be taken.
  bool Exchange();
  bool PeerClosed() const { return peerClosed_; }
  int Handle() const { return handle_.Get(); }

  TSocketHandle handle_;
  TState state_ = TState::Closed;
  std::string remoteAddress_;
  std::vector<uint8_t> inbound_;
  std::vector<uint8_t> outbound_;
  bool peerClosed_ = false;
};

enum TServerType : uint8_t { stNonBlocking };
// Why a client's attempt to connect failed.
enum TConnectError : uint8_t {
  ceNone,         // it has not failed: connecting, connected, or a connection that ended later
  ceRefused,      // the peer's machine answered that nothing listens there
  ceNoAnswer,     // no answer came in time
  ceUnreachable,  // the network has no way to the address
  ceNotAllowed,   // an address or port this station may not connect to
  ceOther,
};
enum TClientType : uint8_t { ctNonBlocking };

// The server's view of its accepted connections that are still open.
class TServerWinSocket {
 public:
  int ActiveConnections() const;
  // The index-th open connection in order of acceptance, or null.
  TCustomWinSocket* Connections(int index) const;

 private:
  friend class TServerSocket;
  // The connections accepted and not yet reported closed. A connection that
  // closes (by its peer, by a failed send or by Close) is reported once by
  // OnClientDisconnect at the next poll and freed after it. The open ones
  // are bounded (TServerSocket::kMaxConnections): past it, peers that
  // connect are refused.
  std::vector<std::unique_ptr<TCustomWinSocket>> accepted_;
};

class TServerSocket : public TStationPollable {
 public:
  // Open connections at most: a peer that connects beyond them is refused.
  static constexpr size_t kMaxConnections = 512;

  using TSocketEvent = std::function<void(TServerSocket* sender, TCustomWinSocket* socket)>;

  // Closes the listener and every connection without reporting any.
  ~TServerSocket() override = default;

  int Port = 0;
  TServerType ServerType = stNonBlocking;
  TServerWinSocket Socket;
  TSocketEvent OnAccept;      // a new connection was accepted
  TSocketEvent OnClientRead;  // bytes wait on a connection
  // A connection closed; it is freed when the event returns, so nothing may
  // keep it.
  TSocketEvent OnClientDisconnect;

  bool Active() const { return listener_.Valid(); }
  // Listening on the own address and Port, or closed with every connection.
  void SetActive(bool active);
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }

  // Accepts every connection waiting (up to a bound per poll, so that a storm
  // cannot hold up the loop), then serves the connections and reports those
  // that closed.
  void Poll() override;

 private:
  void AcceptWaiting();
  void ServeConnections();
  // Reports and frees every connection that has closed.
  void ReleaseClosed();

  TSocketHandle listener_;
  bool polling_ = false;
};

class TClientSocket : public TStationPollable {
 public:
  using TSocketEvent = std::function<void(TClientSocket* sender, TCustomWinSocket* socket)>;

  std::string Address;  // the server's dotted IPv4 address; no name lookup
  int Port = 0;
  TClientType ClientType = ctNonBlocking;
  TCustomWinSocket Socket;  // the connection
  TSocketEvent OnConnect;   // the connection was made
  TSocketEvent OnRead;      // bytes wait on the connection
  // The connection (or the attempt to make it) ended without Close: refused,
  // closed by the peer or broken.
  TSocketEvent OnDisconnect;

  // Why the last attempt to connect failed; ceNone when it did not.
  TConnectError ConnectError() const { return connectError_; }

  // Connecting or connected.
  bool Active() const { return Socket.state_ != TCustomWinSocket::TState::Closed; }
  // Starts connecting from the own address to Address:Port (nothing when
  // already active), or closes. An address that the station may not send to
  // is refused and it stays closed. Whenever the attempt fails, at once or
  // later, the next poll reports it (OnDisconnect, ConnectError).
  void SetActive(bool active);
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }

  void Poll() override;

 private:
  void FinishConnect();
  // The attempt failed before it was under way: the next poll reports it.
  void FailAtOnce(TConnectError why);

  bool polling_ = false;
  bool wanted_ = false;  // made active and not closed by the program since
  TConnectError connectError_ = ceNone;
};
