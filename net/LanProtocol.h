// The LAN protocol's ports and message kinds: byte 0 of every message.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int GamePort = 11024;       // TCP: the lobby and the reliable game events
constexpr int HostUdpPort = 11026;    // UDP port a host listens on
constexpr int JoinerUdpPort = 11025;  // UDP port a seeker or joiner listens on

// Bytes kept of any text taken from the network: a name's length byte can
// say no more, so an honest name always arrives whole.
constexpr size_t MaxWireText = 255;

enum TNetMessageKind : uint8_t {
  nkProbe = 16,
  nkGameInfo = 17,
  nkPlayerName = 18,
  nkPlayerList = 19,
  nkWelcome = 20,
  nkBegin = 21,
  nkStart = 22,
  nkReady = 23,
  nkArrayPos = 24,
  nkPostOfMan = 25,
  nkDamage = 26,
  nkCreateNewObject = 27,
  nkCreateObjComplete = 29,
  nkCreateObject = 30,
  nkManVisible = 31,
};

// Bytes of the stream messages of the game, kind byte included.
constexpr int CreateNewObjectBytes = 11;   // kind, building kind, column, row, owner
constexpr int CreateObjCompleteBytes = 6;  // kind, building kind, list index
