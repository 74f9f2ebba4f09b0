/*
 * Reads RIFF WAVE files through the multimedia file calls. OpenWaveFile opens the file, and
 * ReadWaveFormat checks the RIFF/WAVE header and copies the "fmt " chunk into a malloc'd format
 * block. SeekWaveData then moves to the first byte of the "data" chunk. ReadWaveData copies sample
 * bytes and lowers the data chunk's size, which serves as the count still left. CWaveSoundRead
 * holds the file, the format and both chunk records: OpenFile must come first, Rewind restores the
 * position and count, and ReadBytes drains them. The riff record filled at open is what every seek
 * starts from.
 */
#include "sound/Decode.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr FOURCC kWave = mmioFOURCC('W', 'A', 'V', 'E');
constexpr FOURCC kFmt = mmioFOURCC('f', 'm', 't', ' ');
constexpr FOURCC kData = mmioFOURCC('d', 'a', 't', 'a');

// The format block lives in one allocation of 18 + cbSize bytes.
WAVEFORMATEX* NewFormat(const PCMWAVEFORMAT& pcm, WORD extra) {
  // Only the 16 bytes of the PCM part are copied; cbSize is set here, and the caller fills the
  // trailing extra bytes.
  auto* f = static_cast<WAVEFORMATEX*>(std::malloc(sizeof(WAVEFORMATEX) + extra));
  if (!f) return nullptr;
  std::memcpy(f, &pcm, sizeof(pcm));
  f->cbSize = extra;
  return f;
}

void FreeFormat(WAVEFORMATEX** format) {
  std::free(*format);
  *format = nullptr;
}

bool ReadExact(HMMIO file, void* dest, LONG n) {
  return mmioRead(file, static_cast<HPSTR>(dest), n) == n;
}

// Reads the rest of a "fmt " chunk whose first 16 bytes are in `pcm`.
HRESULT ReadFormatBlock(HMMIO file, const PCMWAVEFORMAT& pcm, WAVEFORMATEX** format) {
  // A PCM "fmt " chunk has no cbSize word in the file, so nothing more is read. Any other tag
  // reads a count and then that many bytes placed after the struct; a count of 2 gives a 20-byte
  // block.
  if (pcm.wf.wFormatTag == WAVE_FORMAT_PCM) {
    *format = NewFormat(pcm, 0);
    return *format ? S_OK : E_FAIL;
  }
  WORD extra = 0;
  if (!ReadExact(file, &extra, sizeof(extra))) return E_FAIL;
  *format = NewFormat(pcm, extra);
  if (!*format) return E_FAIL;
  if (!ReadExact(file, reinterpret_cast<BYTE*>(*format) + sizeof(WAVEFORMATEX), extra)) {
    FreeFormat(format);
    return E_FAIL;
  }
  return S_OK;
}

}  // namespace

