// Fires on damaged buildings and explosions of men and buildings.
#include "display/FiresAndExplosions.h"
#include "tests/display_fixture.h"

namespace {

using namespace display_test;

// Each test starts at clock 50000 with the back surface filled with kSentinel, so any pixel that
// differs from it was drawn.
struct Effects : ::testing::Test {
  Effects() {
    g.s.Host->Clock = 50'000;
    g.FillBack(kSentinel);
  }
  // Each fire pass comes 10 ms after the previous one.
  void Fires(int frames) {
    for (int i = 0; i < frames; ++i) {
      g.s.Host->Clock += 10;
      g.Form().DrawBuildingFires();
    }
  }
  TGame g;
};

// With these cases, an eighth of the hut's hit points is 75: 525 asks for no fire and 524 for one,
// and the count stops at 7 even at 0. The list grows by at most one fire a pass until it reaches
// that number.
TEST(Fires, DamageAsksForOneFireMorePerEighthLostAddedOnePerFrame) {
  struct TCase {
    int32_t HitPoints;
    int Fires;
  };
  for (TCase c : {TCase{600, 0}, TCase{525, 0}, TCase{524, 1}, TCase{450, 1}, TCase{449, 2}, TCase{74, 7},
                  TCase{1, 7}, TCase{0, 7}}) {
    // Each case gets a new scene, so fires from one case never carry into the next.
    TGame scene;
    THut* hut = scene.Hut(2, 2);
    hut->HitPoints = c.HitPoints;
    for (int frame = 1; frame <= 9; ++frame) {
      scene.Form().DrawBuildingFires();
      ASSERT_EQ(hut->Fires->Count(), std::min(frame, c.Fires)) << c.HitPoints << " frame " << frame;
    }
  }
}

TEST_F(Effects, FireStandsAtTheDrawnOffsetAndLoopsItsEightFrames) {
  THut* hut = g.Hut(2, 2);  // map (80, 80)
  hut->HitPoints = 500;
  g.s.Station->Random().Script(9 + 6);  // offset 6: (78, 27)
  g.Form().DrawBuildingFires();
  ASSERT_EQ(hut->Fires->Count(), 1);
  const TFireObject& fire = *(*hut->Fires)[0];
  EXPECT_EQ(fire.Pos.x, 80 + 78);
  EXPECT_EQ(fire.Pos.y, 80 + 27);
  // Map and screen positions match here, so cell 0 is expected at (158, 107).
  EXPECT_EQ(SpriteMismatches(g.BackPixels(), g.Form().lpDDSFier1, TRect{0, 0, 14, 23}, 158, 107), 0);
  EXPECT_GT(OpaquePixels(g.Form().lpDDSFier1, TRect{0, 0, 14, 23}), 0);
  // With 71 ms between passes, each pass advances one frame; after 8 passes Frame is back at 0.
  for (int n = 1; n <= 8; ++n) {
    g.s.Host->Clock += 71;
    g.Form().DrawBuildingFires();
    ASSERT_EQ(fire.Frame, n % 8);
  }
  // Cell 7 starts at 14 × 7 = 98 on the sheet.
  const int left = 14 * 7;
  (*hut->Fires)[0]->Frame = 7;
  g.FillBack(kSentinel);
  g.Form().DrawBuildingFires();  // drawn, then advanced
  EXPECT_EQ(SpriteMismatches(g.BackPixels(), g.Form().lpDDSFier1, TRect{left, 0, left + 14, 23}, 158, 107),
            0);
}

TEST_F(Effects, NoFiresWhileUnderConstructionOrDestroyed) {
  THut* hut = g.Hut(2, 2);
  TLumberHouse* house = g.LumberHouse(10, 2);
  TTrainHouse* train = g.TrainHouse(2, 10);
  // All three get the same hit points, so only their states tell them apart.
  for (TTalvoObject* b : std::initializer_list<TTalvoObject*>{hut, house, train}) b->HitPoints = 100;
  hut->State = hsBuilding;
  house->State = lsBuilding;
  train->State = tsTraining;  // a training house burns
  Fires(3);
  EXPECT_EQ(hut->Fires->Count(), 0);
  EXPECT_EQ(house->Fires->Count(), 0);
  EXPECT_EQ(train->Fires->Count(), 3);
  hut->State = hsIdle;  // finished: the fires come one a frame
  house->Exists = false;
  Fires(2);
  EXPECT_EQ(hut->Fires->Count(), 2);
  EXPECT_EQ(house->Fires->Count(), 0);
}

// With a maximum of 5, an eighth is 0 in integer division; the count must still end between 0 and
// 7.
TEST_F(Effects, FireCountNeverDividesByZero) {
  THut* hut = g.Hut(2, 2);
  hut->MaxHitPoints = 5;  // an eighth of it is 0
  hut->HitPoints = 3;
  Fires(9);
  EXPECT_LE(hut->Fires->Count(), 7);
  // A maximum of 0 with negative hit points still asks for all 7 fires.
  hut->MaxHitPoints = 0;
  hut->HitPoints = -50;
  Fires(9);
  EXPECT_EQ(hut->Fires->Count(), 7);
}

TEST_F(Effects, FireTouchingTheViewEdgeIsNeitherDrawnNorAdvanced) {
  THut* hut = g.Hut(2, 2);
  // The first fire's right edge would reach 512, so it is neither drawn nor advanced; the second
  // ends at 511.
  hut->Fires->Add(new TFireObject(8, 14, 23, 70, 498, 100));  // sx + 14 = 512
  hut->Fires->Add(new TFireObject(8, 14, 23, 70, 497, 200));  // one pixel to spare
  g.s.Host->Clock += 100;
  g.Form().DrawBuildingFires();
  EXPECT_EQ((*hut->Fires)[0]->Frame, 0);
  EXPECT_EQ((*hut->Fires)[1]->Frame, 1);
  // Nothing was drawn where the first fire would have been.
  EXPECT_EQ(PixelsNot(g.BackPixels(), TRect{498, 100, 512, 123}, kSentinel), 0);
}

// Kind, number of frames, milliseconds between frames, and the size of a square cell.
struct TBompCase {
  uint8_t Kind;
  int Frames;
  DWORD Interval;
  int Cell;
};

// Names the case in test output as a man's or a building's explosion.
void PrintTo(const TBompCase& c, std::ostream* os) { *os << (c.Kind == bkMan ? "a man's" : "a building's"); }

class Explosion : public Effects, public ::testing::WithParamInterface<TBompCase> {};

TEST_P(Explosion, ShowsEachFrameOnceAndIsRemovedInTheNextPass) {
  const TBompCase& c = GetParam();
  IDirectDrawSurface* sheet = c.Kind == bkMan ? g.Form().lpDDSBompMan : g.Form().lpDDSBomp;
  // With the view at (40, 40), map (200, 160) is drawn at screen (160, 120).
  g.Form().ViewRect = TRect{40, 40, 552, 520};
  g.Form().Explosions->Add(new TTalvoBomp(200, 160, c.Kind));  // screen (160, 120)
  for (int frame = 0; frame < c.Frames; ++frame) {
    // One millisecond past the interval makes every pass due to advance.
    g.s.Host->Clock += c.Interval + 1;
    g.FillBack(kSentinel);
    g.Form().DrawExplosions();
    ASSERT_EQ(g.Form().Explosions->Count(), 1);
    const int left = frame * c.Cell;
    ASSERT_EQ(SpriteMismatches(g.BackPixels(), sheet, TRect{left, 0, left + c.Cell, c.Cell}, 160, 120), 0)
        << frame;
    ASSERT_GT(OpaquePixels(sheet, TRect{left, 0, left + c.Cell, c.Cell}), 0) << frame;
  }
  // After its last frame the explosion is inactive but still listed; the next pass removes it and
  // draws nothing.
  EXPECT_FALSE((*g.Form().Explosions)[0]->Active);
  g.FillBack(kSentinel);
  g.Form().DrawExplosions();
  EXPECT_EQ(g.Form().Explosions->Count(), 0);
  EXPECT_EQ(PixelsNot(g.BackPixels(), TRect{0, 0, 640, 480}, kSentinel), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Explosion,
                         ::testing::Values(TBompCase{bkMan, 11, 80, 40}, TBompCase{bkBuilding, 5, 120, 120}));

// Five passes at 121 ms end both building explosions (5 frames, 120 ms). The man explosions (11
// frames) go on, including the one outside the view.
TEST_F(Effects, ExplosionsAdvanceOutsideTheViewAndEndedOnesLeaveInOrder) {
  auto* outside = new TTalvoBomp(1000, 1000, bkMan);
  auto* endsFirst = new TTalvoBomp(100, 100, bkBuilding);
  auto* alsoEnds = new TTalvoBomp(300, 100, bkBuilding);
  auto* keeps = new TTalvoBomp(100, 300, bkMan);
  for (TTalvoBomp* b : {outside, endsFirst, alsoEnds, keeps}) g.Form().Explosions->Add(b);
  for (int pass = 0; pass < 5; ++pass) {
    g.s.Host->Clock += 121;
    g.Form().DrawExplosions();
  }
  EXPECT_EQ(outside->Frame, 5);  // advanced though never drawn
  EXPECT_FALSE(endsFirst->Active);
  EXPECT_FALSE(alsoEnds->Active);
  EXPECT_EQ(g.Form().Explosions->Count(), 4);
  g.s.Host->Clock += 121;
  g.Form().DrawExplosions();
  // Removing ended explosions keeps the rest in their order.
  ASSERT_EQ(g.Form().Explosions->Count(), 2);
  EXPECT_EQ((*g.Form().Explosions)[0], outside);
  EXPECT_EQ((*g.Form().Explosions)[1], keeps);
}

// The explosion and the lumber house share one 120 × 120 place; the frame must show the house's
// sprite there, so the explosion lies beneath it.
TEST_F(Effects, ExplosionsLieUnderTheObjectsOfTheFrame) {
  g.Form().Explosions->Add(new TTalvoBomp(120, 120, bkBuilding));
  g.LumberHouse(3, 3);  // the same 120 x 120 place
  g.s.Host->Clock += 121;
  g.Frame();
  EXPECT_EQ(SpriteMismatches(g.Shown(), g.Form().lpDDSLumberHouse1Bit, TRect{0, 0, 120, 120}, 120, 120), 0);
}

}  // namespace
