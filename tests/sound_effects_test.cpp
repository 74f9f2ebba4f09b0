// The sound table of a loaded station: which file each effect plays, the
// random draws that choose, the ambient sound, restarts and overlaps, and a
// station without a sound device.
#include <cmath>
#include <map>
#include <vector>
#include "platform/AudioTest.h"
#include "sound/Sound.h"
#include "tests/Fixture.h"
#include "tests/sound_fixture.h"

namespace {

// Each generated wave holds this many samples, so a play lasts eight frames and renders of kFrames
// cover one whole play.
constexpr int kFrames = 8;

// The level of file i: every one of its kFrames samples holds it.
int16_t LevelOf(size_t i) { return int16_t(100 * (i + 1)); }

// A loaded station whose 35 waves are tiny, each a different constant level,
// so a play tells which file it came from.
class SoundTable : public ::testing::Test {
 protected:
  // The waves must be written before Load, which reads them. File i holds the constant level 100 *
  // (i + 1): file 0 holds 100, file 2 holds 300.
  SoundTable() : dir_(false) {
    for (size_t i = 0; i < soundfix::kWaveFiles.size(); ++i)
      dir_.Put("Sound/Talvo/" + soundfix::kWaveFiles[i], soundfix::Wave(Constant(LevelOf(i), kFrames)));
    dir_.LinkFromRun("Bitmap");
    s_.Load();
  }

  // Each sample goes in as the two bytes soundfix::U16 makes of it; the cast to uint16_t keeps the
  // bit pattern of the level.
  static std::string Constant(int16_t level, int frames) {
    std::string bytes;
    for (int i = 0; i < frames; ++i) bytes += soundfix::U16(uint16_t(level));
    return bytes;
  }

  // The cast holds only while the host's OwnAudio is a TTestAudioDevice.
  TTestAudioDevice& Audio() { return static_cast<TTestAudioDevice&>(*s_.Host->OwnAudio); }
  TFormMain& Form() { return *s_.Form; }
  TRandom& Dice() { return s_.Station->Random(); }

  // The file each recorded play came from, by its level.
  std::vector<std::string> PlayedFiles() {
    std::vector<std::string> out;
    for (const TPlayRecord& p : Audio().Plays()) {
      // The level is rebuilt from the clip's first two bytes, low byte first, and level / 100 - 1
      // gives back the file's index: level 300 maps to index 2. at() throws on a level that
      // matches no file.
      const int16_t level = int16_t(p.Clip->Source[0] | (p.Clip->Source[1] << 8));
      out.push_back(soundfix::kWaveFiles.at(size_t(level / 100 - 1)));
    }
    return out;
  }

  TScratchDir dir_;
  TGameStation s_;
};

TEST_F(SoundTable, LoadingMakesEveryRecordWithoutABox) {
  EXPECT_TRUE(s_.Host->Boxes.empty());
  EXPECT_NE(Form().SoundDevice, nullptr);
  EXPECT_EQ(Form().SoundWindow, Form().Handle());
  for (TDS_BUF* r : {Form().HoverSound, Form().ExplosionSound, Form().DeathSounds[1]}) {
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->DirectSound, Form().SoundDevice);
    EXPECT_EQ(r->Buffer, nullptr) << "no buffer before the first play";
    ASSERT_NE(r->Wave, nullptr);
  }
  EXPECT_TRUE(Audio().Plays().empty());
}

struct TEffectCase {
  int effect;
  std::vector<int> draws;  // raw values of the generator, taken modulo n
  const char* file;        // null: nothing plays
};

