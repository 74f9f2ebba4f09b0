// What a network game keeps of the other station's messages between two
// frames:
// - the newest cells (24) and positions (25) it sent, applied once at the
//   start of this station's next frame: each lists all its men where they
//   stand now, so an older one adds nothing, and a flood of them costs one
//   message's work a frame;
// - the figures of the last cells line of the log, which is written only
//   when they change;
// - the men made here from its cells before their create message (30)
//   arrived: a create that follows within kLateCreate is theirs, not
//   another man's;
// - how long its messages have left out each of its men here.
#pragma once
#include <cstdint>
#include <vector>
#include "net/UnlistedMen.h"
#include "platform/WinTypes.h"

class TFormMain;

class TPeerSync {
 public:
  static constexpr DWORD kLateCreate = 1000;  // ms a create message may trail the cells that named its man

  // Keeps a cells or positions message of the other station for the next
  // frame, in place of the one of its kind kept so far.
  void Keep(const uint8_t* bytes, int length);
  // Applies the kept cells, then the kept positions, and forgets them; then
  // takes off the map the other side's men whom its messages have left out
  // long enough (UnlistedMen.h).
  void ApplyKept(TFormMain& form);

  // Logs the figures of a cells message applied, when they differ from the last ones.
  void NoteCells(TFormMain& form, int emptied, int entries);

  // A man of the other side of this kind was made here from its cells.
  void MadeFromCells(uint8_t kind, DWORD now);
  // Whether a create message of the other side names a man already made
  // from its cells within kLateCreate; that man then counts as created.
  bool TakeMadeFromCells(uint8_t kind, DWORD now);

  TUnlistedMen Unlisted;  // the other side's men its messages name, and those they left out

 private:
  struct TMade {
    uint8_t Kind;
    DWORD At;
  };
  std::vector<uint8_t> cells_, positions_;  // kept messages, empty when none
  int emptied_ = -1, entries_ = -1;         // figures of the last cells line
  std::vector<TMade> made_;                 // oldest first
};
