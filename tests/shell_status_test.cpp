// The status line: shown white at (10, 460), hidden after 1500 ms, also across the tick wrap.
#include "Fixture.h"
#include "Text.h"

namespace {

struct StatusLine : ::testing::Test {
  StatusLine() { s.Load(); }
  int WhiteNearStatus() {
    int white = 0;
    const IDirectDrawSurface* back = s.Form->BackSurface;
    for (int y = 458; y < 480; ++y)
      for (int x = 10; x < 200; ++x) {
        const COLORREF c = UnpackRGB565(back->Pixel(x, y));
        white += GetRValue(c) > 160 && GetRValue(c) == GetBValue(c);  // white text, antialiased
      }
    return white;
  }
  TScratchDir dir;
  TGameStation s;
};

TEST_F(StatusLine, StaysFor1500AndHidesAt1501EvenAcrossTheWrap) {
  for (DWORD start : {DWORD(5000), DWORD(0xFFFFFF00u)}) {
    s.Host->Clock = start;
    s.Form->ShowStatus(Thai("ชนะแล้ว"));
    s.Host->Clock = start + 1500;
    s.Form->DrawStatusLine(true);
    EXPECT_TRUE(s.Form->StatusMessage.Visible) << start;
    s.Host->Clock = start + 1501;
    s.Form->DrawStatusLine(true);  // drawn once more, then hidden
    EXPECT_FALSE(s.Form->StatusMessage.Visible) << start;
  }
}

TEST_F(StatusLine, DrawnWhiteAndANewTextRestartsTheTime) {
  std::fill(s.Form->BackSurface->Pixels(), s.Form->BackSurface->Pixels() + 640 * 480, 0);
  s.Host->Clock = 100;
  s.Form->ShowStatus("first");
  s.Host->Clock = 1000;
  s.Form->ShowStatus(Thai("สร้างเสร็จแล้ว"));
  s.Host->Clock = 2000;  // 1900 after the first, 1000 after the second
  s.Form->DrawStatusLine(true);
  EXPECT_TRUE(s.Form->StatusMessage.Visible);
  EXPECT_GT(WhiteNearStatus(), 10);
  EXPECT_EQ(s.Form->StatusMessage.Text, Thai("สร้างเสร็จแล้ว"));
}

TEST_F(StatusLine, UntimedLineNeverHides) {
  s.Host->Clock = 0;
  s.Form->ShowStatus("Send Error");
  s.Host->Clock = 10'000'000;
  s.Form->DrawStatusLine(false);
  EXPECT_TRUE(s.Form->StatusMessage.Visible);
}

TEST_F(StatusLine, EmptyTextCountsAsVisible) {
  s.Form->ShowStatus("");
  s.Form->DrawStatusLine(true);
  EXPECT_TRUE(s.Form->StatusMessage.Visible);
}

TEST(GameMessage, CaptionIsTalvoGame) {
  TScratchDir dir;
  TGameStation s;
  s.App().DiscardPosted(WM_GAME_RUN_LOOP);  // the box pumps posted messages
  ShowGameMessage(s.Form, "lpDDSFier1");
  ASSERT_EQ(s.Host->Boxes.size(), 1u);
  EXPECT_EQ(s.Host->Boxes[0].Caption, "Talvo Game");
}

}  // namespace
