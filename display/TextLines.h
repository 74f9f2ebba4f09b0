// Text laid out in lines, in the font selected into a device context: lines
// that fit a width, one line height apart.
#pragma once
#include <string>
#include <vector>
#include "Gdi.h"

// The distance from one line's top to the next in the selected font.
int LineHeight(HDC dc);

// Breaks Windows-874 text into lines no wider than `width`: at spaces, which
// the break drops; inside a word only when the word alone is wider, and
// there never before a mark or vowel that stacks on or follows its
// consonant, nor after a vowel written before it. A line holds at least one
// such cluster. Empty text gives no lines.
std::vector<std::string> WrapText(HDC dc, const std::string& text, int width);

// The wrapped lines of the last text asked for, kept while the text, the
// font and the width stay the same: measuring is slow next to drawing.
class TWrappedText {
 public:
  const std::vector<std::string>& Of(HDC dc, const std::string& text, int width);

 private:
  std::string text_;
  int fontHeight_ = 0, fontWeight_ = 0, width_ = -1;
  std::vector<std::string> lines_;
};
