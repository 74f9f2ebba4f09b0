// The real audio path: SDL's disk driver writes what the mixer produced,
// and the file must hold the effect that was played.
#include <SDL.h>
#include <cstdlib>
#include <vector>
#include "platform/Audio.h"
#include "sound/Sound.h"
#include "tests/Fixture.h"
#include "tests/sound_fixture.h"

namespace {

constexpr int kPattern = 3000;

// From -8000 to 15970: under the limiter's knee, so the mixer passes it as it is.
int16_t PatternAt(int i) { return int16_t(1000 + 30 * (i % 500) - 9000 * ((i / 500) % 2)); }

std::vector<int16_t> ReadSamples(const fs::path& path) {
  const std::string bytes = ReadFile(path);
  std::vector<int16_t> out(bytes.size() / 2);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = int16_t(uint8_t(bytes[2 * i]) | (uint8_t(bytes[2 * i + 1]) << 8));
  return out;
}

TEST(SdlAudio, DiskDriverWritesThePlayedExplosion) {
  TScratchDir dir(false);
  std::string samples;
  for (int i = 0; i < kPattern; ++i) samples += soundfix::U16(uint16_t(PatternAt(i)));
  dir.Put("Sound/Talvo/Death/Explosion2.wav", soundfix::Wave(samples));
  dir.LinkFromRun("Bitmap");

  const fs::path out = dir.Path() / "sdlaudio.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);  // ms per buffer: faster than real time
  std::unique_ptr<TAudioDevice> device = MakeSdlAudioDevice();
  ASSERT_NE(device, nullptr) << SDL_GetError();
  {
    TGameStation s;
    s.Host->AudioDevice = device.get();
    s.Load();
    ASSERT_TRUE(s.Host->Boxes.empty());
    s.Form->PlayEffect(sndExplosion);
    TDS_BUF* explosion = s.Form->ExplosionSound;
    ASSERT_NE(explosion->Buffer, nullptr);
    DWORD status = DSBSTATUS_PLAYING;
    for (int tries = 0; tries < 20000 && (status & DSBSTATUS_PLAYING); ++tries) {
      SDL_Delay(1);
      explosion->Buffer->GetStatus(&status);
    }
    EXPECT_EQ(status, 0u) << "the explosion finished playing";
  }
  device.reset();  // closes the device and its file

  const std::vector<int16_t> written = ReadSamples(out);
  size_t first = 0;
  while (first < written.size() && written[first] == 0) ++first;
  ASSERT_GE(written.size(), first + 2 * kPattern);
  for (int i = 0; i < kPattern; ++i) {
    ASSERT_EQ(written[first + 2 * i], PatternAt(i)) << "left, frame " << i;
    ASSERT_EQ(written[first + 2 * i + 1], PatternAt(i)) << "right, frame " << i;
  }
}

}  // namespace
