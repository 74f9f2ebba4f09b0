// The buildings' lists of a network game in the host's order. Both stations
// append a building to its kind's list when its construction starts, their
// own at once and the other's when its start message (27) arrives, and the
// messages name buildings by their places: a blow (26) a building of the
// station struck, in the striker's list; "finished" (29) a building of the
// sender, in its list. Two starts that cross on their way stand in the two
// lists in different orders, so the lists follow one rule: the host's order
// holds, and every message names the host's places.
//
// The host keeps its order and reads every place as its own. The joiner
// keeps, for each kind, the window of its list's last entries whose places
// on the host it cannot yet tell apart (OrderWindow.h): the entries that it
// started within kStartUnderWay of a start of the host's arriving, and
// everything after them. The host's own messages tell it, place by place,
// whose building stands where there. Until it knows:
// - a message of the host that names a place of the window whose building
//   it cannot yet tell waits;
// - a message of its own that names a building whose place on the host it
//   cannot yet tell waits (its own buildings' places until no start of the
//   host that could come before them can still be on its way);
// and once it knows, the buildings take the host's places in its list at
// the start of the next frame, and the waiting messages go through.
//
// A start of the other station whose block holds a building of this
// station's own is kept, with the stream's messages behind it, for
// kFallOnItsWay: the other station may have felled that building and built
// on the freed block, the fall's datagram lost or overtaken. If the fall
// comes, the block is free and the start is made. If not, the building
// gives way: one that this station started within kStartUnderWay before
// the start arrived (or after it), and that the other station's messages
// never showed it holding, crossed the start on its way, and the host's
// building stands (the joiner takes its own back and its price comes back;
// the host refuses the joiner's); any other had fallen there, and falls
// here too.
// Every place named is checked: a blow of the other side lands only on a
// building of this station, a "finished" of the other side only on one of
// its own; a message that fits nothing changes nothing.
#pragma once
#include <cstdint>
#include <deque>
#include <vector>
#include "net/FallRetells.h"
#include "net/OrderWindow.h"
#include "platform/WinTypes.h"

class TFormMain;
class TTalvoObject;

class TBuildingOrder {
 public:
  // The longest a start message is taken to need to reach the other station
  // and be taken in there: a start of the host that arrives later than this
  // after one of the joiner's was started after the host had heard of it.
  static constexpr DWORD kStartUnderWay = 1000;
  // The most a datagram is taken to lag behind a stream message sent after it.
  static constexpr DWORD kDatagramLag = 100;
  // How long a start of the other station whose block holds a building of
  // this station's own waits for that building's fall: two more tellings
  // of a fall told before the start was sent would have arrived by then.
  static constexpr DWORD kFallOnItsWay = 2 * TFallRetells::kRetellGap + kDatagramLag;
  static constexpr int kMostOpen = 64;      // entries of one kind's window
  static constexpr size_t kMostHeld = 256;  // messages waiting, in each direction

  // Whose building a place of the other station's message must name.
  enum class TWhose { Ours, Theirs };
  enum class TMeant {
    Building,  // the building named
    NoneThere, // the place names no building of the list
    Misfit,    // the place names a building of the wrong side
    Wait,      // the place cannot be told yet: the message waits (Hold)
  };

  // The construction of this station's newest building of the kind started.
  void OwnStarted(TFormMain& form, uint8_t kind);
  // The construction of the other station's newest building of the kind
  // started here.
  void OthersStarted(TFormMain& form, uint8_t kind);

  // The building that a place in the other station's message names.
  TMeant Meant(TFormMain& form, uint8_t kind, int32_t place, TWhose whose, TTalvoObject*& building);
  // The place that a message of this station about the building at `index`
  // of the kind's list names: the place by which the other station knows it.
  // False while that cannot be told: the message (a blow leaving
  // `hitPoints`, or with `finished` the end of its construction) then waits,
  // and goes out once it can.
  bool PlaceToSend(TFormMain& form, uint8_t kind, int32_t index, bool finished, int32_t hitPoints,
                   int32_t& place);

