/*
 * Drives the station's TAudioDevice through DirectSound calls. Each secondary buffer owns its
 * bytes and lends them to the caller through Lock. On Play it converts them once into a shared
 * clip that the device plays as one voice keyed by the buffer pointer; a Lock drops that clip so
 * the next Play converts again. Volume and pan are kept per buffer and both are sent to the device
 * when either changes. A primary buffer holds no bytes and only takes SetFormat, so Lock and Play
 * on it fail.
 */
#include "platform/DSound.h"
#include <algorithm>
#include <new>
#include "platform/Audio.h"
#include "platform/Host.h"
#include "platform/Station.h"

IDirectSoundBuffer::IDirectSoundBuffer(TAudioDevice& device, DWORD flags,
                                       const WAVEFORMATEX* format, DWORD bytes)
    : device_(device), flags_(flags) {
  if (format) {
    format_ = *format;
    format_.cbSize = 0;
    // Starts as silence: 8-bit samples are unsigned with their midpoint at 0x80, and wider samples
    // are signed with their midpoint at 0. A primary gets no format and no bytes.
    data_.assign(bytes, format_.wBitsPerSample == 8 ? BYTE(0x80) : BYTE(0));
  }
}

// Stops the voice so the device is not left holding a freed buffer.
IDirectSoundBuffer::~IDirectSoundBuffer() { device_.Stop(this); }

DWORD IDirectSoundBuffer::Release() {
  const DWORD left = --refs_;
  if (left == 0) delete this;
  return left;
}

// DSBLOCK_ENTIREBUFFER overrides the offset and length. A span that passes the end wraps to the
// start: with size 100, offset 80 and 50 bytes, part1 is 20 bytes at 80 and part2 is 30 bytes at
// 0.
HRESULT IDirectSoundBuffer::Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1,
                                 void** part2, DWORD* bytes2, DWORD flags) {
  if (Primary()) return DSERR_INVALIDCALL;
  const DWORD size = DWORD(data_.size());
  if (flags & DSBLOCK_ENTIREBUFFER) {
    offset = 0;
    bytes = size;
  }
  if (!part1 || !bytes1 || offset >= size || bytes == 0 || bytes > size)
    return DSERR_INVALIDPARAM;
  clip_.reset();  // the caller may write: convert again at the next play
  const DWORD first = std::min(bytes, size - offset);
  *part1 = data_.data() + offset;
  *bytes1 = first;
  if (part2) *part2 = bytes > first ? data_.data() : nullptr;
  // When part2 is given but nothing wraps, the second length is 0 and part2 is null.
  if (bytes2) *bytes2 = part2 ? bytes - first : 0;
  return DS_OK;
}

// The caller writes straight into data_, so there is nothing to copy back.
HRESULT IDirectSoundBuffer::Unlock(void*, DWORD, void*, DWORD) { return DS_OK; }

// Only a primary takes a format, and only one the mixer can play.
HRESULT IDirectSoundBuffer::SetFormat(const WAVEFORMATEX* format) {
  if (!Primary()) return DSERR_INVALIDCALL;
  if (!format || !AudioFormatPlayable(*format)) return DSERR_BADFORMAT;
  format_ = *format;
  format_.cbSize = 0;
  return DS_OK;
}

