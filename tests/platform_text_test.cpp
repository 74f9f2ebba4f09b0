// Windows-874 text, where it is cut and how it is laid out in a width,
// string lists and the queue of posted messages.
#include <fstream>
#include <stdexcept>
#include "platform/Text.h"
#include "platform/TextLayout.h"
#include "tests/Fixture.h"

namespace {

TEST(Text, ThaiBytesOfTheCodePage) {
  // ก is 0xA1, ๛ is 0xFB, ฿ is 0xDF; bytes 0xDB..0xDE have no character.
  EXPECT_EQ(Thai("ก"), "\xA1");
  EXPECT_EQ(Thai("๛"), "\xFB");
  EXPECT_EQ(Thai("฿"), "\xDF");
  EXPECT_EQ(Thai("ชนะแล้ว"), "\xAA\xB9\xD0\xE1\xC5\xE9\xC7");
  EXPECT_EQ(Cp874ToUtf8("\xAA\xB9\xD0\xE1\xC5\xE9\xC7"), "ชนะแล้ว");
  EXPECT_EQ(Thai("a€"), "a\x80");
  EXPECT_EQ(Thai("é"), "?");
  char text[] = "Cheat ABC \xA1";
  CharLowerBuffA(text, sizeof text - 1);
  EXPECT_STREQ(text, "cheat abc \xA1");
}

TEST(Text, BoundedTextsAreCutAtACharacterBoundary) {
  const std::string thi = "\xB7\xD5\xE8";  // ที่: a consonant, a vowel over it, a tone mark
  struct Case {
    std::string text;
    size_t limit;
    std::string kept;
  } cases[] = {
      {"abc", 2, "ab"},
      {"ab", 5, "ab"},
      {thi + "a", 3, thi},
      {thi + "a", 2, ""},
      {"a" + thi, 3, "a"},
      {"a\xD1", 1, ""},  // ั belongs to the a before it
      {std::string("a\0b", 3), 3, std::string("a\0b", 3)},
      // Sara am and sara aa follow their consonant: น้ำ and มา are one each.
      {Thai("น้ำa"), 2, ""},
      {Thai("aมา"), 2, "a"},
      // A vowel written before its consonant stays with it: เก is one.
      {Thai("aเก"), 2, "a"},
      {Thai("เก"), 2, Thai("เก")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BoundedText(c.text.data(), c.text.size(), c.limit), c.kept) << Cp874ToUtf8(c.text) << " " << c.limit;
}

// A bare station's text renderer, measuring in the game's font.
struct Layout : ::testing::Test {
  int Width(const std::string& line) { return measure.Width(line); }
  TStation station{std::make_unique<TTestHost>()};
  TTextRenderer& engine = station.Text();
  const TTextStyle style{8, false};
  const TTextMeasure measure{engine, style};
};

std::string RepeatTo(const std::string& unit, size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += unit;
  return text;
}

// Fitting measures what the width can show, never the whole text: the same
// work for a text of ten thousand bytes and of a million.
TEST_F(Layout, FittingFindsTheLongestHeadAtCostIndependentOfTheLength) {
  const std::string unit = "Wi" + Thai("ที่") + " ";
  const std::string shorter = RepeatTo(unit, 10000), longer = RepeatTo(unit, 1000000);

  std::vector<size_t> bytes;
  for (const std::string* text : {&shorter, &longer}) {
    const size_t before = engine.MeasuredBytes(), count = engine.Measurements();
    const size_t fit = FitText(measure, *text, 100);
    bytes.push_back(engine.MeasuredBytes() - before);
    EXPECT_LE(engine.Measurements() - count, 16u);
    EXPECT_FALSE(JoinsPrevious((unsigned char)(*text)[fit]));
    EXPECT_LE(Width(text->substr(0, fit)), 100);
    size_t next = fit + 1;
    while (JoinsPrevious((unsigned char)(*text)[next])) ++next;
    EXPECT_GT(Width(text->substr(0, next)), 100);
  }
  EXPECT_EQ(bytes[0], bytes[1]);
  EXPECT_EQ(FitText(measure, "", 100), 0u);
  EXPECT_EQ(FitText(measure, "abc", 0), 0u);
}

TEST_F(Layout, WrapBreaksAtSpacesIntoLinesThatFit) {
  const std::string text = Thai(kWinCondition);
  for (int width : {492, 150}) {
    const std::vector<std::string> lines = WrapText(measure, text, width);
    EXPECT_GT(lines.size(), 1u) << width;
    std::string joined;
    for (const std::string& line : lines) {
      EXPECT_LE(Width(line), width) << Cp874ToUtf8(line);
      joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text) << width;
  }
  EXPECT_EQ(WrapText(measure, Thai("ชนะแล้ว"), 492), std::vector<std::string>{Thai("ชนะแล้ว")});
  EXPECT_TRUE(WrapText(measure, "", 492).empty());
}

TEST_F(Layout, AWordWiderThanTheWidthBreaksOnlyBetweenClusters) {
  const std::string word = Thai("ไม่สามารถสร้างคนงานได้เพราะกระต๊อบกำลังทำงานอื่นอยู่ที่นี่");
  // Marks above and below, tone marks and the vowels that follow their
  // consonant never start a line; the vowels written before it never end one.
  const std::string neverFirst = Thai("ะัาำิีึืฺุูๅๆ็่้๊๋์ํ"), neverLast = Thai("เแโใไ");
  for (int width : {40, 1}) {
    const std::vector<std::string> lines = WrapText(measure, word, width);
    EXPECT_GT(lines.size(), 5u) << width;
    std::string joined;
    for (const std::string& line : lines) {
      EXPECT_EQ(neverFirst.find(line.front()), std::string::npos) << Cp874ToUtf8(line);
      EXPECT_EQ(neverLast.find(line.back()), std::string::npos) << Cp874ToUtf8(line);
      if (width > 1) {
        EXPECT_LE(Width(line), width) << Cp874ToUtf8(line);
      }
      joined += line;
    }
    EXPECT_EQ(joined, word) << width;
  }
}

// Newlines start lines, even empty ones; the spaces of a break go with it
// and the others stay; text beyond the last line allowed ends it in an ellipsis.
TEST_F(Layout, WrapKeepsParagraphsAndEndsACutTextInAnEllipsis) {
  struct Case {
    std::string text;
    size_t maxLines;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\n\nb", 9, {"a", "", "b"}},
      {"a\n", 9, {"a", ""}},
      {"a   \nb", 9, {"a", "b"}},
      {"  a  b", 9, {"  a  b"}},
      {"a\nb\nc", 2, {"a", "b..."}},
      {"a\nb\n", 2, {"a", "b..."}},
      {"a\nb", 2, {"a", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapText(measure, c.text, 492, c.maxLines), c.lines) << c.text;
}

TEST(StringList, SavesCrLfAndLoadsAnyLineEnd) {
  TScratchDir dir(false);
  TStringList list;
  list.Add("one");
  list.Add("");
  list.Add("three");
  ASSERT_TRUE(list.SaveToFile(".\\out.txt"));
  EXPECT_EQ(ReadFile("out.txt"), "one\r\n\r\nthree\r\n");
  std::ofstream("mixed.txt", std::ios::binary) << "a\nb\r\nc\rd";
  TStringList loaded;
  ASSERT_TRUE(loaded.LoadFromFile("mixed.txt"));
  ASSERT_EQ(loaded.Count(), 4);
  EXPECT_EQ(loaded[3], "d");
  EXPECT_FALSE(loaded.LoadFromFile("missing.txt"));
  EXPECT_EQ(loaded.Count(), 0);
}

// Records the messages it gets, and posts one more from inside the drain.
class TRecorder : public TForm {
 public:
  using TForm::TForm;
  void Dispatch(TMessage& m) override {
    Seen.push_back(m.Msg);
    if (m.Msg == 2000) PostMessage(this, 2002, 0, 0);
    if (m.Msg == 2003) throw std::runtime_error("broken handler");
  }
  std::vector<UINT> Seen;
};

// A bare station with one recording form.
struct Queue : ::testing::Test {
  Queue() : station(std::make_unique<TTestHost>()) {
    station.Activate();
    station.App().CreateForm(form);
  }
  TTestHost& Host() { return static_cast<TTestHost&>(station.Host()); }
  TStation station;
  TRecorder* form = nullptr;
};

TEST_F(Queue, PostedMessagesRunInOrderAndThoseOfTheDrainToo) {
  PostMessage(form, 2000, 0, 0);
  PostMessage(form, 2001, 0, 0);
  station.App().ProcessMessages();
  EXPECT_EQ(form->Seen, (std::vector<UINT>{2000, 2001, 2002}));
}

TEST_F(Queue, AnExceptionInAHandlerIsShownAndTheQueueGoesOn) {
  PostMessage(form, 2003, 0, 0);
  PostMessage(form, 2001, 0, 0);
  station.App().ProcessMessages();
  ASSERT_EQ(Host().Boxes.size(), 1u);
  EXPECT_EQ(Host().Boxes[0].Text, "broken handler");
  EXPECT_EQ(form->Seen, (std::vector<UINT>{2003, 2001}));
}

TEST_F(Queue, ModalBoxStillRunsPostedMessages) {
  PostMessage(form, 2001, 0, 0);
  MessageBoxA(form, "text", "caption", MB_OK);
  EXPECT_EQ(form->Seen, (std::vector<UINT>{2001}));
}

TEST_F(Queue, ClickIsDownThenClickThenUp) {
  std::vector<std::string> order;
  form->OnMouseDown = [&](TMouseButton, TShiftState, int, int) { order.push_back("down"); };
  form->OnClick = [&] { order.push_back("click"); };
  form->OnMouseUp = [&](TMouseButton, TShiftState, int, int) { order.push_back("up"); };
  Host().Click(10, 10);
  Host().Click(10, 10, mbRight);
  station.App().ProcessMessages();
  EXPECT_EQ(order, (std::vector<std::string>{"down", "click", "up", "down", "up"}));
}

}  // namespace
