// Windows-874 text laid out in a width: where it may be cut and the longest
// head that fits. Fitting measures only what the width can show, so a text of
// any length costs a bounded number of measurements of bounded length.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include "Gdi.h"
#include "TextRenderer.h"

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
