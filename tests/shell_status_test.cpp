// The status line: shown white at (10, 460), hidden after 1500 ms, also
// across the tick wrap; every text of the game fits the 512-pixel map view.
#include "platform/Text.h"
#include "tests/Fixture.h"

namespace {

struct StatusLine : ::testing::Test {
  StatusLine() { s.Load(); }
  // Pixels of white text, antialiased, on the back buffer in the area.
  int White(TRect area) {
    int white = 0;
    const IDirectDrawSurface* back = s.Form->BackSurface;
    for (int y = area.Top; y < area.Bottom; ++y)
      for (int x = area.Left; x < area.Right; ++x) {
        const COLORREF c = UnpackRGB565(back->Pixel(x, y));
        white += GetRValue(c) > 160 && GetRValue(c) == GetBValue(c);
      }
    return white;
  }
  int WhiteNearStatus() { return White(TRect{10, 458, 200, 480}); }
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
  Fill(s.Form->BackSurface, 0);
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

// Every text the game puts on the status line: events, refusals, the game's
// end, the console, F1 and the network errors (the longest index appended).
const char* const kStatusTexts[] = {
    "สร้างคนงานได้แล้ว", "สร้าง 'กระต๊อบ' เสร้จแล้ว", "สร้าง 'โรงเก็บไม้' เสร็จแล้ว",
    "สร้าง 'โรงฝึกทหาร' เสร็จแล้ว", "มีไม้ไม่พอต่อการสร้าง", "จำนวนคนที่ฝึกเต็มแล้ว", "สร้างทหารพลดาบได้แล้ว",
    "ชนะแล้ว", "เราแพ้แล้ว", "โกงสูตรสำเร็จ", "สำเร็จ", "ไม่สามารถสร้างสิ่งก่อสร้างตรงนี้ได้",
    "ไม่สามารถฝึกทหารกับคนนี้ได้", "มีไม้ไม่เพียงพอ", "ยูนิตเต็มแล้ว จำเป็นต้องสร้าง 'กระต๊อบ' เพิ่ม",
    "ไม่สามารถสร้างคนงานได้ เพราะมีอาหารไม่พอ", "ไม่สามารถสร้างคนงานได้ เพราะกระต๊อบกำลังทำงานอื่นอยู่",
    "มีไม้ไม่เพียงพอต่อการสร้าง 'กระต๊อบ'", "มีไม้ไม่เพียงพอต่อการสร้างโรงเก็บไม้", "ยังสร้างไม่ได้",
    "มีทรัพยากรไม่เพียงพอ", "มีอาหารไม่เพียงพอ ต่อการฝึกทหารพลดาบ", "ไม่มีคนที่จะมาฝึกเป็นทหาร", kWinCondition,
    "Error 1", "Error when decode array pos", "Decode Post Of Man Error", "Error At DecodeForCreateNewObject",
    "Error At DecodeWhenCreateObjComplete -2147483648", "Error At SendSignalTellAnotherForCreateNewObject",
    "Error At SendSignalTellAnotherPlayerWhenCreateObjComplete"};

TEST_F(StatusLine, EveryTextFitsTheMapViewFromItsLeftMargin) {
  for (const char* text : kStatusTexts) {
    Fill(s.Form->BackSurface, 0);
    s.Form->ShowStatus(Thai(text));
    s.Form->DrawStatusLine(true);
    EXPECT_GT(White(TRect{10, 0, 512, 480}), 20) << text;
    EXPECT_EQ(White(TRect{0, 0, 9, 480}), 0) << text;
    EXPECT_EQ(White(TRect{512, 0, 640, 480}), 0) << text;  // nothing under the side panel
  }
}

// The win condition is wider than the view: its lines grow upwards, the last
// at the line's place, so none runs under the panel or off the screen.
TEST_F(StatusLine, F1sWinConditionWrapsUpwardsFromTheLinesPlace) {
  s.Form->GameState = gsSinglePlayerGame;
  Fill(s.Form->BackSurface, 0);
  s.Form->ShowStatus(Thai("ชนะแล้ว"));
  s.Form->DrawStatusLine(true);
  EXPECT_EQ(White(TRect{0, 0, 640, 458}), 0);  // one line stays at y 460
  Fill(s.Form->BackSurface, 0);
  WORD f1 = VK_F1;
  s.Form->FormKeyDown(f1, 0);
  s.Form->DrawStatusLine(true);
  EXPECT_GT(White(TRect{10, 460, 512, 480}), 20);
  EXPECT_GT(White(TRect{10, 400, 512, 458}), 20);
  EXPECT_EQ(White(TRect{512, 0, 640, 480}), 0);
}

// However long the text, the status line measures only what the screen can
// show: the same work for a hundred thousand bytes as for a million. Its
// lines stay left of the panel.
TEST_F(StatusLine, ALongTextCostsNoMoreThanTheScreenShows) {
  const TTextRenderer& text = s.Station->Text();
  std::vector<size_t> counts, bytes;
  for (size_t length : {100'000u, 1'000'000u}) {
    std::string status;
    while (status.size() < length) status += Thai(kWinCondition) + " ";
    Fill(s.Form->BackSurface, 0);
    s.Form->ShowStatus(status);
    const size_t count = text.Measurements(), measured = text.MeasuredBytes();
    s.Form->DrawStatusLine(true);
    counts.push_back(text.Measurements() - count);
    bytes.push_back(text.MeasuredBytes() - measured);
    EXPECT_GT(WhiteNearStatus(), 10);
    EXPECT_EQ(White(TRect{512, 0, 640, 480}), 0);
  }
  EXPECT_EQ(counts[0], counts[1]);
  EXPECT_EQ(bytes[0], bytes[1]);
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
