// The DirectSound layer over the recording audio device: buffer creation,
// locking, gains, restart of one buffer, overlap of several through the
// limiter.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <vector>
#include "platform/AudioTest.h"
#include "platform/DSound.h"

namespace {

// Block align and byte rate follow from the other fields, so the default mono 16-bit 22050 Hz
// format gets block align 2 and 44100 bytes a second; any caller that changes a field afterwards
// leaves these two as they were.
WAVEFORMATEX Pcm(WORD channels = 1, DWORD rate = 22050, WORD bits = 16) {
  WAVEFORMATEX f{};
  f.wFormatTag = WAVE_FORMAT_PCM;
  f.nChannels = channels;
  f.nSamplesPerSec = rate;
  f.wBitsPerSample = bits;
  f.nBlockAlign = WORD(channels * bits / 8);
  f.nAvgBytesPerSec = rate * f.nBlockAlign;
  return f;
}

// Each test owns a recording device and an IDirectSound over it; the destructor releases every
// buffer in made_ first and the IDirectSound last.
class SoundBuffers : public ::testing::Test {
 protected:
  // device_ is declared before sound_, so it is already constructed when its reference is handed
  // to IDirectSound here.
  SoundBuffers() : sound_(new IDirectSound(device_)) {}
  ~SoundBuffers() override {
    for (IDirectSoundBuffer* b : made_) b->Release();
    sound_->Release();
  }

  // Every buffer asks for frequency, pan and volume control. A buffer is recorded for release
  // whenever the call leaves one in *out, whatever hr says, so callers must pass *out as null.
  HRESULT Create(const WAVEFORMATEX& format, DWORD bytes, IDirectSoundBuffer** out) {
    DSBUFFERDESC d;
    d.dwSize = sizeof(d);
    d.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
    d.dwBufferBytes = bytes;
    d.lpwfxFormat = const_cast<WAVEFORMATEX*>(&format);
    const HRESULT hr = sound_->CreateSoundBuffer(&d, out, nullptr);
    if (*out) made_.push_back(*out);
    return hr;
  }

  // A mono 16-bit buffer holding the samples.
  IDirectSoundBuffer* Mono(const std::vector<int16_t>& samples) {
    // Null first, so Create records only a buffer that was really made.
    IDirectSoundBuffer* b = nullptr;
    EXPECT_EQ(Create(Pcm(), DWORD(samples.size() * 2), &b), DS_OK);
    void* p = nullptr;
    DWORD n = 0;
    // Locks the whole buffer from byte 0 with no second region; n is the size granted, and exactly
    // that much is copied.
    EXPECT_EQ(b->Lock(0, DWORD(samples.size() * 2), &p, &n, nullptr, nullptr, 0), DS_OK);
    std::memcpy(p, samples.data(), n);
    b->Unlock(p, n, nullptr, 0);
    return b;
  }

  TTestAudioDevice device_;
  IDirectSound* sound_;
  // Buffers in creation order; a test that releases one itself must pop it, or the destructor
  // releases it a second time.
  std::vector<IDirectSoundBuffer*> made_;
};

// Each refused case starts from the playable default and changes one field, and a refused Create
// must leave the out pointer null. The accepted 100 Hz and 200000 Hz against the refused 99 and
// 200001 pin the playable range to 100..200000 inclusive.
TEST_F(SoundBuffers, FormatsTheMixerCannotPlayAreRefused) {
  struct TCase {
    const char* why;
    WAVEFORMATEX f;
  };
  std::vector<TCase> cases;
  auto add = [&cases](const char* why, auto change) {
    WAVEFORMATEX f = Pcm();
    change(f);
    cases.push_back({why, f});
  };
  add("channels 0", [](WAVEFORMATEX& f) { f.nChannels = 0; });
  add("block align 0", [](WAVEFORMATEX& f) { f.nBlockAlign = 0; });
  add("12 bits", [](WAVEFORMATEX& f) { f.wBitsPerSample = 12; });
  // Block align 3 matches one 24-bit mono sample, so the refusal rests on the sample size alone.
  add("24 bits", [](WAVEFORMATEX& f) { f.wBitsPerSample = 24; f.nBlockAlign = 3; });
  add("99 Hz", [](WAVEFORMATEX& f) { f.nSamplesPerSec = 99; });
  add("200001 Hz", [](WAVEFORMATEX& f) { f.nSamplesPerSec = 200001; });
  add("not PCM", [](WAVEFORMATEX& f) { f.wFormatTag = 2; });
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.why);
    IDirectSoundBuffer* b = nullptr;
    EXPECT_TRUE(FAILED(Create(c.f, 64, &b)));
    EXPECT_EQ(b, nullptr);
  }
  IDirectSoundBuffer* b = nullptr;
  // b is still null here, since every refused Create above left it so.
  EXPECT_TRUE(FAILED(Create(Pcm(), 0, &b))) << "an empty buffer";
  EXPECT_EQ(Create(Pcm(1, 100, 8), 64, &b), DS_OK) << "the slowest playable rate";
  EXPECT_EQ(Create(Pcm(2, 200000, 16), 64, &b), DS_OK) << "the fastest playable rate";
}

