// Effects by number: which record plays, and the random draws that choose it.
#include "Random.h"
#include "Sound.h"
#include "Talvodraw.h"

namespace {

constexpr LONG kFull = 0;
constexpr LONG kLeftOnly = -10000, kRightOnly = 10000;

// The record an effect plays, drawing where the effect chooses among several;
// null for numbers that play nothing.
TDS_BUF* EffectRecord(TFormMain& f, int effect) {
  switch (effect) {
    case sndHut: return f.HutSound;
    case sndSay: return f.SaySounds[random(3)];
    case sndLumberHouse: return f.LumberHouseSound;
    case sndTrainHouse: return f.TrainHouseSound;
    case sndWorkerReady: return f.KarPromLaewSound;
    case sndSwordSoldierReply: return f.SwordSoldierReplySound;
    case sndKnifeHit: return f.KnifeHitSounds[random(4)];
    case sndDeath: return f.DeathSounds[random(2)];
    case sndExplosion: return f.ExplosionSound;
    default: break;
  }
  if (effect >= int(sndNoFoodForWorker) && effect <= int(sndNoManForTrain))
    return f.InfoSounds[effect - int(sndNoFoodForWorker)];
  return nullptr;
}

// On one call in 250 a bird or a wolf, wholly on one side.
void PlayAmbient(TFormMain& f) {
  if (random(250) != 55) return;
  const LONG pan = random(2) == 0 ? kLeftOnly : kRightOnly;
  PlaySoundBuffer(f.NatureSounds[random(11)], f.SoundWindow, 0, 0, pan, kFull);
}

}  // namespace

void TFormMain::PlayEffect(int effect) {
  if (effect == sndNature) {
    PlayAmbient(*this);
    return;
  }
  TDS_BUF* record = EffectRecord(*this, effect);
  if (record) PlaySoundBuffer(record, SoundWindow, 0, 0, 0, kFull);
}
