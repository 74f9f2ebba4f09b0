// Effects by number: the records of the sound table that an effect plays,
// the random draw that chooses among several, and the ambient rule. A play
// allocates nothing.
#include "platform/Random.h"
#include "shell/Talvodraw.h"
#include "sound/Sound.h"

namespace {

bool Plays(const TSoundFile& file, int effect) { return file.Effect != sndNone && int(file.Effect) == effect; }

// One record of the effect's files: a lone one without a draw, one of
// several drawn at random in table order; none for a number that no file has.
TDS_BUF* RecordOf(TFormMain& form, int effect) {
  const std::array<TSoundFile, kSoundFiles> files = SoundFiles(form);
  int count = 0;
  for (const TSoundFile& file : files) count += Plays(file, effect);
  if (count == 0) return nullptr;
  int pick = count == 1 ? 0 : random(count);
  for (const TSoundFile& file : files)
    if (Plays(file, effect) && pick-- == 0) return *file.Record;
  return nullptr;
}

// On one call in 250 a bird or a wolf, wholly on one side.
void PlayAmbient(TFormMain& form) {
  if (random(250) != 55) return;
  const LONG pan = random(2) == 0 ? DSBPAN_LEFT : DSBPAN_RIGHT;
  PlaySoundBuffer(RecordOf(form, sndNature), form.SoundWindow, 0, 0, pan, DSBVOLUME_MAX);
}

}  // namespace

void TFormMain::PlayEffect(int effect) {
  if (effect == sndNature) {
    PlayAmbient(*this);
    return;
  }
  if (TDS_BUF* record = RecordOf(*this, effect))
    PlaySoundBuffer(record, SoundWindow, 0, 0, DSBPAN_CENTER, DSBVOLUME_MAX);
}

void TFormMain::OnManDied(TMessage&) { PlayEffect(sndDeath); }
