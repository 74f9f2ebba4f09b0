// Sound records and the routines that play them. A record keeps its wave
// file open for the whole run; its first play builds its buffer from the
// whole file, and every play starts that buffer from its beginning.
#pragma once
#include <array>
#include "platform/DSound.h"
#include "sound/Decode.h"

class TFormMain;
class TDS_BUF;

// The effect numbers of TFormMain::PlayEffect; every other number plays nothing.
enum TSoundId : unsigned {
  sndNone = 0,  // no effect: the menu sounds, which the menus play directly
  sndHut = 100,
  sndSay = 101,
  sndLumberHouse = 103,
  sndTrainHouse = 104,
  sndWorkerReady = 105,
  sndSwordSoldierReply = 106,
  sndNature = 107,
  sndKnifeHit = 108,
  sndDeath = 109,
  sndNoFoodForWorker = 110,
  sndNoFoodForSoldier = 111,
  sndNoLumber = 112,
  sndNoLumberForHut = 113,
  sndNoLumberForLumberHouse = 114,
  sndNoLumberForTrainHouse = 115,
  sndNoManForTrain = 116,
  sndExplosion = 117,
};

// One wave file: the effect that plays it, the record it is loaded into and
// its path. An effect of several files plays one of them drawn at random,
// the nature sounds by the ambient rule.
struct TSoundFile {
  TSoundId Effect;
  TDS_BUF** Record;
  const char* Path;
};
constexpr size_t kSoundFiles = 35;

// The form's sound table, in the order the files are opened (SoundTable.cpp).
std::array<TSoundFile, kSoundFiles> SoundFiles(TFormMain& form);

// One sound: the device it plays on, its buffer (none before its first play), its reader.
class TDS_BUF {
 public:
  explicit TDS_BUF(IDirectSound* device) : DirectSound(device) {}
  ~TDS_BUF();
  TDS_BUF(const TDS_BUF&) = delete;
  TDS_BUF& operator=(const TDS_BUF&) = delete;

  IDirectSound* DirectSound;              // not owned
  IDirectSoundBuffer* Buffer = nullptr;   // owned
  CWaveSoundRead* Wave = nullptr;         // owned
};

// Opens a new reader for the record on the file.
void OpenSoundFile(TDS_BUF* record, HWND window, const char* name);
// Builds a new static buffer from the record's whole wave data.
HRESULT FillSoundBuffer(TDS_BUF* record, HWND window, DWORD extraFlags);
// Restores the record's buffer if it was lost.
HRESULT RecoverLostBuffer(TDS_BUF* record);
void SetBufferPanVolume(TDS_BUF* record, LONG pan, LONG volume);
// Starts the record's buffer from its beginning, building it on the first
// play and after a failed one; nothing without a record.
HRESULT PlaySoundBuffer(TDS_BUF* record, HWND window, int loop, DWORD extraFlags, LONG pan,
                        LONG volume);
