// The LAN protocol: its ports, and the layout of every message. Byte 0 of a
// message is its kind. The lobby messages (16 to 23) carry plain bytes, their
// texts in the ANSI code page. The in-game messages (24 to 31) carry fields
// of 1 or 4 bytes written through the bit-field codec (Codec.h): a 4-byte
// field is most significant byte first, in two's complement. A datagram or a
// stream message holds exactly one message.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int GamePort = 11024;       // TCP: the lobby and the reliable game events
constexpr int HostUdpPort = 11026;    // UDP port a host listens on
constexpr int JoinerUdpPort = 11025;  // UDP port a seeker or joiner listens on

// A station's own network is the /24 of its address, the one a seeker's sweep
// probes: this many addresses, told apart by their last part.
constexpr uint32_t NetworkAddresses = 256;

// Bytes kept of any text taken from the network: a name's length byte can
// say no more, so an honest name always arrives whole.
constexpr size_t MaxWireText = 255;

// What follows the kind byte of each message, in order, with sizes.
enum TNetMessageKind : uint8_t {
  // UDP, seeker -> every address: nothing.
  nkProbe = 16,
  // UDP, host -> seeker: four texts, each ended by one 0 byte: the host's
  // address, its player's name, the map ("Basic Train"), the player count ("??/??").
  nkGameInfo = 17,
  // TCP, joiner -> host: 1 byte, the name's length n modulo 256; then the
  // n bytes of the name, no terminator.
  nkPlayerName = 18,
  // TCP, host -> joiner: every name of the player list in order, each ended by one 0 byte.
  nkPlayerList = 19,
  // TCP, host -> a new connection: nothing.
  nkWelcome = 20,
  // TCP, host -> joiner: nothing; the game begins.
  nkBegin = 21,
  // TCP, host -> joiner: nothing; build the start map and answer ready.
  nkStart = 22,
  // TCP, joiner -> host: nothing; the start map is built.
  nkReady = 23,
  // UDP, every frame: one entry of 8 bytes per cell of the sender's men,
  // column by column: 1 column, 1 row, 1 kind (worker 0, sword soldier 1),
  // 1 owner, 4 the man's index in the list of men.
  nkArrayPos = 24,
  // UDP, every frame: one entry of 14 bytes per present man of the sender,
  // in list order: 4 x, 4 y (map pixels), 1 sprite row, 1 frame, 4 his index.
  nkPostOfMan = 25,
  // UDP: 1 kind of the object hit (a man 0 or 1, a building 2, 4 or 9),
  // 4 its index in its kind's list, 4 the hit points left (never below 0).
  nkDamage = 26,
  // TCP: 1 building kind (hut 4, lumber house 2, train house 9), 4 column
  // and 4 row of its block's top-left cell, 1 owner: a construction started.
  nkCreateNewObject = 27,
  // Kind 28 is never sent, and no station takes it.
  // TCP: 1 building kind, 4 its index in its kind's list: a construction finished.
  nkCreateObjComplete = 29,
  // UDP: entries of 4 bytes, one from each writer: 1 kind (worker 0, sword
  // soldier 1), 1 column, 1 row, 1 owner: a man made.
  nkCreateObject = 30,
  // UDP: 4 the man's index in the list of men: he left the map.
  nkManVisible = 31,
};

// The kind byte, alone or in front of the rest of a message.
constexpr int KindBytes = 1;
// A name message's kind byte and length byte, in front of the name.
constexpr int NameHeaderBytes = KindBytes + 1;

// The whole length of a name message whose first `size` bytes are at
// `bytes`; 0 while its length byte has not arrived.
inline int PlayerNameBytes(const uint8_t* bytes, size_t size) {
  return size < size_t(NameHeaderBytes) ? 0 : NameHeaderBytes + bytes[KindBytes];
}

// The fields that follow the kind byte of an in-game message, or one entry
// of the kinds that list entries, by their widths in bits, in order. Each
// layout is a type of its own, so that the writer and the reader of a
// message know its field count when they are compiled.
template <uint8_t... Widths>
struct TLayout {
  static_assert(sizeof...(Widths) > 0, "a layout has at least one field");
  static_assert(((Widths == 8 || Widths == 32) && ...), "a field is 1 or 4 bytes");

  static constexpr int kFields = int(sizeof...(Widths));
  static constexpr uint8_t kWidths[kFields] = {Widths...};
  static constexpr int Bytes() { return (int(Widths) + ...) / 8; }
};

// The layouts of the comments above, field by field.
constexpr TLayout<8, 8, 8, 8, 32> ArrayPosEntry;
constexpr TLayout<32, 32, 8, 8, 32> PostOfManEntry;
constexpr TLayout<8, 32, 32> DamageLayout;
constexpr TLayout<8, 32, 32, 8> CreateNewObjectLayout;
constexpr TLayout<8, 32> CreateObjCompleteLayout;
constexpr TLayout<8, 8, 8, 8> CreateObjectEntry;
constexpr TLayout<32> ManVisibleLayout;

// The length of an in-game message of `entries` times the layout.
template <class Layout>
constexpr int MessageBytes(Layout, int entries = 1) {
  return KindBytes + Layout::Bytes() * entries;
}

static_assert(ArrayPosEntry.Bytes() == 8 && PostOfManEntry.Bytes() == 14 && CreateObjectEntry.Bytes() == 4,
              "entries of 24, 25 and 30");
static_assert(MessageBytes(DamageLayout) == 10 && MessageBytes(CreateNewObjectLayout) == 11 &&
                  MessageBytes(CreateObjCompleteLayout) == 6 && MessageBytes(ManVisibleLayout) == 5,
              "lengths of 26, 27, 29 and 31");
