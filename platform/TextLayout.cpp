#include "platform/TextLayout.h"
#include <algorithm>
#include "platform/Station.h"

namespace {

// Every character of the font advances at least one pixel and carries at most
// three marks, so `w` pixels show at most (w + 1) * 4 bytes of any text.
constexpr size_t kBytesPerPixel = 4;
const char kEllipsis[] = "...";

size_t TrimEnd(std::string_view text, size_t begin, size_t end) {
  while (end > begin && text[end - 1] == ' ') --end;
  return end;
}

size_t SkipSpaces(std::string_view text, size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

bool SameStyle(const TTextStyle& a, const TTextStyle& b) { return a.Height == b.Height && a.Bold == b.Bold; }

size_t ParagraphEnd(std::string_view text, size_t begin) { return std::min(text.find('\n', begin), text.size()); }

// Whether the whole text is no wider than `width`, measured only when the
// width could show it.
bool FitsWhole(const TTextMeasure& measure, std::string_view text, int width) {
  return ShowableLength(text, width) == text.size() && measure.Width(text) <= width;
}

// How many of the ascending cuts leave a head no wider than `width`: heads of
// 1, 2, 4, ... cuts until one is wider, then a binary search between the
// last two, so the measuring grows with what fits, not with the text.
size_t FittingCuts(const TTextMeasure& measure, std::string_view text, const std::vector<size_t>& cuts, int width) {
  auto fits = [&](size_t count) { return measure.Width(text.substr(0, cuts[count - 1])) <= width; };
  size_t fit = 0, over = cuts.size() + 1;  // heads of `fit` cuts fit, heads of `over` do not
  size_t probe = 1;
  for (; probe < over && fits(probe); probe *= 2) fit = probe;
  over = std::min(over, probe);
  while (over - fit > 1) {
    const size_t mid = fit + (over - fit) / 2;
    (fits(mid) ? fit : over) = mid;
  }
  return fit;
}

// The end of the first cluster after any spaces the text starts with.
size_t FirstCluster(std::string_view text) {
  size_t at = SkipSpaces(text, 0);
  do ++at;
  while (at < text.size() && !IsClusterBoundary(text, at));
  return std::min(at, text.size());
}

// Where the line at the head of a paragraph's rest (without its trailing
// spaces) ends: the whole rest when it fits, else the last space that fits,
// else the last cluster of the first word that fits, else that word's first
// cluster.
size_t LineEnd(const TTextMeasure& measure, std::string_view rest, int width) {
  if (FitsWhole(measure, rest, width)) return rest.size();
  const size_t showable = ShowableLength(rest, width);
  std::vector<size_t> breaks;  // after each word the width might show
  for (size_t at = 1; at <= showable && at < rest.size(); ++at)
    if (rest[at] == ' ' && rest[at - 1] != ' ') breaks.push_back(at);
  if (const size_t words = FittingCuts(measure, rest, breaks, width)) return breaks[words - 1];
  const size_t fit = FitText(measure, rest.substr(0, breaks.empty() ? rest.size() : breaks[0]), width);
  return TrimEnd(rest, 0, fit) > 0 ? fit : FirstCluster(rest);
}

}  // namespace

// --- Thai clusters ------------------------------------------------------------------

bool JoinsPrevious(unsigned char byte) { return (byte >= 0xD0 && byte <= 0xDA) || (byte >= 0xE5 && byte <= 0xEE); }

bool JoinsNext(unsigned char byte) { return byte >= 0xE0 && byte <= 0xE4; }

bool IsClusterBoundary(std::string_view cp874, size_t at) {
  if (at == 0 || at >= cp874.size()) return true;
  return !JoinsPrevious((unsigned char)cp874[at]) && !JoinsNext((unsigned char)cp874[at - 1]);
}

size_t ClusterCut(std::string_view cp874, size_t limit) {
  if (limit >= cp874.size()) return cp874.size();
  size_t cut = limit;
  while (!IsClusterBoundary(cp874, cut)) --cut;
  return cut;
}

std::string BoundedText(const char* bytes, size_t count, size_t limit) {
  if (!bytes) return std::string();
  // One byte past the limit tells whether the cut parts a cluster.
  const std::string_view text(bytes, std::min(count, limit + 1));
  return std::string(text.substr(0, ClusterCut(text, limit)));
}

// --- measuring ----------------------------------------------------------------------

TTextMeasure::TTextMeasure(HDC dc) : TTextMeasure(dc->Station().Text(), TextStyleOf(dc)) {}

int TTextMeasure::Width(std::string_view cp874) const { return renderer_.Measure(std::string(cp874), style_).cx; }

size_t ShowableLength(std::string_view cp874, int width) {
  return ClusterCut(cp874, (size_t(std::max(width, 0)) + 1) * kBytesPerPixel);
}

size_t FitText(const TTextMeasure& measure, std::string_view cp874, int width) {
  const std::string_view head = cp874.substr(0, ShowableLength(cp874, width));
  const bool whole = head.size() == cp874.size();
  if (whole && measure.Width(head) <= width) return head.size();
  // The head's cluster boundaries, and its end when that was not measured.
  std::vector<size_t> cuts;
  for (size_t at = 1; at < head.size(); ++at)
    if (IsClusterBoundary(head, at)) cuts.push_back(at);
  if (!whole) cuts.push_back(head.size());
  const size_t fit = FittingCuts(measure, head, cuts, width);
  return fit ? cuts[fit - 1] : 0;
}

std::string ShortenText(const TTextMeasure& measure, std::string_view cp874, int width) {
  if (FitsWhole(measure, cp874, width)) return std::string(cp874);
  const size_t fit = FitText(measure, cp874, width - measure.Width(kEllipsis));
  return std::string(cp874.substr(0, fit)) + kEllipsis;
}

std::vector<std::string> WrapText(const TTextMeasure& measure, std::string_view cp874, int width,
                                  size_t maxLines) {
  std::vector<std::string> lines;
  size_t paragraphEnd = ParagraphEnd(cp874, 0), contentEnd = TrimEnd(cp874, 0, paragraphEnd);
  bool more = !cp874.empty();
  for (size_t begin = 0; more && lines.size() < maxLines;) {
    if (begin > contentEnd) {
      paragraphEnd = ParagraphEnd(cp874, begin);
      contentEnd = TrimEnd(cp874, begin, paragraphEnd);
    }
    const size_t end = begin + LineEnd(measure, cp874.substr(begin, contentEnd - begin), width);
    lines.emplace_back(cp874.substr(begin, TrimEnd(cp874, begin, end) - begin));
    begin = SkipSpaces(cp874, end);
    more = begin < cp874.size();
    if (more && cp874[begin] == '\n') ++begin;  // a newline starts a line, even at the end
  }
  if (more && !lines.empty()) lines.back() = ShortenText(measure, lines.back() + kEllipsis, width);
  return lines;
}

int LineHeight(HDC dc) { return dc ? dc->Station().Text().LineMetrics(TextStyleOf(dc)).LineSkip : 0; }

const std::string& TFittedText::Of(HDC dc, const std::string& text, int width) {
  const TTextStyle style = TextStyleOf(dc);
  if (text != text_ || width != width_ || !SameStyle(style, style_)) {
    head_ = text.substr(0, FitText(TTextMeasure(dc), text, width));
    text_ = text;
    width_ = width;
    style_ = style;
  }
  return head_;
}

const std::vector<std::string>& TWrappedText::Of(HDC dc, const std::string& text, int width, size_t maxLines) {
  const TTextStyle style = TextStyleOf(dc);
  if (text != text_ || width != width_ || maxLines != maxLines_ || !SameStyle(style, style_)) {
    lines_ = WrapText(TTextMeasure(dc), text, width, maxLines);
    text_ = text;
    width_ = width;
    maxLines_ = maxLines;
    style_ = style;
  }
  return lines_;
}