// The buffer must have been created with that control flag, and the range is inclusive. The device
// always receives both current values.
HRESULT IDirectSoundBuffer::SetControl(DWORD control, LONG value, LONG lowest, LONG highest, LONG& field) {
  if (!(flags_ & control)) return DSERR_CONTROLUNAVAIL;
  if (value < lowest || value > highest) return DSERR_INVALIDPARAM;
  field = value;
  device_.SetVolumePan(this, volume_, pan_);
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetVolume(LONG volume) {
  return SetControl(DSBCAPS_CTRLVOLUME, volume, DSBVOLUME_MIN, DSBVOLUME_MAX, volume_);
}

HRESULT IDirectSoundBuffer::SetPan(LONG pan) {
  return SetControl(DSBCAPS_CTRLPAN, pan, DSBPAN_LEFT, DSBPAN_RIGHT, pan_);
}

HRESULT IDirectSoundBuffer::GetVolume(LONG* volume) {
  if (!volume) return DSERR_INVALIDPARAM;
  *volume = volume_;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetPan(LONG* pan) {
  if (!pan) return DSERR_INVALIDPARAM;
  *pan = pan_;
  return DS_OK;
}

// The position arguments are ignored. The clip is reused unless a Lock came since the last play,
// and looping_ is kept for GetStatus.
HRESULT IDirectSoundBuffer::Play(DWORD, DWORD, DWORD flags) {
  if (Primary()) return DSERR_INVALIDCALL;
  looping_ = (flags & DSBPLAY_LOOPING) != 0;
  if (!clip_) clip_ = MakeAudioClip(format_, data_.data(), data_.size());
  device_.Play(this, clip_, volume_, pan_, looping_);
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Stop() {
  device_.Stop(this);
  return DS_OK;
}

// A primary always reports 0.
HRESULT IDirectSoundBuffer::GetStatus(DWORD* status) {
  if (!status) return DSERR_INVALIDPARAM;
  *status = 0;
  if (!Primary() && device_.IsPlaying(this))
    *status = DSBSTATUS_PLAYING | (looping_ ? DSBSTATUS_LOOPING : 0);
  return DS_OK;
}

DWORD IDirectSound::Release() {
  const DWORD left = --refs_;
  if (left == 0) delete this;
  return left;
}

// Accepts only the levels from DSSCL_NORMAL to DSSCL_WRITEPRIMARY; the window is ignored.
HRESULT IDirectSound::SetCooperativeLevel(HWND, DWORD level) {
  return level >= DSSCL_NORMAL && level <= DSSCL_WRITEPRIMARY ? DS_OK : DSERR_INVALIDPARAM;
}

HRESULT IDirectSound::CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer,
                                        void* outer) {
  if (!buffer) return DSERR_INVALIDPARAM;
  *buffer = nullptr;
  // dwSize must match the struct exactly, and an outer object is refused.
  if (!desc || desc->dwSize != sizeof(DSBUFFERDESC) || outer) return DSERR_INVALIDPARAM;
  const bool primary = (desc->dwFlags & DSBCAPS_PRIMARYBUFFER) != 0;
  if (primary) {
    if (desc->dwBufferBytes != 0 || desc->lpwfxFormat) return DSERR_INVALIDPARAM;
  } else {
    if (!desc->lpwfxFormat) return DSERR_INVALIDPARAM;
    if (!AudioFormatPlayable(*desc->lpwfxFormat)) return DSERR_BADFORMAT;
    if (desc->dwBufferBytes < DSBSIZE_MIN || desc->dwBufferBytes > DSBSIZE_MAX)
      return DSERR_INVALIDPARAM;
  }
  // Filling up to DSBSIZE_MAX bytes can fail to allocate, and that failure is returned as
  // DSERR_OUTOFMEMORY.
  try {
    *buffer = new IDirectSoundBuffer(device_, desc->dwFlags, desc->lpwfxFormat,
                                     primary ? 0 : desc->dwBufferBytes);
  } catch (const std::bad_alloc&) {
    return DSERR_OUTOFMEMORY;
  }
  return DS_OK;
}

// Needs a current station whose host has an audio device; the GUID is ignored.
HRESULT DirectSoundCreate(const void*, IDirectSound** sound, void* outer) {
  if (!sound || outer) return DSERR_INVALIDPARAM;
  *sound = nullptr;
  TStation* station = TStation::Current();
  TAudioDevice* device = station ? station->Host().Audio() : nullptr;
  if (!device) return DSERR_NODRIVER;
  *sound = new IDirectSound(*device);
  return DS_OK;
}