HRESULT ReadWaveFormat(HMMIO file, MMCKINFO* riff, WAVEFORMATEX** format) {
  *format = nullptr;
  if (mmioDescend(file, riff, nullptr, 0) != MMSYSERR_NOERROR) return E_FAIL;
  if (riff->ckid != FOURCC_RIFF || riff->fccType != kWave) return E_FAIL;

  MMCKINFO fmt;
  fmt.ckid = kFmt;
  if (mmioDescend(file, &fmt, riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR) return E_FAIL;
  // The chunk must hold at least the 16 bytes read next.
  if (fmt.cksize < sizeof(PCMWAVEFORMAT)) return E_FAIL;

  PCMWAVEFORMAT pcm;
  if (!ReadExact(file, &pcm, sizeof(pcm))) return E_FAIL;
  if (FAILED(ReadFormatBlock(file, pcm, format))) return E_FAIL;

  // Ascending moves the file past any format bytes not read. On failure the block is freed, so the
  // caller never holds one from a failed open.
  if (mmioAscend(file, &fmt, 0) != MMSYSERR_NOERROR) {
    FreeFormat(format);
    return E_FAIL;
  }
  return S_OK;
}

HRESULT OpenWaveFile(const char* name, HMMIO* file, WAVEFORMATEX** format, MMCKINFO* riff) {
  HMMIO h = mmioOpenA(name, nullptr, MMIO_ALLOCBUF | MMIO_READ);
  if (!h) return E_FAIL;
  const HRESULT hr = ReadWaveFormat(h, riff, format);
  if (FAILED(hr)) {
    mmioClose(h, 0);
    return hr;
  }
  *file = h;
  return S_OK;
}

// On success the file stands at the first sample byte and the data chunk's
// size is the number of sample bytes. A data chunk larger than the rest of
// the file is refused, and any failure leaves a count of 0.
HRESULT SeekWaveData(HMMIO* file, MMCKINFO* data, MMCKINFO* riff) {
  data->cksize = 0;
  if (!*file) return E_FAIL;
  // dwDataOffset points at the "WAVE" form type; skipping its 4 bytes starts the search at the
  // first subchunk.
  if (mmioSeek(*file, LONG(riff->dwDataOffset + sizeof(FOURCC)), SEEK_SET) == -1) return E_FAIL;
  data->ckid = kData;
  if (mmioDescend(*file, data, riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR) {
    data->cksize = 0;
    return E_FAIL;
  }
  // Measures the bytes left after the chunk header, then seeks back. With here = 44 and end =
  // 1044, a chunk of up to 1000 bytes passes.
  const LONG here = mmioSeek(*file, 0, SEEK_CUR);
  const LONG end = mmioSeek(*file, 0, SEEK_END);
  if (here < 0 || end < here || mmioSeek(*file, here, SEEK_SET) != here ||
      data->cksize > DWORD(end - here)) {
    data->cksize = 0;
    return E_FAIL;
  }
  return S_OK;
}

HRESULT ReadWaveData(HMMIO file, UINT wanted, BYTE* dest, MMCKINFO* data, UINT* copied) {
  *copied = 0;
  MMIOINFO info;
  if (!file || mmioGetInfo(file, &info, 0) != MMSYSERR_NOERROR) return E_FAIL;

  UINT n = wanted;
  // Clamped to what is left. With 4096 wanted and 1000 left, 1000 are copied, and later reads
  // succeed with 0 copied until Rewind.
  if (n > data->cksize) n = data->cksize;
  data->cksize -= n;
  if (n > 0 && !dest) return E_FAIL;

  // Each byte is copied once, straight from the I/O buffer, a buffer-full at a time.
  for (UINT done = 0; done < n;) {
    if (info.pchNext == info.pchEndRead) {
      if (mmioAdvance(file, &info, MMIO_READ) != MMSYSERR_NOERROR) return E_FAIL;
      if (info.pchNext == info.pchEndRead) return E_FAIL;  // the file ended early
    }
    const UINT take = std::min<UINT>(n - done, UINT(info.pchEndRead - info.pchNext));
    std::memcpy(dest + done, info.pchNext, take);
    info.pchNext += take;
    done += take;
  }
  // Writes back the advanced buffer pointer, so the next read continues from there.
  if (mmioSetInfo(file, &info, 0) != MMSYSERR_NOERROR) return E_FAIL;
  *copied = n;
  return S_OK;
}

CWaveSoundRead::~CWaveSoundRead() {
  CloseFile();
  FreeFormat(&Format);
}

HRESULT CWaveSoundRead::OpenFile(const char* name) {
  // Anything from an earlier open is closed and freed first, so one reader can be opened again.
  CloseFile();
  FreeFormat(&Format);
  const HRESULT hr = OpenWaveFile(name, &File, &Format, &RiffChunk);
  if (FAILED(hr)) return hr;
  return Rewind();
}

HRESULT CWaveSoundRead::Rewind() { return SeekWaveData(&File, &DataChunk, &RiffChunk); }

HRESULT CWaveSoundRead::ReadBytes(UINT count, BYTE* dest, UINT* copied) {
  return ReadWaveData(File, count, dest, &DataChunk, copied);
}

HRESULT CWaveSoundRead::CloseFile() {
  if (File) mmioClose(File, 0);
  File = nullptr;
  return S_OK;
}
