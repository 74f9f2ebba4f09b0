// Turns Windows-874 text into pixels with a Thai TrueType font, shaped so
// that vowels and tone marks stack. Rendered lines are cached: the game draws
// the same few texts every frame.
#pragma once
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include "platform/WinTypes.h"

struct _TTF_Font;
struct SDL_Surface;
class IDirectDrawSurface;
struct TSize;

struct TTextLineMetrics {
  int Height = 0;
  int LineSkip = 0;
};

struct TTextStyle {
  int Height = 8;  // the font's requested height
  bool Bold = false;
};

class TTextRenderer {
 public:
  TTextRenderer();
  ~TTextRenderer();
  TTextRenderer(const TTextRenderer&) = delete;
  TTextRenderer& operator=(const TTextRenderer&) = delete;

  // Draws the text with its top-left at (x, y), clipped to the surface.
  void Draw(IDirectDrawSurface& surface, int x, int y, const std::string& cp874,
            const TTextStyle& style, COLORREF color, bool opaque, COLORREF background);
  TSize Measure(const std::string& cp874, const TTextStyle& style);
  // Texts measured and their bytes, since the engine was made.
  size_t Measurements() const { return measurements_; }
  size_t MeasuredBytes() const { return measuredBytes_; }
  // The font's height (ascent plus descent) and the distance it asks for
  // from one line's top to the next; both 0 when no font could be opened.
  TTextLineMetrics LineMetrics(const TTextStyle& style);
  // The pixel size a requested font height is drawn at.
  static int PixelSize(int height);
  size_t CachedLines() const { return cache_.size(); }

 private:
  _TTF_Font* Font(const TTextStyle& style);
  SDL_Surface* Render(const std::string& cp874, const TTextStyle& style);

  struct TEntry {
    SDL_Surface* Mask;
    std::list<std::string>::iterator Age;
  };
  std::map<std::pair<int, bool>, _TTF_Font*> fonts_;
  std::unordered_map<std::string, TEntry> cache_;
  std::list<std::string> ages_;  // most recently used first
  bool ready_ = false;
  size_t measurements_ = 0;
  size_t measuredBytes_ = 0;
};
