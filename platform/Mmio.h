// Multimedia file input: buffered reading of RIFF files by chunks, with the
// records and constants the wave reader speaks. Read-only; every size taken
// from a file is treated as hostile (64-bit arithmetic, a chunk that runs past
// its parent is not found, every search moves forward).
#pragma once
#include <cstdio>  // SEEK_SET, SEEK_CUR, SEEK_END
#include "platform/WinTypes.h"

using FOURCC = DWORD;
using MMRESULT = UINT;
using HPSTR = char*;

constexpr FOURCC mmioFOURCC(char a, char b, char c, char d) {
  return FOURCC(BYTE(a)) | (FOURCC(BYTE(b)) << 8) | (FOURCC(BYTE(c)) << 16) |
         (FOURCC(BYTE(d)) << 24);
}
constexpr FOURCC FOURCC_RIFF = mmioFOURCC('R', 'I', 'F', 'F');
constexpr FOURCC FOURCC_LIST = mmioFOURCC('L', 'I', 'S', 'T');

// Open, descend and advance flags.
constexpr DWORD MMIO_READ = 0x00000000;
constexpr DWORD MMIO_WRITE = 0x00000001;
constexpr DWORD MMIO_READWRITE = 0x00000002;
constexpr DWORD MMIO_ALLOCBUF = 0x00010000;
constexpr UINT MMIO_FINDCHUNK = 0x0010;
constexpr UINT MMIO_FINDRIFF = 0x0020;
constexpr UINT MMIO_FINDLIST = 0x0040;

// Results.
constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMIOERR_FILENOTFOUND = 257;
constexpr MMRESULT MMIOERR_OUTOFMEMORY = 258;
constexpr MMRESULT MMIOERR_CANNOTOPEN = 259;
constexpr MMRESULT MMIOERR_CANNOTREAD = 261;
constexpr MMRESULT MMIOERR_CANNOTSEEK = 263;
constexpr MMRESULT MMIOERR_CHUNKNOTFOUND = 265;
constexpr MMRESULT MMIOERR_UNBUFFERED = 266;
constexpr MMRESULT MMIOERR_INVALIDFILE = 272;

constexpr MMRESULT MMIOERR_CANNOTWRITE = 262;

// One chunk: id, size of its data, form type (RIFF and LIST only), file
// position of its data (of the form type for RIFF and LIST).
struct MMCKINFO {
  FOURCC ckid = 0;
  DWORD cksize = 0;
  FOURCC fccType = 0;
  DWORD dwDataOffset = 0;
  DWORD dwFlags = 0;
};

// The state of an open file's I/O buffer, for direct access with
// mmioGetInfo / mmioAdvance / mmioSetInfo.
struct MMIOINFO {
  DWORD dwFlags = 0;
  UINT wErrorRet = 0;
  LONG cchBuffer = 0;      // size of the I/O buffer
  HPSTR pchBuffer = nullptr;
  HPSTR pchNext = nullptr;     // next byte to read
  HPSTR pchEndRead = nullptr;  // one past the last valid byte
  HPSTR pchEndWrite = nullptr;
  LONG lBufOffset = 0;     // file position of pchBuffer[0]
  LONG lDiskOffset = 0;    // file position of the underlying file
};

#pragma pack(push, 1)
// The format header of a wave file as it lies in the file: 18 bytes, then
// cbSize bytes of format-specific data.
struct WAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;
};
struct WAVEFORMAT {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
};
struct PCMWAVEFORMAT {
  WAVEFORMAT wf;
  WORD wBitsPerSample;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18, "WAVEFORMATEX is 18 bytes");
static_assert(sizeof(PCMWAVEFORMAT) == 16, "PCMWAVEFORMAT is 16 bytes");

constexpr WORD WAVE_FORMAT_PCM = 1;

class TMmioFile;
using HMMIO = TMmioFile*;

// Opens a file for reading (Windows-style paths: '\' is taken as '/');
// null when it cannot be opened or a write mode is asked for.
HMMIO mmioOpenA(const char* name, MMIOINFO* info, DWORD flags);
inline HMMIO mmioOpen(const char* name, MMIOINFO* info, DWORD flags) {
  return mmioOpenA(name, info, flags);
}
MMRESULT mmioClose(HMMIO h, UINT flags);
// Reads up to n bytes; the count read (0 at the end), -1 on error.
LONG mmioRead(HMMIO h, HPSTR dest, LONG n);
// The new position, -1 when it cannot be reached.
LONG mmioSeek(HMMIO h, LONG offset, int origin);
MMRESULT mmioDescend(HMMIO h, MMCKINFO* ck, const MMCKINFO* parent, UINT flags);
MMRESULT mmioAscend(HMMIO h, MMCKINFO* ck, UINT flags);
MMRESULT mmioGetInfo(HMMIO h, MMIOINFO* info, UINT flags);
MMRESULT mmioSetInfo(HMMIO h, const MMIOINFO* info, UINT flags);
MMRESULT mmioAdvance(HMMIO h, MMIOINFO* info, UINT flags);
