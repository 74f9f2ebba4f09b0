// Text broken into lines that fit a width: at spaces, and inside a word only
// between Thai clusters, so that every mark stays with its consonant.
#include "Fixture.h"
#include "Text.h"
#include "TextLines.h"

namespace {

struct Wrap : ::testing::Test {
  Wrap() {
    s.Load();
    s.Form->BackSurface->GetDC(&dc);
    SelectObject(dc, s.Form->GameFont);
  }
  ~Wrap() override { s.Form->BackSurface->ReleaseDC(dc); }
  int Width(const std::string& line) {
    TSize size;
    GetTextExtentPoint32A(dc, line.data(), int(line.size()), &size);
    return size.cx;
  }
  TScratchDir dir;
  TGameStation s;
  HDC dc = nullptr;
};

TEST_F(Wrap, BreaksAtSpacesIntoLinesThatFit) {
  const std::string text =
      Thai("คุณจะชนะก็ต่อเมื่อ คุณสร้าง ยูนิตได้ 200 และมี อาหาร ทอง ไม้ อย่างล่ะ 1000 1000 และ 2000 หน่วยตามลำดับ");
  for (int width : {492, 150}) {
    const std::vector<std::string> lines = WrapText(dc, text, width);
    EXPECT_GT(lines.size(), 1u) << width;
    std::string joined;
    for (const std::string& line : lines) {
      EXPECT_LE(Width(line), width) << Cp874ToUtf8(line);
      joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text) << width;
  }
  EXPECT_EQ(WrapText(dc, Thai("ชนะแล้ว"), 492), std::vector<std::string>{Thai("ชนะแล้ว")});
  EXPECT_TRUE(WrapText(dc, "", 492).empty());
}

TEST_F(Wrap, AWordWiderThanTheWidthBreaksOnlyBetweenClusters) {
  const std::string word = Thai("ไม่สามารถสร้างคนงานได้เพราะกระต๊อบกำลังทำงานอื่นอยู่ที่นี่");
  // Marks above and below, tone marks and the vowels that follow their
  // consonant never start a line; the vowels written before it never end one.
  const std::string neverFirst = Thai("ะัาำิีึืฺุูๅๆ็่้๊๋์ํ"), neverLast = Thai("เแโใไ");
  for (int width : {40, 1}) {
    const std::vector<std::string> lines = WrapText(dc, word, width);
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

}  // namespace
