// The form's sound device, its sound table (each effect beside its wave
// files) and its 35 sound records: start-up, loading, shut-down.
#include "shell/Talvodraw.h"
#include "sound/Sound.h"

namespace {

// The one log line of a run without sound: every later play does nothing.
constexpr const char* kNoSoundLogLine = "No sound device could be started: the game runs silent.";

}  // namespace

// Builds the table again on each call from the form's record fields, so loading, opening and
// destroying all visit the same 35 entries in the same order. Several entries can share one effect
// value, as the three say sounds or the eleven nature sounds do, while the hover and click entries
// carry sndNone.
std::array<TSoundFile, kSoundFiles> SoundFiles(TFormMain& form) {
  return {{
      {sndNone, &form.HoverSound, ".\\Sound\\Talvo\\MouseMove.wav"},
      {sndNone, &form.ClickSound, ".\\Sound\\Talvo\\MenuScroll.wav"},
      {sndHut, &form.HutSound, ".\\Sound\\Talvo\\Object\\Hut.wav"},
      {sndNoFoodForWorker, &form.InfoSounds[0], ".\\Sound\\Talvo\\Info\\not_have_food_to_make_worker.wav"},
      {sndNoFoodForSoldier, &form.InfoSounds[1],
       ".\\Sound\\Talvo\\Info\\not_have_food_to_train_sward_soldier.wav"},
      {sndNoLumber, &form.InfoSounds[2], ".\\Sound\\Talvo\\Info\\not_have_lumber.wav"},
      {sndNoLumberForHut, &form.InfoSounds[3], ".\\Sound\\Talvo\\Info\\not_have_lumber_to_make_hut.wav"},
      {sndNoLumberForLumberHouse, &form.InfoSounds[4],
       ".\\Sound\\Talvo\\Info\\not_have_lumber_to_make_lumberhouse.wav"},
      {sndNoLumberForTrainHouse, &form.InfoSounds[5],
       ".\\Sound\\Talvo\\Info\\not_have_lumber_to_trainhouse.wav"},
      {sndNoManForTrain, &form.InfoSounds[6], ".\\Sound\\Talvo\\Info\\NotHaveAManForTrain.wav"},
      {sndSay, &form.SaySounds[0], ".\\Sound\\Talvo\\Say\\yindee.wav"},
      {sndSay, &form.SaySounds[1], ".\\Sound\\Talvo\\Say\\krab.wav"},
      {sndSay, &form.SaySounds[2], ".\\Sound\\Talvo\\Say\\tub_trab.wav"},
      {sndLumberHouse, &form.LumberHouseSound, ".\\Sound\\Talvo\\Object\\LumberHouse.wav"},
      {sndTrainHouse, &form.TrainHouseSound, ".\\Sound\\Talvo\\Object\\TrainHouse.wav"},
      {sndWorkerReady, &form.KarPromLaewSound, ".\\Sound\\Talvo\\Say\\kar_prom_laew.wav"},
      {sndSwordSoldierReply, &form.SwordSoldierReplySound, ".\\Sound\\Talvo\\Say\\sward_soldier_reply.wav"},
      {sndNature, &form.NatureSounds[0], ".\\Sound\\Talvo\\Nuture\\Birds1.wav"},
      {sndNature, &form.NatureSounds[1], ".\\Sound\\Talvo\\Nuture\\Birds2.wav"},
      {sndNature, &form.NatureSounds[2], ".\\Sound\\Talvo\\Nuture\\Birds3.wav"},
      {sndNature, &form.NatureSounds[3], ".\\Sound\\Talvo\\Nuture\\Birds4.wav"},
      {sndNature, &form.NatureSounds[4], ".\\Sound\\Talvo\\Nuture\\Birds5.wav"},
      {sndNature, &form.NatureSounds[5], ".\\Sound\\Talvo\\Nuture\\Birds6.wav"},
      {sndNature, &form.NatureSounds[6], ".\\Sound\\Talvo\\Nuture\\Birds7.wav"},
      {sndNature, &form.NatureSounds[7], ".\\Sound\\Talvo\\Nuture\\Birds8.wav"},
      {sndNature, &form.NatureSounds[8], ".\\Sound\\Talvo\\Nuture\\Birds9.wav"},
      {sndNature, &form.NatureSounds[9], ".\\Sound\\Talvo\\Nuture\\wolfhowl01.wav"},
      {sndNature, &form.NatureSounds[10], ".\\Sound\\Talvo\\Nuture\\wolfhowl02.wav"},
      {sndKnifeHit, &form.KnifeHitSounds[0], ".\\Sound\\Talvo\\Hit\\knife_hit1.wav"},
      {sndKnifeHit, &form.KnifeHitSounds[1], ".\\Sound\\Talvo\\Hit\\knife_hit2.wav"},
      {sndKnifeHit, &form.KnifeHitSounds[2], ".\\Sound\\Talvo\\Hit\\knife_hit3.wav"},
      {sndKnifeHit, &form.KnifeHitSounds[3], ".\\Sound\\Talvo\\Hit\\knife_hit4.wav"},
      {sndDeath, &form.DeathSounds[0], ".\\Sound\\Talvo\\Death\\TGhDth00.wav"},
      {sndDeath, &form.DeathSounds[1], ".\\Sound\\Talvo\\Death\\TGhDth01.wav"},
      {sndExplosion, &form.ExplosionSound, ".\\Sound\\Talvo\\Death\\Explosion2.wav"},
  }};
}

// Each failing step returns at once and leaves the earlier steps in place: COM stays initialized
// and SoundDevice stays set, so only StopDirectSound undoes them. The priority level is what
// allows the primary buffer's format to be set.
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
  // 16-bit stereo at 22050 Hz: the block align is 2 channels × 2 bytes = 4, and 22050 × 4 = 88200
  // bytes a second.
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 2;
  format.nSamplesPerSec = 22050;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 4;
  format.nAvgBytesPerSec = 88200;
  hr = primary->SetFormat(&format);
  // The primary buffer is needed only to set the format, so its reference is dropped whether or
  // not SetFormat succeeded.
  primary->Release();
  return FAILED(hr) ? hr : S_OK;
}

// SoundDevice is cleared so a later call releases nothing; CoUninitialize runs on every call.
HRESULT TFormMain::StopDirectSound() {
  if (SoundDevice) SoundDevice->Release();
  SoundDevice = nullptr;
  CoUninitialize();
  return S_OK;
}

void TFormMain::LoadSounds() {
  // The window handle is kept and handed to each record call, though OpenSoundFile and
  // FillSoundBuffer leave it unused.
  SoundWindow = Handle();
  // On failure no record is created or opened, and this one log line is written.
  if (FAILED(StartDirectSound(SoundWindow))) {
    if (Log) Log->Add(kNoSoundLogLine);
    MessageBoxA(SoundWindow, "Error initializing DirectSound.  Sample will now exit.",
                "DirectSound Sample", MB_ICONERROR);
    return;
  }
  // All records are created, each given the device its buffer is built from, before any file is
  // opened.
  for (const TSoundFile& file : SoundFiles(*this)) *file.Record = new TDS_BUF(SoundDevice);
  // A file that cannot be read does not stop the loop; it shows up at that record's first play.
  for (const TSoundFile& file : SoundFiles(*this)) OpenSoundFile(*file.Record, SoundWindow, file.Path);
}

// Each record's destructor deletes its wave reader and releases its buffer; clearing the field
// means a second call deletes nothing.
void TFormMain::DestroySoundRecords() {
  for (const TSoundFile& file : SoundFiles(*this)) {
    delete *file.Record;
    *file.Record = nullptr;
  }
}
