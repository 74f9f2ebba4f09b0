// Effects by number: the records of the sound table that an effect plays,
// the random draws that choose among them, and the ambient rule.
#include <vector>
#include "Random.h"
#include "Sound.h"
#include "Talvodraw.h"

namespace {

constexpr LONG kFull = 0;
constexpr LONG kLeftOnly = -10000, kRightOnly = 10000;

// The records of the effect's files, in table order; none for a number that
// no file has.
std::vector<TDS_BUF*> RecordsOf(TFormMain& f, int effect) {
  std::vector<TDS_BUF*> records;
  for (const TSoundFile& file : SoundFiles(f))
    if (file.Effect != sndNone && int(file.Effect) == effect) records.push_back(*file.Record);
  return records;
}

// One record of several, drawn at random; a lone record without a draw.
TDS_BUF* OneOf(const std::vector<TDS_BUF*>& records) {
  if (records.empty()) return nullptr;
  return records.size() == 1 ? records[0] : records[size_t(random(int(records.size())))];
}

// On one call in 250 a bird or a wolf, wholly on one side.
void PlayAmbient(TFormMain& f) {
  if (random(250) != 55) return;
  const LONG pan = random(2) == 0 ? kLeftOnly : kRightOnly;
  PlaySoundBuffer(OneOf(RecordsOf(f, sndNature)), f.SoundWindow, 0, 0, pan, kFull);
}

}  // namespace

void TFormMain::PlayEffect(int effect) {
  if (effect == sndNature) {
    PlayAmbient(*this);
    return;
  }
  if (TDS_BUF* record = OneOf(RecordsOf(*this, effect))) PlaySoundBuffer(record, SoundWindow, 0, 0, 0, kFull);
}

void TFormMain::OnManDied(TMessage&) { PlayEffect(sndDeath); }