// Each case scripts its draws, then checks that the effect took exactly that many and played only
// its file, centred and at full volume. Draws are taken modulo the choice count: 4 mod 3 = 1 picks
// krab as 32767 does, 7 mod 4 = 3 picks knife_hit4, 2 mod 2 = 0 picks TGhDth00.
TEST_F(SoundTable, EachEffectPlaysItsRecordWithItsDraws) {
  const std::vector<TEffectCase> cases = {
      {100, {}, "Object/Hut.wav"},
      {101, {0}, "Say/yindee.wav"},
      {101, {4}, "Say/krab.wav"},
      {101, {32767}, "Say/krab.wav"},  // 32767 mod 3 = 1
      {101, {5}, "Say/tub_trab.wav"},
      {102, {}, nullptr},
      {103, {}, "Object/LumberHouse.wav"},
      {104, {}, "Object/TrainHouse.wav"},
      {105, {}, "Say/kar_prom_laew.wav"},
      {106, {}, "Say/sward_soldier_reply.wav"},
      {108, {0}, "Hit/knife_hit1.wav"},
      {108, {7}, "Hit/knife_hit4.wav"},
      {109, {1}, "Death/TGhDth01.wav"},
      {109, {2}, "Death/TGhDth00.wav"},
      {110, {}, "Info/not_have_food_to_make_worker.wav"},
      {111, {}, "Info/not_have_food_to_train_sward_soldier.wav"},
      {112, {}, "Info/not_have_lumber.wav"},
      {113, {}, "Info/not_have_lumber_to_make_hut.wav"},
      {114, {}, "Info/not_have_lumber_to_make_lumberhouse.wav"},
      {115, {}, "Info/not_have_lumber_to_trainhouse.wav"},
      {116, {}, "Info/NotHaveAManForTrain.wav"},
      {117, {}, "Death/Explosion2.wav"},
      {99, {}, nullptr},
      {118, {}, nullptr},
      {0, {}, nullptr},
      {-1, {}, nullptr},
      {100 + 256, {}, nullptr},
  };
  for (const TEffectCase& c : cases) {
    SCOPED_TRACE(c.effect);
    Audio().ClearPlays();
    for (int d : c.draws) Dice().Script(d);
    // Counting draws rather than checking the script catches an effect that draws more than it was
    // given.
    const uint64_t before = Dice().Draws();
    Form().PlayEffect(c.effect);
    EXPECT_EQ(Dice().Draws() - before, c.draws.size());
    if (c.file) {
      EXPECT_EQ(PlayedFiles(), std::vector<std::string>{c.file});
      ASSERT_EQ(Audio().Plays().size(), 1u);
      EXPECT_EQ(Audio().Plays()[0].Pan, 0);
      EXPECT_EQ(Audio().Plays()[0].Volume, 0);
    } else {
      EXPECT_TRUE(Audio().Plays().empty());
    }
  }
}

// A play needs the first draw to come to 55 modulo 250; the cases show that the chosen sound then
// sits wholly on the left (pan -10000) or wholly on the right (pan 10000).
TEST_F(SoundTable, AmbientSoundIsRareAndWhollyOnOneSide) {
  struct {
    std::vector<int> draws;
    const char* file;
    LONG pan;
  } const cases[] = {
      {{55, 0, 9}, "Nuture/wolfhowl01.wav", -10000},
      {{55, 1, 0}, "Nuture/Birds1.wav", 10000},
      {{305, 3, 21}, "Nuture/wolfhowl02.wav", 10000},  // 305 mod 250 = 55
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Audio().ClearPlays();
    for (int d : c.draws) Dice().Script(d);
    Form().PlayEffect(sndNature);
    EXPECT_EQ(Dice().Scripted(), 0u);
    ASSERT_EQ(PlayedFiles(), std::vector<std::string>{c.file});
    EXPECT_EQ(Audio().Plays()[0].Pan, c.pan);
    EXPECT_EQ(Audio().Plays()[0].Volume, 0);
    const std::vector<int16_t> out = Audio().Render(kFrames);
    // The frames interleave left and right, so a left-only sound (negative pan) leaves index 1 of
    // each frame at zero, and a right-only sound leaves index 0 at zero.
    const size_t silent = c.pan < 0 ? 1 : 0;
    for (int f = 0; f < kFrames; ++f) {
      EXPECT_EQ(out[2 * f + silent], 0);
      EXPECT_NE(out[2 * f + 1 - silent], 0);
    }
  }
  // Values near 55 and at both ends of the range each take exactly one draw and play nothing.
  for (int other : {0, 54, 56, 249}) {
    Audio().ClearPlays();
    Dice().Script(other);
    const uint64_t before = Dice().Draws();
    Form().PlayEffect(sndNature);
    EXPECT_EQ(Dice().Draws() - before, 1u) << other;
    EXPECT_TRUE(Audio().Plays().empty()) << other;
  }
}

