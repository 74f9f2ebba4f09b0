// The wave file reader: checks a RIFF WAVE file's header, keeps a copy of its
// format block, finds the sample data and hands out the sample bytes. A reader
// is opened once and may then be rewound and read any number of times.
#pragma once
#include "platform/Mmio.h"

HRESULT ReadWaveFormat(HMMIO file, MMCKINFO* riff, WAVEFORMATEX** format);
HRESULT OpenWaveFile(const char* name, HMMIO* file, WAVEFORMATEX** format, MMCKINFO* riff);
HRESULT SeekWaveData(HMMIO* file, MMCKINFO* data, MMCKINFO* riff);
HRESULT ReadWaveData(HMMIO file, UINT wanted, BYTE* dest, MMCKINFO* data, UINT* copied);

class CWaveSoundRead {
 public:
  WAVEFORMATEX* Format = nullptr;  // owned: 18 bytes plus Format->cbSize
  HMMIO File = nullptr;
  MMCKINFO DataChunk;  // its size: the sample bytes still to be read
  MMCKINFO RiffChunk;

  CWaveSoundRead() = default;
  ~CWaveSoundRead();
  CWaveSoundRead(const CWaveSoundRead&) = delete;
  CWaveSoundRead& operator=(const CWaveSoundRead&) = delete;

  HRESULT OpenFile(const char* name);
  HRESULT Rewind();
  HRESULT ReadBytes(UINT count, BYTE* dest, UINT* copied);
  HRESULT CloseFile();
};
