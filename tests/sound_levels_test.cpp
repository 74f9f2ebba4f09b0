// The levels of the generated waves: six sounding together never reach full
// scale, and every wave fades out to silence instead of stopping on a click.
#include <algorithm>
#include <functional>
#include <numeric>
#include "AudioTest.h"
#include "Fixture.h"
#include "Sound.h"
#include "sound_fixture.h"

namespace {

constexpr int kFullScale = 32767;
constexpr size_t kTailFrames = 22050 / 100;  // 10 ms

int PeakOf(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

TEST(GeneratedWaves, AreMonoSixteenBitAtTheDeviceRate) {
  for (const std::string& file : soundfix::kWaveFiles) {
    SCOPED_TRACE(file);
    const soundfix::TPcmWave w = soundfix::ReadPcmWave(soundfix::GeneratedWave(file));
    EXPECT_EQ(w.Tag, 1);
    EXPECT_EQ(w.Channels, 1);
    EXPECT_EQ(w.Bits, 16);
    EXPECT_EQ(w.Rate, 22050u) << "played as they are, without resampling";
    EXPECT_GT(w.Samples.size(), kTailFrames);
  }
}

TEST(GeneratedWaves, AnySixTogetherStayUnderFullScale) {
  std::vector<int> peaks;
  for (const std::string& file : soundfix::kWaveFiles)
    peaks.push_back(PeakOf(soundfix::ReadPcmWave(soundfix::GeneratedWave(file)).Samples));
  std::sort(peaks.begin(), peaks.end(), std::greater<int>());
  EXPECT_LT(std::accumulate(peaks.begin(), peaks.begin() + 6, 0), kFullScale)
      << "the six loudest peaks, wherever they fall, sum under full scale";

  // A fight's six sounds started in the same frame: four blades, a death, an explosion.
  TScratchDir dir;
  TGameStation s;
  s.Load();
  auto& audio = static_cast<TTestAudioDevice&>(*s.Host->AudioDevice);
  for (int knife = 0; knife < 4; ++knife) {
    s.Station->Random().Script(knife);
    s.Form->PlayEffect(sndKnifeHit);
  }
  s.Station->Random().Script(0);
  s.Form->PlayEffect(sndDeath);
  s.Form->PlayEffect(sndExplosion);
  ASSERT_EQ(audio.Plays().size(), 6u);
  const std::vector<int16_t> mix = audio.Render(3 * 22050);
  EXPECT_LT(PeakOf(mix), kFullScale) << "no sample clamped";
  EXPECT_GT(PeakOf(mix), 0);
}

// Over its last 10 ms a wave stays under a straight line from its peak down to
// nothing at its last sample, which is silent.
TEST(GeneratedWaves, EveryWaveFadesToSilence) {
  for (const std::string& file : soundfix::kWaveFiles) {
    SCOPED_TRACE(file);
    const std::vector<int16_t> s = soundfix::ReadPcmWave(soundfix::GeneratedWave(file)).Samples;
    ASSERT_GT(s.size(), kTailFrames);
    const double peak = PeakOf(s);
    for (size_t d = 0; d < kTailFrames; ++d) {
      const double bound = peak * double(d) / double(kTailFrames) + 1;  // 1: rounding
      ASSERT_LE(std::abs(int(s[s.size() - 1 - d])), bound) << d << " samples before the end";
    }
    EXPECT_EQ(s.back(), 0);
  }
}

}  // namespace
