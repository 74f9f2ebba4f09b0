/*
 * Turns Windows-874 text into an alpha mask and blends it into a game surface in RGB565. Fonts are
 * opened once per pixel size and boldness and kept in `fonts_`. Rendered masks are kept in
 * `cache_` and `ages_`, where `ages_` lists keys with the most recently used first. `Draw` and
 * `Measure` both go through `Font`, and `Draw` also goes through `Render`. `Measure` keeps the
 * counters that `TTextMeasure` relies on.
 */
#include "platform/TextRenderer.h"
#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include "platform/DDraw.h"
#include "platform/Gdi.h"
#include "platform/Text.h"
#include "platform/TextLayout.h"

namespace {

constexpr size_t kCacheLines = 512;

const char* const kRegular[] = {"/usr/share/fonts/truetype/tlwg/Loma.ttf",
                                "/usr/share/fonts/truetype/tlwg/Garuda.ttf",
                                "/usr/share/fonts/truetype/tlwg/Norasi.ttf",
                                "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
const char* const kBold[] = {"/usr/share/fonts/truetype/tlwg/Loma-Bold.ttf",
                             "/usr/share/fonts/truetype/tlwg/Garuda-Bold.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

// Tries the paths in order and returns the first font that opens, or null when none does.
TTF_Font* OpenFirst(const char* const* paths, size_t n, int size) {
  for (size_t i = 0; i < n; ++i)
    if (TTF_Font* f = TTF_OpenFont(paths[i], size)) return f;
  return nullptr;
}

uint16_t Blend(uint16_t under, COLORREF c, int alpha) {
  const COLORREF u = UnpackRGB565(under);
  auto mix = [alpha](int a, int b) { return (a * alpha + b * (255 - alpha)) / 255; };
  return PackRGB565(RGB(mix(GetRValue(c), GetRValue(u)), mix(GetGValue(c), GetGValue(u)),
                        mix(GetBValue(c), GetBValue(u))));
}

}  // namespace

TTextRenderer::TTextRenderer() { ready_ = TTF_Init() == 0; }

TTextRenderer::~TTextRenderer() {
  for (auto& e : cache_) SDL_FreeSurface(e.second.Mask);
  for (auto& f : fonts_)
    if (f.second) TTF_CloseFont(f.second);
  if (ready_) TTF_Quit();
}

// A zero height gives 13, and a negative height counts as its size. Otherwise the size is half
// again plus one, never under 11: 8 gives 13, 12 gives 19, and 4 gives 7, which is raised to 11.
int TTextRenderer::PixelSize(int height) {
  const int h = std::abs(height);
  return h == 0 ? 13 : std::max(11, h + h / 2 + 1);
}

TTF_Font* TTextRenderer::Font(const TTextStyle& style) {
  const auto key = std::make_pair(PixelSize(style.Height), style.Bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = nullptr;
  if (ready_) {
    f = style.Bold ? OpenFirst(kBold, std::size(kBold), key.first) : nullptr;
    if (!f) f = OpenFirst(kRegular, std::size(kRegular), key.first);
    if (f) {
      TTF_SetFontScriptName(f, "Thai");
      TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
      TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    }
  }
  // A failed open is stored as null too, so it is not retried on each call.
  fonts_[key] = f;
  return f;
}

SDL_Surface* TTextRenderer::Render(const std::string& cp874, const TTextStyle& style) {
  // The key holds the pixel size, not the height, so heights that draw at the same size share one
  // entry.
  std::string key = std::to_string(PixelSize(style.Height)) + (style.Bold ? "b:" : ":") + cp874;
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    // Moves this key to the front of `ages_` so it is evicted last.
    ages_.splice(ages_.begin(), ages_, it->second.Age);
    return it->second.Mask;
  }
  TTF_Font* font = Font(style);
  if (!font) return nullptr;
  const std::string utf8 = Cp874ToUtf8(cp874);
  // Renders in white so the mask's alpha alone carries the glyph coverage. It is converted to
  // ARGB8888 so that `Draw` finds alpha in the top byte of each pixel.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  SDL_Surface* mask = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_FreeSurface(rendered);
  if (!mask) return nullptr;
  // At 512 entries, the entry at the back of `ages_` is freed before the new one is added.
  if (cache_.size() >= kCacheLines) {
    auto old = cache_.find(ages_.back());
    SDL_FreeSurface(old->second.Mask);
    cache_.erase(old);
    ages_.pop_back();
  }
  ages_.push_front(key);
  cache_[key] = TEntry{mask, ages_.begin()};
  return mask;
}

void TTextRenderer::Draw(IDirectDrawSurface& surface, int x, int y, const std::string& cp874,
                         const TTextStyle& style, COLORREF color, bool opaque, COLORREF background) {
  if (cp874.empty() || x >= surface.Width()) return;
  // Only the bytes the remaining width could show are rendered, so a long text yields a bounded
  // mask and cache key.
  SDL_Surface* mask = Render(cp874.substr(0, ShowableLength(cp874, surface.Width() - x)), style);
  if (!mask) return;
  const int w = surface.Width(), h = surface.Height();
  uint16_t* pixels = surface.Pixels();
  const uint16_t bg = PackRGB565(background);
  for (int row = 0; row < mask->h; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= h) continue;
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(mask->pixels) + row * mask->pitch);
    for (int col = 0; col < mask->w; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= w) continue;
      uint16_t& p = pixels[size_t(ty) * size_t(w) + size_t(tx)];
      // With `opaque`, every mask pixel inside the surface is filled with the background, even
      // where alpha is zero.
      if (opaque) p = bg;
      const int alpha = int(src[col] >> 24);
      if (alpha) p = Blend(p, color, alpha);
    }
  }
  surface.MarkDirty();
}

TSize TTextRenderer::Measure(const std::string& cp874, const TTextStyle& style) {
  TSize size;
  TTF_Font* font = Font(style);
  if (!font) return size;
  // The height is set before the empty check, so an empty text still reports the font's height
  // with a width of 0.
  size.cy = TTF_FontHeight(font);
  if (cp874.empty()) return size;
  ++measurements_;
  measuredBytes_ += cp874.size();
  TTF_SizeUTF8(font, Cp874ToUtf8(cp874).c_str(), &size.cx, &size.cy);
  return size;
}

TTextLineMetrics TTextRenderer::LineMetrics(const TTextStyle& style) {
  TTextLineMetrics metrics;
  if (TTF_Font* font = Font(style)) {
    metrics.Height = TTF_FontHeight(font);
    // The line skip is never less than the font's height.
    metrics.LineSkip = std::max(metrics.Height, TTF_FontLineSkip(font));
  }
  return metrics;
}
