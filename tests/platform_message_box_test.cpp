// The modal message box: one font measures and draws it, long texts wrap
// inside a box on the 640 x 480 screen, the label sits inside its button,
// and the box's loop answers OK or a quit.
#include <numeric>
#include "platform/MessageBoxView.h"
#include "platform/Text.h"
#include "tests/Fixture.h"

namespace {

struct BoxCase {
  const char* Name;
  std::string Text;
  std::string Caption;
  bool Whole;  // every word of the text is shown
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.Name; }

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? " " : "") + s;
  return out;
}

const BoxCase kCases[] = {
    {"empty", "", "Talvo Game", true},
    {"short", "Invalid Server", "Talvo Game", true},
    {"one long line", "Invalid Address of server, you must select what server to join", "Talvo Game", true},
    {"two paragraphs", "Error initializing DirectSound.\nSample will now exit.", "DirectSound Sample", true},
    {"one word wider than the screen", std::string(300, 'W'), "Talvo Game", true},
    {"Thai without spaces",
     Thai("คุณจะชนะก็ต่อเมื่อคุณสร้างยูนิตได้200และมีอาหารทองไม้อย่างล่ะ1000 1000และ2000หน่วยตามลำดับ"),
     Thai("ข้อความ"), true},
    {"more lines than fit", Repeat("The bitmap could not be read from its file.", 60), "Talvo Game", false},
    {"a caption wider than the screen", "Invalid Server", Repeat("Talvo Game Version 1.0", 10), true},
};

bool Within(const TRect& outer, int left, int top, int right, int bottom) {
  return left >= outer.Left && top >= outer.Top && right <= outer.Right && bottom <= outer.Bottom;
}

class BoxLayout : public ::testing::TestWithParam<BoxCase> {
 protected:
  TTextRenderer font;
};

