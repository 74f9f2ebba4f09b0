// The wave reader over arbitrary bytes, then the sound buffer and mixer over
// whatever format and data it accepts.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include "platform/AudioTest.h"
#include "platform/DSound.h"
#include "sound/Decode.h"
#include "tests/kit/Scratch.h"

namespace {

// Gives the accepted format and samples a static buffer, copies them in, pans and plays it, then
// renders through the test device so the mixer runs over them.
void PlayThroughMixer(const WAVEFORMATEX& format, const std::vector<BYTE>& samples) {
  TTestAudioDevice device;
  IDirectSound* sound = new IDirectSound(device);
  DSBUFFERDESC d;
  d.dwSize = sizeof(d);
  d.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
  d.dwBufferBytes = DWORD(samples.size());
  d.lpwfxFormat = const_cast<WAVEFORMATEX*>(&format);
  IDirectSoundBuffer* buffer = nullptr;
  if (SUCCEEDED(sound->CreateSoundBuffer(&d, &buffer, nullptr))) {
    void* p = nullptr;
    DWORD n = 0;
    if (SUCCEEDED(buffer->Lock(0, d.dwBufferBytes, &p, &n, nullptr, nullptr, 0))) {
      // Copies only the n bytes Lock reports, which can be fewer than the samples held.
      std::memcpy(p, samples.data(), n);
      buffer->Unlock(p, n, nullptr, 0);
    }
    buffer->SetPan(-3000);
    buffer->Play(0, 0, 0);
    device.Render(4096);
    buffer->Release();
  }
  // Released whether or not the buffer was created.
  sound->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so every input reuses one scratch folder and overwrites the same file.
  static const TScratchFolder scratch("wave-fuzz");
  const std::string path = scratch.Put("input.wav", std::string(reinterpret_cast<const char*>(data), size));
  CWaveSoundRead reader;
  if (SUCCEEDED(reader.OpenFile(path.c_str()))) {
    std::vector<BYTE> samples(reader.DataChunk.cksize);
    UINT got = 0;
    // A half read followed by Rewind exercises the reader's position handling; this read's result
    // is ignored, and the full read below starts again from the beginning.
    reader.ReadBytes(UINT(samples.size() / 2), samples.data(), &got);
    reader.Rewind();
    if (SUCCEEDED(reader.ReadBytes(UINT(samples.size()), samples.data(), &got))) {
      // Keeps only the bytes actually read, which can fall short of the chunk's declared size.
      samples.resize(got);
      PlayThroughMixer(*reader.Format, samples);
    }
  }
  return 0;
}