// After 5 of the 8 frames have rendered, playing the same record again reuses its buffer and
// starts over: the next 8 left samples all hold 300 and the ninth is silent. Carrying on would
// have left only 3 samples.
TEST_F(SoundTable, ReplayingARecordRestartsItWhileOthersOverlap) {
  const int16_t hut = LevelOf(2);
  Form().PlayEffect(sndHut);
  const IDirectSoundBuffer* first = Form().HutSound->Buffer;
  Audio().Render(5);
  Form().PlayEffect(sndHut);
  EXPECT_EQ(Form().HutSound->Buffer, first) << "the record keeps its buffer";
  std::vector<int16_t> out = Audio().Render(kFrames + 1);
  for (int f = 0; f < kFrames; ++f) EXPECT_EQ(out[2 * f], hut) << f;  // once, from the start
  EXPECT_EQ(out[2 * kFrames], 0);

  Dice().Script(0);  // knife_hit1
  Form().PlayEffect(sndKnifeHit);
  Dice().Script(1);  // TGhDth01
  Form().PlayEffect(sndDeath);
  out = Audio().Render(1);
  // Two different records overlap, so their levels add: 2900 + 3400 = 6300.
  EXPECT_EQ(out[0], LevelOf(28) + LevelOf(33));
}

TEST_F(SoundTable, MenuSoundsTakeTheirVolumes) {
  PlaySoundBuffer(Form().HoverSound, Form().SoundWindow, 0, 0, 0, -1000);
  ASSERT_EQ(Audio().Plays().size(), 1u);
  EXPECT_EQ(Audio().Plays()[0].Volume, -1000);
  // -1000 hundredths of a decibel: 10 dB down, a factor of 10^(-0.5).
  EXPECT_EQ(Audio().Render(kFrames)[0], int16_t(std::lround(LevelOf(0) * std::pow(10.0, -0.5))));
  Audio().ClearPlays();
  PlaySoundBuffer(Form().ClickSound, Form().SoundWindow, 0, 0, 0, 1000);  // above full: full
  ASSERT_EQ(Audio().Plays().size(), 1u);
  EXPECT_EQ(Audio().Render(1)[0], LevelOf(1));
}

// Dispatching the died message draws once; the scripted 0 picks TGhDth00.
TEST_F(SoundTable, ManDiedMessagePlaysADeath) {
  Dice().Script(0);
  TMessage died{WM_GAME_MAN_DIED, 0, 0, 0};
  Form().Dispatch(died);
  EXPECT_EQ(PlayedFiles(), std::vector<std::string>{"Death/TGhDth00.wav"});
}

// After DestroySoundRecords, rendering gives silence. After StopDirectSound, a further PlayEffect
// adds no play, so the count stays at the explosion's one.
TEST_F(SoundTable, RecordsAndDeviceAreFreedAtTheEnd) {
  Form().PlayEffect(sndExplosion);
  Form().DestroySoundRecords();
  EXPECT_EQ(Form().ExplosionSound, nullptr);
  EXPECT_EQ(Form().NatureSounds[10], nullptr);
  EXPECT_TRUE(Audio().Render(1) == (std::vector<int16_t>{0, 0})) << "a freed record is silent";
  Form().StopDirectSound();
  EXPECT_EQ(Form().SoundDevice, nullptr);
  Form().PlayEffect(sndExplosion);  // nothing left to play
  EXPECT_EQ(Audio().Plays().size(), 1u);
}

