// The stage of the LAN tests: stations pumped between frames, bare datagram
// ports standing in for other stations, and waiting for loopback traffic.
#pragma once
#include <algorithm>
#include <string>
#include <vector>
#include "tests/Fixture.h"
#include "tests/kit/Loopback.h"

// Bytes as the wire carries a text: its characters, then a 0 byte.
inline void AddText(Bytes& bytes, const std::string& text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
  bytes.push_back(0);
}

// Keeps every datagram the station takes in, each before the station handles it.
inline void RecordDatagrams(TGameStation& s, std::vector<Bytes>& got) {
  auto dispatch = s.Form->NMUDP1->OnDataReceived;
  s.Form->NMUDP1->OnDataReceived = [dispatch, &got](TNMUDP* u, int count, const std::string& ip, int port) {
    Bytes b(static_cast<size_t>(std::max(count, 0)));
    u->ReadBuffer(b.data(), count);
    got.push_back(b);
    dispatch(u, count, ip, port);
  };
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
