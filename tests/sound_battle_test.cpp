// The mix of a scripted battle on the generated waves, frame by frame: each
// play adds its wave from its first sample, a record played again is cut off
// and starts over, the ambient sound lies wholly on one side, and loud
// moments are bent under full scale.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "platform/AudioTest.h"
#include "sound/Sound.h"
#include "tests/Fixture.h"
#include "tests/sound_fixture.h"

namespace {

struct TScriptedPlay {
  size_t frame;            // when it is asked for
  int effect;
  std::vector<int> draws;  // raw values of the generator
  const char* file;        // what the effect plays
  int left, right;         // the gain of each side: 1 or 0
};

// Knife hits with a restart, deaths, an explosion, a wolf on the left, a bird
// on the right, a reply and a refusal, some in the same frame.
const std::vector<TScriptedPlay> kBattle = {
    {0, sndKnifeHit, {0}, "Hit/knife_hit1.wav", 1, 1},
    {0, sndKnifeHit, {1}, "Hit/knife_hit2.wav", 1, 1},
    {700, sndDeath, {0}, "Death/TGhDth00.wav", 1, 1},
    {2500, sndKnifeHit, {4}, "Hit/knife_hit1.wav", 1, 1},  // cuts the first off
    {2500, sndExplosion, {}, "Death/Explosion2.wav", 1, 1},
    {3000, sndNature, {55, 0, 9}, "Nuture/wolfhowl01.wav", 1, 0},
    {4100, sndKnifeHit, {2}, "Hit/knife_hit3.wav", 1, 1},
    {4100, sndKnifeHit, {3}, "Hit/knife_hit4.wav", 1, 1},
    {4100, sndDeath, {1}, "Death/TGhDth01.wav", 1, 1},
    {9000, sndSay, {1}, "Say/krab.wav", 1, 1},
    {9050, sndNature, {55, 1, 2}, "Nuture/Birds3.wav", 0, 1},
    {12000, sndNoLumber, {}, "Info/not_have_lumber.wav", 1, 1},
    {25000, sndDeath, {0}, "Death/TGhDth00.wav", 1, 1},  // long over: starts afresh
    {30000, sndWorkerReady, {}, "Say/kar_prom_laew.wav", 1, 1},
};

// A summed sample as the mixer's limiter gives it: as it is up to the knee at
// half of full scale; above it knee + (ceiling - knee) tanh((|sum| - knee) /
// (ceiling - knee)) with the sign of the sum, towards the ceiling one step
// under full scale.
int16_t Limited(int32_t sum) {
  const double knee = 16384, ceiling = 32766, size = std::abs(sum);
  if (size <= knee) return int16_t(sum);
  const double bent = knee + (ceiling - knee) * std::tanh((size - knee) / (ceiling - knee));
  return int16_t(std::lround(sum < 0 ? -bent : bent));
}

// The expected stereo frames: the plays' samples summed, each until its wave
// ends or its record plays again, then limited.
std::vector<int16_t> ExpectedMix(const std::vector<TScriptedPlay>& plays, size_t frames) {
  std::vector<int32_t> sum(2 * frames, 0);
  for (size_t i = 0; i < plays.size(); ++i) {
    const std::vector<int16_t> wave = soundfix::ReadPcmWave(soundfix::GeneratedWave(plays[i].file)).Samples;
    size_t end = std::min(frames, plays[i].frame + wave.size());
    for (size_t j = i + 1; j < plays.size(); ++j)
      if (std::string(plays[j].file) == plays[i].file) end = std::min(end, plays[j].frame);
    for (size_t f = plays[i].frame; f < end; ++f) {
      sum[2 * f] += plays[i].left * wave[f - plays[i].frame];
      sum[2 * f + 1] += plays[i].right * wave[f - plays[i].frame];
    }
  }
  std::vector<int16_t> out(sum.size());
  std::transform(sum.begin(), sum.end(), out.begin(), Limited);
  return out;
}

TEST(ScriptedBattle, MixesEveryPlayFromItsWaveFile) {
  const size_t frames = 6 * 22050;
  TScratchDir dir;
  TGameStation s;
  s.Load();
  auto& audio = static_cast<TTestAudioDevice&>(*s.Host->AudioDevice);
  std::vector<int16_t> mix;
  for (const TScriptedPlay& p : kBattle) {
    const std::vector<int16_t> part = audio.Render(p.frame - mix.size() / 2);
    mix.insert(mix.end(), part.begin(), part.end());
    for (int d : p.draws) s.Station->Random().Script(d);
    s.Form->PlayEffect(p.effect);
    ASSERT_EQ(s.Station->Random().Scripted(), 0u) << p.file;
  }
  const std::vector<int16_t> rest = audio.Render(frames - mix.size() / 2);
  mix.insert(mix.end(), rest.begin(), rest.end());
  ASSERT_EQ(audio.Plays().size(), kBattle.size());

  const std::vector<int16_t> expected = ExpectedMix(kBattle, frames);
  ASSERT_EQ(mix.size(), expected.size());
  ASSERT_TRUE(std::any_of(expected.begin(), expected.end(), [](int16_t v) { return std::abs(v) > 16384; }))
      << "some moments are loud enough to be bent";
  const auto differ = std::mismatch(mix.begin(), mix.end(), expected.begin());
  EXPECT_TRUE(differ.first == mix.end())
      << "first difference at frame " << (differ.first - mix.begin()) / 2 << ": " << *differ.first
      << " instead of " << *differ.second;
}

}  // namespace
