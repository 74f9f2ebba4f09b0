// A record's buffer: built from the wave file at the record's first play, and
// started again from its beginning on every later play.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>
#include "platform/Application.h"
#include "sound/Sound.h"

namespace {

// Every record buffer is static and lets its frequency, pan and volume be changed; FillSoundBuffer
// adds the caller's extra flags to these.
constexpr DWORD kRecordBufferFlags =
    DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
constexpr int kRestoreTries = 100;  // a buffer that stays lost gives up after a second

// Locks from the start of the buffer for the whole byte count and copies no more than the first
// locked part can hold, so a smaller part gets a shortened copy instead of an overrun; the second
// part is never asked for.
HRESULT CopyIntoBuffer(IDirectSoundBuffer* buffer, const std::vector<BYTE>& bytes) {
  void* part1 = nullptr;
  DWORD size1 = 0;
  const HRESULT hr =
      buffer->Lock(0, DWORD(bytes.size()), &part1, &size1, nullptr, nullptr, 0);
  if (FAILED(hr)) return hr;
  std::memcpy(part1, bytes.data(), std::min<size_t>(size1, bytes.size()));
  buffer->Unlock(part1, size1, nullptr, 0);
  return DS_OK;
}

// Leaves the record with no buffer, so PlaySoundBuffer builds a new one from the wave at the next
// play.
void ReleaseBuffer(TDS_BUF* record) {
  if (record->Buffer) record->Buffer->Release();
  record->Buffer = nullptr;
}

}  // namespace

TDS_BUF::~TDS_BUF() {
  delete Wave;
  Wave = nullptr;
  ReleaseBuffer(this);
}

// Replaces any wave reader the record had and leaves its buffer untouched; the window handle is
// not used.
void OpenSoundFile(TDS_BUF* record, HWND, const char* name) {
  delete record->Wave;
  record->Wave = new CWaveSoundRead();
  record->Wave->OpenFile(name);  // a file that cannot be read is found out at its first play
}

// Rewinds the wave, reads up to its data chunk's size and sizes the new buffer to the bytes
// actually read, so a short read gives a shorter sound. CreateSoundBuffer writes into
// record->Buffer, so if a later step fails the record still holds that buffer and the caller must
// release it.
HRESULT FillSoundBuffer(TDS_BUF* record, HWND, DWORD extraFlags) {
  if (!record->Wave || !record->DirectSound) return E_FAIL;
  record->Wave->Rewind();
  std::vector<BYTE> bytes;
  try {
    // A data chunk too large to allocate is returned as E_OUTOFMEMORY instead of leaving as an
    // exception.
    bytes.resize(record->Wave->DataChunk.cksize);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  UINT read = 0;
  HRESULT hr = record->Wave->ReadBytes(UINT(bytes.size()), bytes.data(), &read);
  if (FAILED(hr)) return hr;
  bytes.resize(read);

  DSBUFFERDESC desc;
  desc.dwSize = sizeof(desc);
  desc.dwFlags = kRecordBufferFlags | extraFlags;
  desc.dwBufferBytes = read;
  desc.lpwfxFormat = record->Wave->Format;
  hr = record->DirectSound->CreateSoundBuffer(&desc, &record->Buffer, nullptr);
  if (FAILED(hr)) return hr;
  // The new buffer is brought back if it is already lost, because locking a lost buffer fails.
  hr = RecoverLostBuffer(record);
  if (FAILED(hr)) return hr;
  return CopyIntoBuffer(record->Buffer, bytes);
}

HRESULT RecoverLostBuffer(TDS_BUF* record) {
  if (!record->Buffer) return DS_OK;
  DWORD status = 0;
  const HRESULT hr = record->Buffer->GetStatus(&status);
  if (FAILED(hr)) return hr;
  if (!(status & DSBSTATUS_BUFFERLOST)) return DS_OK;
  for (int i = 0; i < kRestoreTries; ++i) {
    if (record->Buffer->Restore() == DSERR_BUFFERLOST) Sleep(10);
    if (SUCCEEDED(record->Buffer->Restore())) return DS_OK;
  }
  return DSERR_BUFFERLOST;
}

void SetBufferPanVolume(TDS_BUF* record, LONG pan, LONG volume) {
  if (!record->Buffer) return;
  record->Buffer->SetPan(pan);
  record->Buffer->SetVolume(volume);
}

HRESULT PlaySoundBuffer(TDS_BUF* record, HWND window, int loop, DWORD extraFlags, LONG pan,
                        LONG volume) {
  if (!record) return E_FAIL;
  if (record->Buffer) {
    record->Buffer->Stop();  // a sound of this record still playing stops here
  } else {
    const HRESULT hr = FillSoundBuffer(record, window, extraFlags);
    if (FAILED(hr)) {
      ReleaseBuffer(record);  // the next play tries again
      return hr;
    }
  }
  // Covers a fill that reported success without leaving a buffer.
  if (!record->Buffer) return E_FAIL;
  DWORD status = 0;
  const HRESULT hr = record->Buffer->GetStatus(&status);
  if (FAILED(hr)) return hr;
  SetBufferPanVolume(record, pan, volume);
  // Any nonzero loop makes the buffer repeat until it is stopped.
  return record->Buffer->Play(0, 0, loop ? DSBPLAY_LOOPING : 0);
}
