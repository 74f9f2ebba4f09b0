// The form's sound device, its sound table (each effect beside its wave
// files) and its 35 sound records: start-up, loading, shut-down.
#include <vector>
#include "shell/Talvodraw.h"
#include "sound/Sound.h"

namespace {

// The one log line of a run without sound: every later play does nothing.
constexpr const char* kNoSoundLogLine = "No sound device could be started: the game runs silent.";

// The record slots of the form in the order the records are made and destroyed.
std::vector<TDS_BUF**> RecordSlots(TFormMain& f) {
  std::vector<TDS_BUF**> slots = {&f.HoverSound, &f.ClickSound, &f.HutSound};
  for (TDS_BUF*& r : f.InfoSounds) slots.push_back(&r);
  slots.push_back(&f.ExplosionSound);
  for (TDS_BUF*& r : f.SaySounds) slots.push_back(&r);
  for (TDS_BUF** r : {&f.LumberHouseSound, &f.TrainHouseSound, &f.KarPromLaewSound,
                      &f.SwordSoldierReplySound})
    slots.push_back(r);
  for (TDS_BUF*& r : f.NatureSounds) slots.push_back(&r);
  for (TDS_BUF*& r : f.KnifeHitSounds) slots.push_back(&r);
  for (TDS_BUF*& r : f.DeathSounds) slots.push_back(&r);
  return slots;
}

}  // namespace

std::array<TSoundFile, kSoundFiles> SoundFiles(TFormMain& f) {
  return {{
      {sndNone, &f.HoverSound, ".\\Sound\\Talvo\\MouseMove.wav"},
      {sndNone, &f.ClickSound, ".\\Sound\\Talvo\\MenuScroll.wav"},
      {sndHut, &f.HutSound, ".\\Sound\\Talvo\\Object\\Hut.wav"},
      {sndNoFoodForWorker, &f.InfoSounds[0], ".\\Sound\\Talvo\\Info\\not_have_food_to_make_worker.wav"},
      {sndNoFoodForSoldier, &f.InfoSounds[1],
       ".\\Sound\\Talvo\\Info\\not_have_food_to_train_sward_soldier.wav"},
      {sndNoLumber, &f.InfoSounds[2], ".\\Sound\\Talvo\\Info\\not_have_lumber.wav"},
      {sndNoLumberForHut, &f.InfoSounds[3], ".\\Sound\\Talvo\\Info\\not_have_lumber_to_make_hut.wav"},
      {sndNoLumberForLumberHouse, &f.InfoSounds[4],
       ".\\Sound\\Talvo\\Info\\not_have_lumber_to_make_lumberhouse.wav"},
      {sndNoLumberForTrainHouse, &f.InfoSounds[5],
       ".\\Sound\\Talvo\\Info\\not_have_lumber_to_trainhouse.wav"},
      {sndNoManForTrain, &f.InfoSounds[6], ".\\Sound\\Talvo\\Info\\NotHaveAManForTrain.wav"},
      {sndSay, &f.SaySounds[0], ".\\Sound\\Talvo\\Say\\yindee.wav"},
      {sndSay, &f.SaySounds[1], ".\\Sound\\Talvo\\Say\\krab.wav"},
      {sndSay, &f.SaySounds[2], ".\\Sound\\Talvo\\Say\\tub_trab.wav"},
      {sndLumberHouse, &f.LumberHouseSound, ".\\Sound\\Talvo\\Object\\LumberHouse.wav"},
      {sndTrainHouse, &f.TrainHouseSound, ".\\Sound\\Talvo\\Object\\TrainHouse.wav"},
      {sndWorkerReady, &f.KarPromLaewSound, ".\\Sound\\Talvo\\Say\\kar_prom_laew.wav"},
      {sndSwordSoldierReply, &f.SwordSoldierReplySound, ".\\Sound\\Talvo\\Say\\sward_soldier_reply.wav"},
      {sndNature, &f.NatureSounds[0], ".\\Sound\\Talvo\\Nuture\\Birds1.wav"},
      {sndNature, &f.NatureSounds[1], ".\\Sound\\Talvo\\Nuture\\Birds2.wav"},
      {sndNature, &f.NatureSounds[2], ".\\Sound\\Talvo\\Nuture\\Birds3.wav"},
      {sndNature, &f.NatureSounds[3], ".\\Sound\\Talvo\\Nuture\\Birds4.wav"},
      {sndNature, &f.NatureSounds[4], ".\\Sound\\Talvo\\Nuture\\Birds5.wav"},
      {sndNature, &f.NatureSounds[5], ".\\Sound\\Talvo\\Nuture\\Birds6.wav"},
      {sndNature, &f.NatureSounds[6], ".\\Sound\\Talvo\\Nuture\\Birds7.wav"},
      {sndNature, &f.NatureSounds[7], ".\\Sound\\Talvo\\Nuture\\Birds8.wav"},
      {sndNature, &f.NatureSounds[8], ".\\Sound\\Talvo\\Nuture\\Birds9.wav"},
      {sndNature, &f.NatureSounds[9], ".\\Sound\\Talvo\\Nuture\\wolfhowl01.wav"},
      {sndNature, &f.NatureSounds[10], ".\\Sound\\Talvo\\Nuture\\wolfhowl02.wav"},
      {sndKnifeHit, &f.KnifeHitSounds[0], ".\\Sound\\Talvo\\Hit\\knife_hit1.wav"},
      {sndKnifeHit, &f.KnifeHitSounds[1], ".\\Sound\\Talvo\\Hit\\knife_hit2.wav"},
      {sndKnifeHit, &f.KnifeHitSounds[2], ".\\Sound\\Talvo\\Hit\\knife_hit3.wav"},
      {sndKnifeHit, &f.KnifeHitSounds[3], ".\\Sound\\Talvo\\Hit\\knife_hit4.wav"},
      {sndDeath, &f.DeathSounds[0], ".\\Sound\\Talvo\\Death\\TGhDth00.wav"},
      {sndDeath, &f.DeathSounds[1], ".\\Sound\\Talvo\\Death\\TGhDth01.wav"},
      {sndExplosion, &f.ExplosionSound, ".\\Sound\\Talvo\\Death\\Explosion2.wav"},
  }};
}

