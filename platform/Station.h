// A station: one running game with its application, host, display, random
// generator and sockets. Several can live in one process (the LAN tests run
// two); the platform's free functions act on the current station.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/Random.h"
#include "platform/WinTypes.h"

class THost;
class TApplication;
class IDirectDrawSurface;
class TTextRenderer;

// Something the station polls between frames (sockets, datagram ports).
class TPollable {
 public:
  virtual ~TPollable() = default;
  virtual void Poll() = 0;
  // Adds the descriptors whose input the next poll takes: a loop that waits
  // for input wakes as soon as one of them has something to read.
  virtual void AddWaitSockets(std::vector<int>& into) const { (void)into; }
};

class TStation {
 public:
  explicit TStation(std::unique_ptr<THost> host);
  ~TStation();
  TStation(const TStation&) = delete;
  TStation& operator=(const TStation&) = delete;

  // The station the platform's free functions act on.
  static TStation* Current();
  void Activate();

  THost& Host() { return *host_; }
  TApplication& App() { return *app_; }
  TRandom& Random() { return random_; }
  // The station's font engine and its cache of rendered lines.
  TTextRenderer& Text();

  // This station's own IPv4 address as text: TALVO_LOCAL_IP, default 127.0.0.1.
  const std::string& LocalIP() const { return localIP_; }
  void SetLocalIP(const std::string& ip) { localIP_ = ip; }

  void AddPollable(TPollable* p);
  void RemovePollable(TPollable* p);
  // Polls every registered socket once; called by ProcessMessages and modal loops.
  void PollAll();
  // Waits at most ms for input, or for one of the registered sockets to have
  // something to read: a loop with nothing to do waits here.
  void WaitIdle(DWORD ms);

  // The visible surface of the display, once DirectDraw has made it.
  IDirectDrawSurface* Front() const { return front_; }
  void SetFront(IDirectDrawSurface* s) { front_ = s; }
  // Shows the visible surface when something was drawn on it since the last show.
  void PresentIfDirty();

 private:
  std::unique_ptr<THost> host_;
  std::unique_ptr<TApplication> app_;
  std::unique_ptr<TTextRenderer> text_;
  TRandom random_;
  std::string localIP_;
  std::vector<TPollable*> pollables_;
  IDirectDrawSurface* front_ = nullptr;
};