TEST_P(BoxLayout, KeepsEveryTextAndTheButtonInsideTheBoxOnTheScreen) {
  const BoxCase& c = GetParam();
  const TMessageBoxLayout box = LayoutMessageBox(font, c.Text, c.Caption);
  const int h = box.LineHeight;
  ASSERT_GT(h, 0);
  EXPECT_TRUE(Within(TRect{0, 0, 640, 480}, box.Box.Left, box.Box.Top, box.Box.Right, box.Box.Bottom));
  // Texts stay off the box's one-pixel edge; the label stays off the button's.
  const TRect inner{box.Box.Left + 1, box.Box.Top + 1, box.Box.Right - 1, box.Box.Bottom - 1};
  const TRect inButton{box.Button.Left + 1, box.Button.Top + 1, box.Button.Right - 1, box.Button.Bottom - 1};
  EXPECT_TRUE(Within(inner, box.Button.Left, box.Button.Top, box.Button.Right, box.Button.Bottom));
  const auto& l = box.Label;
  EXPECT_TRUE(Within(inButton, l.At.x, l.At.y, l.At.x + l.Width, l.At.y + h));
  EXPECT_TRUE(Within(box.TitleBar, box.Caption.At.x, box.Caption.At.y, box.Caption.At.x + box.Caption.Width,
                     box.Caption.At.y + h));
  ASSERT_FALSE(box.Lines.empty());
  int y = box.Lines[0].At.y;
  EXPECT_GE(y, box.TitleBar.Bottom);
  for (const auto& line : box.Lines) {
    EXPECT_EQ(line.Width, font.Measure(line.Text, box.Style).cx);
    EXPECT_EQ(line.At.y, y) << line.Text;  // one font's line height apart
    EXPECT_TRUE(Within(inner, line.At.x, line.At.y, line.At.x + line.Width, line.At.y + h)) << line.Text;
    y += h;
  }
  EXPECT_LE(y, box.Button.Top);
  // Wrapping loses nothing (the breaks fall on spaces, or inside a word too
  // long for a line); a text too long for the screen ends in an ellipsis.
  std::string shown, joined;
  for (const auto& line : box.Lines) shown += line.Text;
  for (char ch : c.Text)
    if (ch != ' ' && ch != '\n') joined += ch;
  shown.erase(std::remove(shown.begin(), shown.end(), ' '), shown.end());
  if (c.Whole) {
    EXPECT_EQ(shown, joined);
  } else {
    EXPECT_EQ(box.Lines.back().Text.substr(box.Lines.back().Text.size() - 3), "...");
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, BoxLayout, ::testing::ValuesIn(kCases));

// However long the text and its caption, the box measures only what it can
// show: the same work for a hundred thousand bytes as for a million, for
// words, one word without a space and empty lines.
TEST(BoxCost, ALongTextCostsNoMoreThanTheBoxShows) {
  TTextRenderer font;
  for (const std::string& unit : {std::string("Invalid Address of server "),
                                  Thai("ไม่สามารถสร้างคนงานได้เพราะกระต๊อบกำลังทำงานอื่นอยู่"), std::string("\n")}) {
    std::vector<size_t> counts, bytes;
    for (size_t length : {100'000u, 1'000'000u}) {
      std::string text;
      while (text.size() < length) text += unit;
      const size_t count = font.Measurements(), measured = font.MeasuredBytes();
      const TMessageBoxLayout box = LayoutMessageBox(font, text, text);
      counts.push_back(font.Measurements() - count);
      bytes.push_back(font.MeasuredBytes() - measured);
      EXPECT_LE(box.Box.Bottom, 480) << Cp874ToUtf8(unit);
    }
    EXPECT_EQ(counts[0], counts[1]) << Cp874ToUtf8(unit);
    EXPECT_EQ(bytes[0], bytes[1]) << Cp874ToUtf8(unit);
  }
}

// A surface of one colour, for drawing the box on.
struct TScreen {
  TScreen() : station(std::make_unique<TTestHost>()) {
    surface = new IDirectDrawSurface(station, 640, 480, DDSCAPS_OFFSCREENPLAIN);
    Fill(surface, kUnder);
  }
  ~TScreen() { surface->Release(); }
  static constexpr uint16_t kUnder = 0x1234;
  TStation station;
  IDirectDrawSurface* surface;
};

TEST(BoxDrawing, InkStaysWithinTheMeasuredTextsAndLeavesTheButtonEdgeWhole) {
  TScreen screen;
  TTextRenderer& font = screen.station.Text();
  const TMessageBoxLayout box = LayoutMessageBox(font, kCases[2].Text, "Talvo Game");
  DrawMessageBox(font, *screen.surface, box);
  const IDirectDrawSurface& s = *screen.surface;
  const uint16_t edge = s.Pixel(box.Box.Left, box.Box.Top);
  const uint16_t face = s.Pixel(box.Box.Left + 2, box.Button.Bottom + 2);
  const uint16_t buttonFace = s.Pixel(box.Button.Left + 2, box.Button.Top + 2);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (x < box.Box.Left || x >= box.Box.Right || y < box.Box.Top || y >= box.Box.Bottom) {
        ASSERT_EQ(s.Pixel(x, y), TScreen::kUnder) << x << "," << y;
      }
  for (int x = box.Button.Left; x < box.Button.Right; ++x) {
    ASSERT_EQ(s.Pixel(x, box.Button.Top), edge) << x;
    ASSERT_EQ(s.Pixel(x, box.Button.Bottom - 1), edge) << x;
  }
  for (int y = box.Button.Top; y < box.Button.Bottom; ++y) {
    ASSERT_EQ(s.Pixel(box.Button.Left, y), edge) << y;
    ASSERT_EQ(s.Pixel(box.Button.Right - 1, y), edge) << y;
  }
  // Right of each measured line the box is bare: the text was drawn no
  // wider than it was measured. The label has ink, all of it in the button.
  for (const auto& line : box.Lines)
    for (int y = line.At.y; y < line.At.y + box.LineHeight; ++y)
      for (int x = line.At.x + line.Width + 1; x < box.Box.Right - 1; ++x)
        ASSERT_EQ(s.Pixel(x, y), face) << line.Text << " " << x << "," << y;
  int ink = 0;
  for (int y = box.Button.Top + 1; y < box.Button.Bottom - 1; ++y)
    for (int x = box.Button.Left + 1; x < box.Button.Right - 1; ++x) ink += s.Pixel(x, y) != buttonFace;
  EXPECT_GT(ink, 10);
}

struct AnswerCase {
  const char* Name;
  TInputEvent::TKind Kind;
  WORD Key;
  TMouseButton Button;
  bool FromRight;  // Dx counts from the button's right edge (one past its last column)
  int Dx, Dy;      // from the button's left (or right) edge and its top
  bool Answers;
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.Name; }

class BoxAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(BoxAnswer, OkKeysAndALeftReleaseOnTheButtonAnswer) {
  TTextRenderer font;
  const TMessageBoxLayout box = LayoutMessageBox(font, "Invalid Server", "Talvo Game");
  const AnswerCase& c = GetParam();
  TInputEvent e;
  e.Kind = c.Kind;
  e.Key = c.Key;
  e.Button = c.Button;
  e.X = (c.FromRight ? box.Button.Right : box.Button.Left) + c.Dx;
  e.Y = box.Button.Top + c.Dy;
  EXPECT_EQ(AnswersMessageBox(e, box), c.Answers);
}

INSTANTIATE_TEST_SUITE_P(
    Events, BoxAnswer,
    ::testing::Values(AnswerCase{"Enter", TInputEvent::KeyDown, VK_RETURN, mbLeft, false, 0, 0, true},
                      AnswerCase{"Esc", TInputEvent::KeyDown, VK_ESCAPE, mbLeft, false, 0, 0, true},
                      AnswerCase{"Space", TInputEvent::KeyDown, VK_SPACE, mbLeft, false, 0, 0, true},
                      AnswerCase{"a letter", TInputEvent::KeyDown, 'A', mbLeft, false, 0, 0, false},
                      AnswerCase{"release at the corner", TInputEvent::MouseUp, 0, mbLeft, false, 0, 0, true},
                      AnswerCase{"release at the last column", TInputEvent::MouseUp, 0, mbLeft, true, -1, 5, true},
                      AnswerCase{"release just right of it", TInputEvent::MouseUp, 0, mbLeft, true, 0, 5, false},
                      AnswerCase{"release above it", TInputEvent::MouseUp, 0, mbLeft, false, 5, -1, false},
                      AnswerCase{"right release on it", TInputEvent::MouseUp, 0, mbRight, false, 5, 5, false},
                      AnswerCase{"press on it", TInputEvent::MouseDown, 0, mbLeft, false, 5, 5, false}));

TEST(BoxLoop, WaitsForItsAnswerAndLeavesTheRestOfTheInput) {
  TScratchDir dir;
  TGameStation s;
  s.App().DiscardPosted(WM_GAME_RUN_LOOP);  // the game does not run here
  s.Host->Move(1, 1);                       // queued before the box: for after it
  TRect button;
  s.Host->OnBox = [&](const TTestHost::TBox& b) {
    TTextRenderer font;
    button = LayoutMessageBox(font, b.Text, b.Caption).Button;
    s.Host->Click(5, 5);       // beside the button
    s.Host->Key('A');
    s.Host->Click(button.Left + 3, button.Top + 3);
    s.Host->Move(2, 2);        // after the answer
  };
  EXPECT_EQ(MessageBoxA(s.Form->Handle(), "Invalid Server", "Talvo Game", MB_OK), IDOK);
  ASSERT_EQ(s.Host->Input.size(), 2u);
  EXPECT_EQ(s.Host->Input[0].X, 2);
  EXPECT_EQ(s.Host->Input[1].X, 1);
  EXPECT_FALSE(s.App().QuitRequested());
}

TEST(BoxLoop, AQuitClosesTheBoxAndNoFurtherBoxOpens) {
  TScratchDir dir;
  TGameStation s;
  s.App().DiscardPosted(WM_GAME_RUN_LOOP);
  s.Host->OnBox = [&](const TTestHost::TBox&) { s.Host->Quit(); };
  MessageBoxA(s.Form->Handle(), "Invalid Server", "Talvo Game", MB_OK);
  EXPECT_TRUE(s.App().QuitRequested());
  MessageBoxA(s.Form->Handle(), "Invalid Server", "Talvo Game", MB_OK);
  EXPECT_EQ(s.Host->Boxes.size(), 1u);
}

}  // namespace
