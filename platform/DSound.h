// DirectSound as the game uses it: a device object, a primary buffer whose
// format can be set, and static secondary buffers that are locked, filled,
// given a pan and a volume and played. Sound goes to the station's audio
// device (Audio.h); each buffer is one voice, and playing it again starts it
// again from the beginning. A buffer converts its bytes to the device's format
// on the first play after they were locked, and plays later starts from that.
#pragma once
#include <memory>
#include <vector>
#include "platform/Mmio.h"

class TAudioDevice;
struct TAudioClip;

constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_INVALIDPARAM = HRESULT(0x80070057u);
constexpr HRESULT DSERR_OUTOFMEMORY = HRESULT(0x8007000Eu);
constexpr HRESULT DSERR_UNSUPPORTED = HRESULT(0x80004001u);
constexpr HRESULT DSERR_BADFORMAT = HRESULT(0x88780064u);
constexpr HRESULT DSERR_INVALIDCALL = HRESULT(0x88780032u);
constexpr HRESULT DSERR_CONTROLUNAVAIL = HRESULT(0x8878001Eu);
constexpr HRESULT DSERR_NODRIVER = HRESULT(0x88780078u);
constexpr HRESULT DSERR_BUFFERLOST = HRESULT(0x88780096u);
constexpr HRESULT E_OUTOFMEMORY = HRESULT(0x8007000Eu);

constexpr DWORD DSSCL_NORMAL = 1, DSSCL_PRIORITY = 2, DSSCL_EXCLUSIVE = 3,
                DSSCL_WRITEPRIMARY = 4;

constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
constexpr DWORD DSBCAPS_STATIC = 0x00000002;
constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x00000020;
constexpr DWORD DSBCAPS_CTRLPAN = 0x00000040;
constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;

constexpr DWORD DSBPLAY_LOOPING = 0x00000001;
constexpr DWORD DSBSTATUS_PLAYING = 0x00000001;
constexpr DWORD DSBSTATUS_BUFFERLOST = 0x00000002;
constexpr DWORD DSBSTATUS_LOOPING = 0x00000004;
constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x00000002;

constexpr DWORD DSBSIZE_MIN = 4;
constexpr DWORD DSBSIZE_MAX = 0x0FFFFFFF;
constexpr LONG DSBVOLUME_MIN = -10000, DSBVOLUME_MAX = 0;
constexpr LONG DSBPAN_LEFT = -10000, DSBPAN_CENTER = 0, DSBPAN_RIGHT = 10000;

struct DSBUFFERDESC {
  DWORD dwSize = 0;
  DWORD dwFlags = 0;
  DWORD dwBufferBytes = 0;
  DWORD dwReserved = 0;
  WAVEFORMATEX* lpwfxFormat = nullptr;
};

// COM start-up and shut-down around the sound device; nothing to do here.
inline HRESULT CoInitialize(void*) { return S_OK; }
inline void CoUninitialize() {}

class IDirectSoundBuffer {
 public:
  IDirectSoundBuffer(TAudioDevice& device, DWORD flags, const WAVEFORMATEX* format, DWORD bytes);
  IDirectSoundBuffer(const IDirectSoundBuffer&) = delete;
  IDirectSoundBuffer& operator=(const IDirectSoundBuffer&) = delete;

  DWORD AddRef() { return ++refs_; }
  DWORD Release();

  HRESULT Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2,
               DWORD* bytes2, DWORD flags);
  HRESULT Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2);
  HRESULT SetFormat(const WAVEFORMATEX* format);
  HRESULT SetVolume(LONG volume);
  HRESULT SetPan(LONG pan);
  HRESULT GetVolume(LONG* volume);
  HRESULT GetPan(LONG* pan);
  HRESULT Play(DWORD reserved, DWORD priority, DWORD flags);
  HRESULT Stop();
  HRESULT GetStatus(DWORD* status);
  HRESULT Restore() { return DS_OK; }

 private:
  ~IDirectSoundBuffer();
  bool Primary() const { return (flags_ & DSBCAPS_PRIMARYBUFFER) != 0; }
  // Sets the volume or pan `field` when the buffer has that control and the
  // value is in range, and passes both to the device.
  HRESULT SetControl(DWORD control, LONG value, LONG lowest, LONG highest, LONG& field);

  TAudioDevice& device_;
  DWORD flags_;
  WAVEFORMATEX format_{};
  std::vector<BYTE> data_;
  std::shared_ptr<const TAudioClip> clip_;  // data_ in the device's format; none after a Lock
  LONG volume_ = 0;
  LONG pan_ = 0;
  bool looping_ = false;
  DWORD refs_ = 1;
};

class IDirectSound {
 public:
  explicit IDirectSound(TAudioDevice& device) : device_(device) {}
  IDirectSound(const IDirectSound&) = delete;
  IDirectSound& operator=(const IDirectSound&) = delete;

  DWORD AddRef() { return ++refs_; }
  DWORD Release();

  HRESULT SetCooperativeLevel(HWND window, DWORD level);
  // A primary buffer (size 0, no format) or a secondary buffer of a format the
  // mixer can play, DSBSIZE_MIN to DSBSIZE_MAX bytes of silence.
  HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer, void* outer);

 private:
  ~IDirectSound() = default;
  TAudioDevice& device_;
  DWORD refs_ = 1;
};

// The sound device of the current station; DSERR_NODRIVER when it has none.
HRESULT DirectSoundCreate(const void* deviceGuid, IDirectSound** sound, void* outer);
