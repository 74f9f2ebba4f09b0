#include "TextLines.h"
#include <cstdint>

namespace {

// Windows-874 bytes that stack on the consonant before them (vowels above
// and below, tone marks) or follow it closely (sara a, aa, am, lakkhangyao,
// the repetition mark): no line starts with one.
bool JoinsPrevious(uint8_t c) {
  return (c >= 0xD0 && c <= 0xDA) || (c >= 0xE5 && c <= 0xEE);
}
// The vowels written before their consonant: no line ends with one.
bool JoinsNext(uint8_t c) { return c >= 0xE0 && c <= 0xE4; }

bool ClusterBreak(const std::string& text, size_t i) {
  return !JoinsPrevious(uint8_t(text[i])) && !JoinsNext(uint8_t(text[i - 1]));
}

size_t TrimEnd(const std::string& text, size_t begin, size_t end) {
  while (end > begin && text[end - 1] == ' ') --end;
  return end;
}

size_t SkipSpaces(const std::string& text, size_t i) {
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

class TLineFitter {
 public:
  TLineFitter(HDC dc, const std::string& text, int width) : dc_(dc), text_(text), width_(width) {}

  // Where the longest line from `begin` that fits ends: the whole rest, else
  // the last space that fits, else the last cluster of the first word that
  // fits, else that word's first cluster.
  size_t LineEnd(size_t begin) const {
    if (Fits(begin, text_.size())) return text_.size();
    size_t end = LastFitting(begin, [this](size_t i) { return text_[i] == ' ' && text_[i - 1] != ' '; });
    if (end != begin) return end;
    end = LastFitting(begin, [this](size_t i) { return ClusterBreak(text_, i); });
    if (end != begin) return end;
    for (end = begin + 1; end < text_.size() && !ClusterBreak(text_, end); ++end) {
    }
    return end;
  }

 private:
  bool Fits(size_t begin, size_t end) const {
    end = TrimEnd(text_, begin, end);
    TSize size;
    GetTextExtentPoint32A(dc_, text_.data() + begin, int(end - begin), &size);
    return size.cx <= width_;
  }
  // The last break after `begin` up to which the line fits; `begin` if none.
  template <class Break>
  size_t LastFitting(size_t begin, Break isBreak) const {
    size_t best = begin;
    for (size_t i = begin + 1; i < text_.size(); ++i) {
      if (!isBreak(i) || TrimEnd(text_, begin, i) == begin) continue;
      if (!Fits(begin, i)) break;
      best = i;
    }
    return best;
  }

  HDC dc_;
  const std::string& text_;
  int width_;
};

}  // namespace

int LineHeight(HDC dc) {
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  return int(metrics.tmHeight + metrics.tmExternalLeading);
}

std::vector<std::string> WrapText(HDC dc, const std::string& text, int width) {
  const TLineFitter fitter(dc, text, width);
  std::vector<std::string> lines;
  for (size_t begin = 0; begin < text.size();) {
    const size_t end = fitter.LineEnd(begin);
    lines.push_back(text.substr(begin, TrimEnd(text, begin, end) - begin));
    begin = SkipSpaces(text, end);
  }
  return lines;
}

const std::vector<std::string>& TWrappedText::Of(HDC dc, const std::string& text, int width) {
  if (text != text_ || width != width_ || dc->Font->Height != fontHeight_ || dc->Font->Weight != fontWeight_) {
    lines_ = WrapText(dc, text, width);
    text_ = text;
    width_ = width;
    fontHeight_ = dc->Font->Height;
    fontWeight_ = dc->Font->Weight;
  }
  return lines_;
}
