// The stage of the LAN tests: stations pumped between frames, bare datagram
// ports standing in for other stations, and waiting for loopback traffic.
#pragma once
#include <string>
#include "tests/Fixture.h"
#include "tests/kit/Loopback.h"

// Bytes as the wire carries a text: its characters, then a 0 byte.
inline void AddText(Bytes& bytes, const std::string& text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
  bytes.push_back(0);
}
