// The slides between menu screens: their sleeps, their click sounds, the
// pixels they leave, and the highlight of a hovered button.
#include <vector>
#include "tests/menu_fixture.h"

namespace {

// n sleeps of 1 ms.
std::vector<DWORD> Ones(size_t n) { return std::vector<DWORD>(n, 1); }

std::vector<DWORD> Join(std::vector<DWORD> a, const std::vector<DWORD>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(MenuSlide, EnteringTheMainMenuPausesThenUnrollsFiveButtonsWithAClickEach) {
  TScratchDir dir;
  TGameStation s(false, "127.0.6.11");
  s.Load();
  ASSERT_EQ(s.Form->GameState, gsEnterMainMenu);
  s.Host->Sleeps.clear();
  const DWORD clock = s.Host->Clock;
  s.Host->Move(300, 300);  // waits in the queue: the slide pumps nothing
  s.Form->RunFrame();
  // No old buttons: the pause of 100 ms, then 5 unrolling steps per button.
  EXPECT_EQ(s.Host->Sleeps, Join({100}, Ones(25)));
  EXPECT_EQ(s.Host->Clock, clock + 125);
  EXPECT_EQ(s.Form->GameState, gsMainMenu);
  EXPECT_EQ(s.Host->Input.size(), 1u);
  EXPECT_EQ(s.Form->CursorPos.x, 0);
  const auto& plays = static_cast<TTestAudioDevice&>(*s.Host->AudioDevice).Plays();
  ASSERT_EQ(plays.size(), 5u);
  for (const TPlayRecord& p : plays) EXPECT_EQ(p.Pan, 0);
}

TEST(MenuSlide, MainToSinglePlayerSlidesFiveOutThenUnrollsFour) {
  TMenuStation m("127.0.6.12");
  m.Move(100, 70);
  m.Host().Sleeps.clear();
  m.Audio().ClearPlays();
  m.Host().Click(100, 70);
  m.S().App().ProcessMessages();
  // Two nudges and sixteen slide steps, the pause, then 5 steps for each of 4 buttons.
  EXPECT_EQ(m.Host().Sleeps, Join(Join(Ones(18), {100}), Ones(20)));
  EXPECT_EQ(m.Form().GameState, gsSinglePlayerMenu);
  EXPECT_EQ(m.Clicks(), 4);
  EXPECT_EQ(m.Hovers(), 0);
}

// What button i of a sheet leaves on the screen over the background: the
// sheet's pixel where it is not black, the background's where it is.
uint16_t Expected(TFormMain& form, IDirectDrawSurface* sheet, int i, int x, int y, bool lit) {
  const int sx = lit ? 161 + (x - 20) : x - 20;
  const uint16_t p = sheet->Pixel(sx, 67 * i + y - (40 + 77 * i));
  return p != 0 ? p : form.lpDDSBG1Bit->Pixel(x, y);
}

TEST(MenuSlide, ButtonsStandKeyedOverTheBackgroundAndTheHoveredOneLightsUp) {
  TMenuStation m("127.0.6.13");
  TFormMain& form = m.Form();
  IDirectDrawSurface* sheet = form.lpDDSMainMenuBit;
  ASSERT_NE(sheet, nullptr);
  // All five buttons whole: the fifth one's transparent corners show the
  // background too, not rows left by its unrolling.
  int compared = 0;
  for (int i = 0; i < 5; ++i) {
    for (int y = 40 + 77 * i; y < 40 + 77 * i + 67; ++y)
      for (int x = 20; x < 180; ++x, ++compared)
        ASSERT_EQ(m.S().Shown(x, y), Expected(form, sheet, i, x, y, false)) << i << " " << x << "," << y;
  }
  EXPECT_EQ(compared, 5 * 67 * 160);
  for (int y = 0; y < 480; y += 7)
    for (int x = 200; x < 640; x += 7) ASSERT_EQ(m.S().Shown(x, y), form.lpDDSBG1Bit->Pixel(x, y));

  m.Move(100, 150);  // over button 1
  for (int y = 117; y < 184; y += 2)
    for (int x = 20; x < 179; x += 2) {
      const uint16_t lit = sheet->Pixel(161 + x - 20, 67 + y - 117);
      if (lit != 0) {
        ASSERT_EQ(m.S().Shown(x, y), lit) << x << "," << y;
      }
    }
  for (int y = 40; y < 107; y += 2)
    for (int x = 20; x < 180; x += 2) {
      const uint16_t normal = sheet->Pixel(x - 20, y - 40);
      if (normal != 0) {
        ASSERT_EQ(m.S().Shown(x, y), normal) << x << "," << y;
      }
    }
}

TEST(MenuSlide, AFailedBlitAsksTheFormToCloseButTheGameRunsOn) {
  TMenuStation m("127.0.6.14");
  m.Form().lpDDSMainMenuBit->SetLost(true);
  m.Move(100, 70);
  EXPECT_TRUE(m.S().App().Terminated());
  EXPECT_EQ(m.Form().GameLoopRunning, 1);
  m.Form().lpDDSMainMenuBit->SetLost(false);
}

}  // namespace
