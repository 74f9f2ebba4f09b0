#include "TextLayout.h"
#include <algorithm>
#include <vector>
#include "Station.h"

namespace {

// Every character of the font advances at least one pixel and carries at most
// three marks, so `w` pixels show at most (w + 1) * 4 bytes of any text.
constexpr size_t kBytesPerPixel = 4;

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