// A station whose Hut.wav is gone and whose Hit files have no samples.
class DamagedSounds : public ::testing::Test {
 protected:
  // Hut.wav is never written, the Hit files get data chunks with no samples, and every other file
  // gets sixteen bytes of data.
  DamagedSounds() : dir_(false) {
    for (size_t i = 0; i < soundfix::kWaveFiles.size(); ++i) {
      if (soundfix::kWaveFiles[i] == "Object/Hut.wav") continue;
      const bool empty = soundfix::kWaveFiles[i].rfind("Hit/", 0) == 0;
      dir_.Put("Sound/Talvo/" + soundfix::kWaveFiles[i], soundfix::Wave(empty ? "" : std::string(16, '\x10')));
    }
    dir_.LinkFromRun("Bitmap");
    s_.Load();
  }
  TTestAudioDevice& Audio() { return static_cast<TTestAudioDevice&>(*s_.Host->OwnAudio); }
  TScratchDir dir_;
  TGameStation s_;
};

// Loading shows no box. The missing Hut file and the four empty knife hits add no play, while
// LumberHouse still plays: one play in all.
TEST_F(DamagedSounds, OnlyTheirOwnRecordsFallSilent) {
  EXPECT_TRUE(s_.Host->Boxes.empty());
  s_.Form->PlayEffect(sndHut);  // missing file
  for (int i = 0; i < 4; ++i) {
    s_.Station->Random().Script(i);
    s_.Form->PlayEffect(sndKnifeHit);  // empty data chunks
  }
  EXPECT_TRUE(Audio().Plays().empty());
  s_.Form->PlayEffect(sndLumberHouse);
  s_.Form->PlayEffect(sndHut);
  EXPECT_EQ(Audio().Plays().size(), 1u);
}

// A line counts when it contains the lowercase text "sound" anywhere.
int SoundLogLines(TFormMain& form) {
  int n = 0;
  for (int i = 0; i < form.Log->Count(); ++i) n += (*form.Log)[i].find("sound") != std::string::npos;
  return n;
}

// The same effects with and without a device: the same draws, one box, one log line.
TEST(NoSoundDevice, OneBoxSilenceAndTheSameDraws) {
  // The effect list mixes effects that draw with ones that do not, a repeat of 107, and 99, which
  // plays nothing.
  const std::vector<int> effects = {107, 101, 108, 109, 100, 107, 117, 99};
  // With the same seed, the generator's next value after each effect shows whether the missing
  // device changed how many draws that effect took. Without a device, loading shows one box and
  // writes one log line, leaves the records null and keeps the game in state 1.
  auto run = [&effects](bool withDevice) {
    TScratchDir dir;
    TGameStation s;
    if (!withDevice) s.Host->AudioDevice = nullptr;
    s.Load();
    s.Station->Random().Seed(1234);
    std::vector<int> sequence;
    for (int e : effects) {
      s.Form->PlayEffect(e);
      sequence.push_back(s.Station->Random().Next());
    }
    EXPECT_EQ(SoundLogLines(*s.Form), withDevice ? 0 : 1);
    if (!withDevice) {
      EXPECT_EQ(s.Host->Boxes.size(), 1u);
      if (!s.Host->Boxes.empty()) {
        EXPECT_EQ(s.Host->Boxes[0].Text, "Error initializing DirectSound.  Sample will now exit.");
        EXPECT_EQ(s.Host->Boxes[0].Caption, "DirectSound Sample");
      }
      EXPECT_EQ(s.Form->HoverSound, nullptr);
      EXPECT_EQ(s.Form->DeathSounds[1], nullptr);
      EXPECT_EQ(s.Form->GameState, 1) << "the game goes on";
      PlaySoundBuffer(s.Form->HoverSound, s.Form->SoundWindow, 0, 0, 0, -1000);
    }
    return sequence;
  };
  // Equal sequences mean every effect drew the same number of values with and without a device.
  EXPECT_EQ(run(false), run(true));
}

}  // namespace