// The stereo 16-bit 22050 Hz format: 2 channels × 2 bytes give block align 4, and 22050 × 4 give
// 88200 bytes a second.
TEST_F(SoundBuffers, PrimaryBufferTakesTheDeviceFormat) {
  DSBUFFERDESC d;
  d.dwSize = sizeof(d);
  d.dwFlags = DSBCAPS_PRIMARYBUFFER;
  IDirectSoundBuffer* primary = nullptr;
  ASSERT_EQ(sound_->CreateSoundBuffer(&d, &primary, nullptr), DS_OK);
  WAVEFORMATEX f = Pcm(2, 22050, 16);
  EXPECT_EQ(f.nBlockAlign, 4);
  EXPECT_EQ(f.nAvgBytesPerSec, 88200u);
  EXPECT_EQ(primary->SetFormat(&f), DS_OK);
  primary->Release();
}

// A 4-byte lock from offset 6 in an 8-byte buffer splits into 2 bytes up to the end and 2 from the
// start, so p1 lies 6 bytes past p2. A size over 8 or a start at offset 8 is refused.
TEST_F(SoundBuffers, LockWrapsAroundTheEnd) {
  IDirectSoundBuffer* b = nullptr;
  ASSERT_EQ(Create(Pcm(), 8, &b), DS_OK);
  void *p1 = nullptr, *p2 = nullptr;
  DWORD n1 = 0, n2 = 0;
  ASSERT_EQ(b->Lock(6, 4, &p1, &n1, &p2, &n2, 0), DS_OK);
  EXPECT_EQ(n1, 2u);
  EXPECT_EQ(n2, 2u);
  EXPECT_EQ(static_cast<BYTE*>(p1) - static_cast<BYTE*>(p2), 6);
  EXPECT_EQ(b->Lock(0, 9, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(b->Lock(8, 1, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
}

TEST_F(SoundBuffers, VolumeAndPanSetTheGainsOfEachSide) {
  struct TCase {
    LONG volume, pan;
    int16_t left, right;
  };
  // 10000 at -1000 hundredths of a decibel (10 dB down): 10000 * 10^(-0.5).
  const std::vector<TCase> cases = {
      {0, 0, 10000, 10000},        {-1000, 0, 3162, 3162},   {-10000, 0, 0, 0},
      {0, -10000, 10000, 0},       {0, 10000, 0, 10000},     {-2000, 0, 1000, 1000},
      {0, -2000, 10000, 1000},     {0, 2000, 1000, 10000},
  };
  // Each case plays a two-sample mono buffer of 10000 and renders one stereo frame. Pan lowers
  // only the far side by its amount, so pan -2000 keeps left at 10000 and takes right 20 dB down
  // to 1000, the same figure that volume -2000 gives both sides (10000 × 10^-1).
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "volume " << c.volume << " pan " << c.pan);
    IDirectSoundBuffer* b = Mono({10000, 10000});
    EXPECT_EQ(b->SetPan(c.pan), DS_OK);
    EXPECT_EQ(b->SetVolume(c.volume), DS_OK);
    ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
    const std::vector<int16_t> out = device_.Render(1);
    EXPECT_EQ(out[0], c.left);
    EXPECT_EQ(out[1], c.right);
    // Stopped so that the next case's render holds only its own buffer.
    b->Stop();
  }
}

// Volume +1000 and pan 10001 are out of range and refused; the buffer keeps volume 0 and plays its
// 10000 unchanged.
TEST_F(SoundBuffers, VolumeAboveFullIsRefusedAndPlaysFull) {
  IDirectSoundBuffer* b = Mono({10000, 10000});
  EXPECT_EQ(b->SetVolume(1000), DSERR_INVALIDPARAM);
  EXPECT_EQ(b->SetPan(10001), DSERR_INVALIDPARAM);
  b->Play(0, 0, 0);
  ASSERT_EQ(device_.Plays().size(), 1u);
  EXPECT_EQ(device_.Plays()[0].Volume, 0);
  EXPECT_EQ(device_.Render(1)[0], 10000);
}

// A second Play of a playing buffer starts it over from frame 0, so the three frames rendered next
// begin again at 100. Two more frames reach the end of the four, and the status drops to 0. Both
// plays share one converted clip.
TEST_F(SoundBuffers, ReplayingABufferRestartsIt) {
  IDirectSoundBuffer* b = Mono({100, 200, 300, 400});
  b->Play(0, 0, 0);
  EXPECT_EQ(device_.Render(2), (std::vector<int16_t>{100, 100, 200, 200}));
  b->Play(0, 0, 0);
  EXPECT_EQ(device_.Render(3), (std::vector<int16_t>{100, 100, 200, 200, 300, 300}));
  DWORD status = 0;
  b->GetStatus(&status);
  EXPECT_EQ(status, DSBSTATUS_PLAYING);
  device_.Render(2);
  b->GetStatus(&status);
  EXPECT_EQ(status, 0u) << "finished";
  ASSERT_EQ(device_.Plays().size(), 2u);
  EXPECT_EQ(device_.Plays()[0].Clip, device_.Plays()[1].Clip) << "converted once, played twice";
}

// Bytes written after a Play change the buffer but not the clip already sounding. The next Play
// converts the buffer again and picks up -300 at frame 1.
TEST_F(SoundBuffers, BytesWrittenAfterAPlayAreHeardAtTheNextPlay) {
  IDirectSoundBuffer* b = Mono({100, 200});
  b->Play(0, 0, 0);
  EXPECT_EQ(device_.Render(1), (std::vector<int16_t>{100, 100}));
  void* p = nullptr;
  DWORD n = 0;
  ASSERT_EQ(b->Lock(2, 2, &p, &n, nullptr, nullptr, 0), DS_OK);
  const int16_t changed = -300;
  std::memcpy(p, &changed, 2);
  b->Unlock(p, n, nullptr, 0);
  EXPECT_EQ(device_.Render(1), (std::vector<int16_t>{200, 200})) << "the playing sound keeps its bytes";
  b->Play(0, 0, 0);
  EXPECT_EQ(device_.Render(2), (std::vector<int16_t>{100, 100, -300, -300}));
}

// Sums up to half of full scale (16384) play as they are; a louder sum is
// bent to 16384 + 16382 tanh((|sum| - 16384) / 16382), its sign kept:
// 40000 gives 31029.77.
TEST_F(SoundBuffers, DifferentBuffersOverlapThroughTheLimiter) {
  // Frame by frame: 1000 - 500 = 500; 20000 + 20000 = 40000, bent to 31029.77 and rounded to
  // 31030; 30000 - 30000 = 0; 16384 - 32768 = -16384, which sits at the knee and passes as it is;
  // b's fifth sample, 7, plays alone after a has ended.
  IDirectSoundBuffer* a = Mono({1000, 20000, 30000, 16384});
  IDirectSoundBuffer* b = Mono({-500, 20000, -30000, -32768, 7});
  a->Play(0, 0, 0);
  b->Play(0, 0, 0);
  EXPECT_EQ(device_.Render(5),
            (std::vector<int16_t>{500, 500, 31030, 31030, 0, 0, -16384, -16384, 7, 7}));
  a->Play(0, 0, 0);
  b->Release();  // a released buffer falls silent
  // Dropped from the fixture's list because it was just released by hand. Restarting a then plays
  // it alone: 1000 on both sides.
  made_.pop_back();
  EXPECT_EQ(device_.Render(1), (std::vector<int16_t>{1000, 1000}));
}

// Sums swept from nothing to twice full scale, and eight voices at either
// end of the range: the mix follows the sum up to the knee, then rises ever
// slower, never faster than the sum and never to full scale.
TEST_F(SoundBuffers, TheLimiterBendsLoudSumsSmoothlyUnderFullScale) {
  // Two equal ramps from 0 to 32767 sum to 2i at frame i, sweeping 0..65534. Up to 16384 the left
  // side must equal the sum. After that each frame may rise by 0 to 2, which is never more than
  // the sum's own step of 2, and may never go above 32766.
  std::vector<int16_t> ramp(32768);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = int16_t(i);
  Mono(ramp)->Play(0, 0, 0);
  Mono(ramp)->Play(0, 0, 0);
  const std::vector<int16_t> out = device_.Render(ramp.size());
  for (size_t i = 0; i < ramp.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "sum " << 2 * i);
    if (2 * i <= 16384) {
      ASSERT_EQ(out[2 * i], int(2 * i));
    }
    if (i == 0) continue;
    const int rise = out[2 * i] - out[2 * (i - 1)];
    ASSERT_GE(rise, 0);
    ASSERT_LE(rise, 2);
    ASSERT_LE(out[2 * i], 32766);
  }

  // Eight voices at 32767 sum to 262136 and come out at 32766; at -32768 the sign is kept and the
  // mix gives -32766, so both ends stop one step inside full scale.
  for (const int16_t end : {int16_t(32767), int16_t(-32768)}) {
    for (int v = 0; v < 8; ++v) Mono({end, end})->Play(0, 0, 0);
    EXPECT_EQ(device_.Render(2), (std::vector<int16_t>(4, end < 0 ? -32766 : 32766)));
  }
}

// 8-bit samples are unsigned around 0x80, and the clip holds (byte - 128) × 256 on both sides:
// 0xFF gives 32512, 0x00 gives -32768 and 0x90 gives 4096.
TEST_F(SoundBuffers, EightBitAndStereoSources) {
  IDirectSoundBuffer* eight = nullptr;
  ASSERT_EQ(Create(Pcm(1, 22050, 8), 4, &eight), DS_OK);
  void* p = nullptr;
  DWORD n = 0;
  eight->Lock(0, 4, &p, &n, nullptr, nullptr, 0);
  const BYTE bytes[4] = {0x80, 0xFF, 0x00, 0x90};
  std::memcpy(p, bytes, 4);
  eight->Play(0, 0, 0);
  ASSERT_EQ(device_.Plays().size(), 1u);
  EXPECT_EQ(device_.Plays()[0].Clip->Frames,
            (std::vector<int16_t>{0, 0, 32512, 32512, -32768, -32768, 4096, 4096}));
  eight->Stop();

  // A stereo frame keeps its own two sides. Full left pan passes 1234 and silences the right side.
  IDirectSoundBuffer* stereo = nullptr;
  ASSERT_EQ(Create(Pcm(2), 4, &stereo), DS_OK);
  stereo->Lock(0, 4, &p, &n, nullptr, nullptr, 0);
  const int16_t lr[2] = {1234, -4321};
  std::memcpy(p, lr, 4);
  stereo->SetPan(-10000);
  stereo->Play(0, 0, 0);
  EXPECT_EQ(device_.Render(1), (std::vector<int16_t>{1234, 0}));
}

// 8 bytes of mono 16-bit audio are 4 frames at 11025 Hz; at the 22050 Hz device rate they become
// 8.
TEST_F(SoundBuffers, OtherRatesAreStretchedToTheDeviceRate) {
  IDirectSoundBuffer* b = nullptr;
  ASSERT_EQ(Create(Pcm(1, 11025), 8, &b), DS_OK);
  b->Play(0, 0, 0);
  ASSERT_EQ(device_.Plays().size(), 1u);
  EXPECT_EQ(device_.Plays()[0].Clip->FrameCount(), 8u) << "4 frames at half the rate";
}

}  // namespace
