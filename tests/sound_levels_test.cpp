// The levels of the generated waves: one alone plays unchanged, six sounding
// together never reach full scale, and every wave fades out to silence
// instead of stopping on a click.
#include <algorithm>
#include "platform/AudioTest.h"
#include "sound/Sound.h"
#include "tests/Fixture.h"
#include "tests/sound_fixture.h"

namespace {

constexpr int kFullScale = 32767;
// The mixer passes a sum of up to half of full scale as it is and bends
// louder sums towards full scale without reaching it.
constexpr int kKnee = 16384;
constexpr size_t kTailFrames = 22050 / 100;  // 10 ms

int PeakOf(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

std::vector<int16_t> WaveOf(const std::string& file) {
  return soundfix::ReadPcmWave(soundfix::GeneratedWave(file)).Samples;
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

// The loudest waves peak at the knee, and such a wave played alone comes out
// of both sides exactly as its samples are.
TEST(GeneratedWaves, PeakAtTheKneeAndPlayAloneSampleForSample) {
  std::vector<int> peaks;
  for (const std::string& file : soundfix::kWaveFiles) peaks.push_back(PeakOf(WaveOf(file)));
  EXPECT_EQ(*std::max_element(peaks.begin(), peaks.end()), kKnee);

  TScratchDir dir;
  TGameStation s;
  s.Load();
  auto& audio = static_cast<TTestAudioDevice&>(*s.Host->AudioDevice);
  s.Form->PlayEffect(sndExplosion);
  const std::vector<int16_t> wave = WaveOf("Death/Explosion2.wav");
  ASSERT_EQ(PeakOf(wave), kKnee);
  const std::vector<int16_t> mix = audio.Render(wave.size());
  for (size_t f = 0; f < wave.size(); ++f) {
    ASSERT_EQ(mix[2 * f], wave[f]) << "left, frame " << f;
    ASSERT_EQ(mix[2 * f + 1], wave[f]) << "right, frame " << f;
  }
}

// A fight's six loudest sounds started in the same frame: four blades, a
// death and an explosion. Their waves add up past full scale; the mix never
// reaches it.
TEST(GeneratedWaves, SixLoudEffectsTogetherHaveNoClampedSample) {
  const std::vector<const char*> files = {"Hit/knife_hit1.wav", "Hit/knife_hit2.wav",
                                          "Hit/knife_hit3.wav", "Hit/knife_hit4.wav",
                                          "Death/TGhDth00.wav", "Death/Explosion2.wav"};
  std::vector<int> sum;
  for (const char* file : files) {
    const std::vector<int16_t> wave = WaveOf(file);
    sum.resize(std::max(sum.size(), wave.size()));
    for (size_t f = 0; f < wave.size(); ++f) sum[f] += wave[f];
  }
  ASSERT_GT(*std::max_element(sum.begin(), sum.end()), kFullScale) << "loud enough to clip";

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
  const std::vector<int16_t> mix = audio.Render(sum.size());
  EXPECT_LT(PeakOf(mix), kFullScale) << "no sample clamped at either end";
  EXPECT_GT(PeakOf(mix), kKnee) << "the sounds add up";
}

// Over its last 10 ms a wave stays under a straight line from its peak down to
// nothing at its last sample, which is silent.
TEST(GeneratedWaves, EveryWaveFadesToSilence) {
  for (const std::string& file : soundfix::kWaveFiles) {
    SCOPED_TRACE(file);
    const std::vector<int16_t> s = WaveOf(file);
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
