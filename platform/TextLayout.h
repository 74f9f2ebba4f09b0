// Windows-874 text laid out in a width: where it may be cut, the longest
// head that fits, a head shortened with an ellipsis, and lines wrapped at
// newlines, at spaces, else between Thai clusters. Each measures only what
// the width can show, so a text of any length costs a bounded number of
// measurements of bounded length.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>
#include "platform/Gdi.h"
#include "platform/TextRenderer.h"

// --- Thai clusters ------------------------------------------------------------------
// A cluster is a character with the vowels and tone marks that belong to it;
// a cut never parts them.

// The bytes written over or under the character before them (vowels, tone
// marks) or right after it (sara a, aa, am, lakkhangyao, the repetition
// mark): no cut falls before one.
bool JoinsPrevious(unsigned char byte);
// The vowels written before the character they belong to (e, ae, o, ai
// maimuan, ai maimalai): no cut falls after one.
bool JoinsNext(unsigned char byte);
// Whether a cut before byte `at` leaves every cluster whole; the text's two
// ends always do.
bool IsClusterBoundary(std::string_view cp874, size_t at);
// The length of the longest head of at most `limit` bytes that ends at a
// cluster boundary.
size_t ClusterCut(std::string_view cp874, size_t limit);
// The head of `count` bytes (no terminator needed) that keeps at most `limit`
// of them, cut at a cluster boundary.
std::string BoundedText(const char* bytes, size_t count, size_t limit);

// --- measuring ----------------------------------------------------------------------

// The width of texts in one font, measured by the renderer, which counts them.
class TTextMeasure {
 public:
  TTextMeasure(TTextRenderer& renderer, const TTextStyle& style) : renderer_(renderer), style_(style) {}
  // The font selected into the device context.
  explicit TTextMeasure(HDC dc);
  int Width(std::string_view cp874) const;

 private:
  TTextRenderer& renderer_;
  TTextStyle style_;
};

// The length of the head of the text that `width` pixels can show at most,
// cut at a cluster boundary: every character advances at least one pixel.
size_t ShowableLength(std::string_view cp874, int width);
// The length of the longest head, cut at a cluster boundary, that is no
// wider than `width`: the whole text measured when it is short enough to
// fit, else heads of the showable head that double in clusters, then a
// binary search: the measuring grows with what fits, not with the text.
size_t FitText(const TTextMeasure& measure, std::string_view cp874, int width);
// The text, or its longest head that fits with an ellipsis after it.
std::string ShortenText(const TTextMeasure& measure, std::string_view cp874, int width);

// Breaks the text into lines no wider than `width`: at each newline; at
// spaces, which the break drops; inside a word only when the word alone is
// wider, and there between clusters. A line holds at least one cluster.
// Empty text gives no lines; each newline starts a line, empty or not. At
// most `maxLines` lines: when text is left over, the last one ends in an
// ellipsis.
std::vector<std::string> WrapText(const TTextMeasure& measure, std::string_view cp874, int width,
                                  size_t maxLines = size_t(-1));

// The distance from one line's top to the next in the font selected into dc.
int LineHeight(HDC dc);

// The longest head of the last text asked for that fits a width (FitText),
// kept while the text, the font and the width stay the same: a text drawn
// again unchanged is not measured again.
class TFittedText {
 public:
  const std::string& Of(HDC dc, const std::string& text, int width);

 private:
  std::string text_;
  TTextStyle style_;
  int width_ = -1;
  std::string head_;
};

// The wrapped lines of the last text asked for, kept while the text, the
// font, the width and the number of lines stay the same.
class TWrappedText {
 public:
  const std::vector<std::string>& Of(HDC dc, const std::string& text, int width, size_t maxLines);

 private:
  std::string text_;
  TTextStyle style_;
  int width_ = -1;
  size_t maxLines_ = 0;
  std::vector<std::string> lines_;
};