HRESULT TFormMain::StartDirectSound(HWND window) {
  HRESULT hr = CoInitialize(nullptr);
  if (FAILED(hr)) return hr;
  hr = DirectSoundCreate(nullptr, &SoundDevice, nullptr);
  if (FAILED(hr)) return hr;
  hr = SoundDevice->SetCooperativeLevel(window, DSSCL_PRIORITY);
  if (FAILED(hr)) return hr;

  DSBUFFERDESC desc;
  desc.dwSize = sizeof(desc);
  desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
  IDirectSoundBuffer* primary = nullptr;
  hr = SoundDevice->CreateSoundBuffer(&desc, &primary, nullptr);
  if (FAILED(hr)) return hr;
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 2;
  format.nSamplesPerSec = 22050;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 4;
  format.nAvgBytesPerSec = 88200;
  hr = primary->SetFormat(&format);
  primary->Release();
  return FAILED(hr) ? hr : S_OK;
}

HRESULT TFormMain::StopDirectSound() {
  if (SoundDevice) SoundDevice->Release();
  SoundDevice = nullptr;
  CoUninitialize();
  return S_OK;
}

void TFormMain::LoadSounds() {
  SoundWindow = Handle();
  if (FAILED(StartDirectSound(SoundWindow))) {
    if (Log) Log->Add(kNoSoundLogLine);
    MessageBoxA(SoundWindow, "Error initializing DirectSound.  Sample will now exit.",
                "DirectSound Sample", MB_ICONERROR);
    return;
  }
  for (TDS_BUF** slot : RecordSlots(*this)) *slot = new TDS_BUF(SoundDevice);
  for (const TSoundFile& file : SoundFiles(*this)) OpenSoundFile(*file.Record, SoundWindow, file.Path);
}

void TFormMain::DestroySoundRecords() {
  for (TDS_BUF** slot : RecordSlots(*this)) {
    delete *slot;
    *slot = nullptr;
  }
}
