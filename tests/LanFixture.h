// The stage of the LAN tests: stations pumped between frames, bare datagram
// ports standing in for other stations, and waiting for loopback traffic.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "tests/Fixture.h"
#include "net/UdpDispatch.h"
#include "tests/kit/Loopback.h"

// Bytes as the wire carries a text: its characters, then a 0 byte.
inline void AddText(Bytes& bytes, const std::string& text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
  bytes.push_back(0);
}

// Datagrams to a station that are held on their way while `On`, as a slow
// network holds them (RecordDatagrams), to be delivered in order later.
struct THeld {
  bool On = false;
  std::vector<std::pair<Bytes, std::string>> Datagrams;  // bytes, sender
  // What the network does to each datagram on its way, when set: it may
  // change the bytes, and loses the datagram when it answers false.
  std::function<bool(Bytes&)> OnTheWay;
};

// Keeps every datagram the station takes in, each before the station handles
// it; with `held` on, the station does not handle it but `held` keeps it.
inline void RecordDatagrams(TGameStation& s, std::vector<Bytes>& got, THeld* held = nullptr) {
  auto dispatch = s.Form->NMUDP1->OnDataReceived;
  TFormMain* form = s.Form;
  s.Form->NMUDP1->OnDataReceived = [dispatch, &got, held, form](TNMUDP* u, int count, const std::string& ip,
                                                               int port) {
    Bytes b(static_cast<size_t>(std::max(count, 0)));
    u->ReadBuffer(b.data(), count);
    got.push_back(b);
    const bool altered = held && held->OnTheWay && !b.empty();
    if (altered && !held->OnTheWay(b)) return;  // lost on the way
    if (held && held->On && !b.empty())
      held->Datagrams.emplace_back(b, ip);
    else if (altered && !b.empty())
      TakeDatagram(*form, b.data(), int(b.size()), ip);  // as the network left it
    else if (!altered)
      dispatch(u, count, ip, port);
  };
}

// Pumps the station, then sends a marker from its datagram port to each port
// and pumps it until every port holds its marker: by then each port has
// every datagram the station sent it before.
inline bool AllSentArrived(TGameStation& s, const std::vector<TRawPort*>& ports) {
  Pump(s);
  return MarkThrough(*s.Form->NMUDP1, ports, [&] { Pump(s); });
}

// Sends a marker from each port to the station (its address, `port`) and
// pumps the station until `got`, its record, holds that port's marker: by
// then the station has taken in every datagram the ports sent it before.
inline bool MarkInto(TGameStation& s, const std::vector<Bytes>& got, const std::vector<TRawPort*>& from,
                     int port) {
  auto markers = [&] { return std::count(got.begin(), got.end(), Marker()); };
  for (TRawPort* p : from) {
    const auto before = markers();
    if (!MarkUntil([&] { p->SendTo(s.Station->LocalIP(), port, Marker()); }, [&] { Pump(s); },
                   [&] { return markers() > before; }))
      return false;
  }
  return true;
}
