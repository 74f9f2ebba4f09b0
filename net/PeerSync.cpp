/*
 * Holds the peer's newest cells and positions messages until the frame applies them. Cells go
 * before positions, so the list is realigned before positions name men by index. Afterwards the
 * men left unlisted are taken off. It also pairs create messages with men already made from cells.
 */
#include "net/PeerSync.h"
#include <algorithm>
#include <string>
#include "net/LanLink.h"
#include "net/LanProtocol.h"
#include "shell/Talvodraw.h"

void TPeerSync::Keep(const uint8_t* bytes, int length) {
  // A message too short to hold its kind byte is dropped, and kinds other than these two are
  // ignored.
  if (length < KindBytes) return;
  if (bytes[0] == nkArrayPos) cells_.assign(bytes, bytes + length);
  if (bytes[0] == nkPostOfMan) positions_.assign(bytes, bytes + length);
}

void TPeerSync::ApplyKept(TFormMain& form) {
  Unlisted.Begin();
  if (!cells_.empty()) form.DecodeArrayPos(cells_.data(), int32_t(cells_.size()));
  cells_.clear();
  if (!positions_.empty()) form.DecodePostOfMan(positions_.data(), int32_t(positions_.size()));
  positions_.clear();
  Unlisted.TakeOff(form, GetTickCount());
}

void TPeerSync::NoteCells(TFormMain& form, int emptied, int entries) {
  // The starting value of -1 makes the first cells message always log.
  if (emptied == emptied_ && entries == entries_) return;
  emptied_ = emptied;
  entries_ = entries;
  form.Lan->Note(std::to_string(emptied) + " Receive = " + std::to_string(entries));
}

void TPeerSync::MadeFromCells(uint8_t kind, DWORD now) { made_.push_back(TMade{kind, now}); }

bool TPeerSync::TakeMadeFromCells(uint8_t kind, DWORD now) {
  // Drops expired records first, measured by unsigned tick difference so that a wrap of the tick
  // count still measures right. It then consumes the oldest record of the kind, so each create
  // matches at most one man.
  made_.erase(std::remove_if(made_.begin(), made_.end(),
                             [now](const TMade& m) { return DWORD(now - m.At) > kLateCreate; }),
              made_.end());
  const auto it = std::find_if(made_.begin(), made_.end(), [kind](const TMade& m) { return m.Kind == kind; });
  if (it == made_.end()) return false;
  made_.erase(it);
  return true;
}