  // A stream message of the other station (27, 29) that must wait behind a
  // start message kept before it; kept, in order (past kMostHeld, dropped
  // and logged).
  bool Behind(TFormMain& form, const uint8_t* bytes, int length);
  enum class TBlocked {
    No,       // the start cannot stand here: its block holds what gives no way
    Kept,     // it waits (kFallOnItsWay) for this station's building on its block to fall
    GaveWay,  // this station's buildings on its block were taken back or fell
  };
  // A start of the other station whose block is not free here: whether
  // buildings of this station's own stand on it and give way.
  TBlocked Blocked(TFormMain& form, const uint8_t* bytes, int length, int col, int row);

  // A message of the other station that waits for the place it names.
  void Hold(TFormMain& form, const uint8_t* bytes, int length);

  // At the start of each frame, when no message that men or buildings posted
  // still waits to be handled: the start messages kept whose wait is over
  // are taken, with what followed them, the buildings whose places on the
  // host are known take them, and the messages that waited for a place go
  // through.
  void Settle(TFormMain& form);

 private:
  // One kind's window: its first place in the list, and its entries, each
  // side's in the order of its starts.
  struct TOpen {
    int32_t First = 0;
    TOrderWindow Window;
    std::vector<TTalvoObject*> Own, Host;
  };
  struct TOwnMessage {
    TTalvoObject* Building;
    bool Finished;
    int32_t HitPoints;
  };
  // A stream message of the other station kept for a later frame.
  struct TKept {
    std::vector<uint8_t> Bytes;
    DWORD At;    // when it arrived: what it means is read as of then
    DWORD Wait;  // how long after that it may be taken
  };
  struct TOwnStart {
    TTalvoObject* Building;
    DWORD At;
  };

  static int KindSlot(uint8_t kind);
  // Whether a start at `startedAt` was at most kStartUnderWay before `now`.
  static bool Young(DWORD startedAt, DWORD now);
  static bool Joining(const TFormMain& form);
  // When the message being handled arrived: now, or a kept one's arrival.
  DWORD Heard() const;
  // Whether a start of the kind waits to be taken, ahead of what is handled now.
  bool StartKept(uint8_t kind) const;
  // Whether a place of the kind's list may name, on the other station, the
  // building of a start that waits here, or one after it.
  bool KeptBefore(TFormMain& form, uint8_t kind, int32_t place) const;
  // Whether this station's standing building stands on the block of a start that waits here.
  bool OnKeptBlock(TFormMain& form, const TTalvoObject* building) const;
  // The place by which the other station knows this station's list entry;
  // false while it cannot be told.
  bool WirePlace(const TFormMain& form, const TTalvoObject& building, int32_t& place) const;
  void HoldOwn(TFormMain& form, TTalvoObject& building, bool finished, int32_t hitPoints);
  // When this station started the building, while a start that waits or
  // is yet to come may have crossed it; null for one started before that.
  const TOwnStart* StartOf(const TTalvoObject* building) const;
  // Whether this station started the building at most kStartUnderWay ago.
  bool YoungNow(const TTalvoObject* building) const;
  // Whether this station's building crossed a start of the other station's
  // that arrived at `heard`: started at most kStartUnderWay before, or
  // after, and never shown held by the host.
  bool Crossed(const TFormMain& form, const TTalvoObject& building, DWORD heard) const;
  void TakeBack(TFormMain& form, TTalvoObject& building);
  TTalvoObject* Entry(const TOpen& open, TOrderWindow::TEntry entry) const;
  void PlaceKnown(TFormMain& form, uint8_t kind, TOpen& open);
  void Close(TFormMain& form, TOpen& open);
  void ForgetOwn(const TTalvoObject* building);
  void TakeKept(TFormMain& form);
  void Retry(TFormMain& form);

  TOpen open_[3];
  std::vector<std::vector<uint8_t>> held_;  // the other station's messages, in arrival order
  std::vector<TOwnMessage> heldOwn_;        // this station's, in sending order
  std::deque<TKept> kept_;  // start messages whose blocks are not free (and what followed them)
  // This station's starts, in order, from the oldest that a start kept or
  // yet to come may have crossed (TakeKept forgets older ones).
  std::deque<TOwnStart> ownStarts_;
  bool settling_ = false;            // the kept start messages are being taken
  bool rekept_ = false;              // the one being taken waits on
  DWORD heard_ = 0;                  // when the one being taken arrived
};
