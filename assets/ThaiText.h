// Thai labels drawn with a TrueType face of the system's Thai font folder,
// shaped by HarfBuzz so vowels and tone marks stack.
#pragma once
#include <string>

#include "assets/Canvas.h"

struct _TTF_Font;

namespace assets {

class ThaiText {
 public:
  // Opens the bold Thai face at `points`, trying the next file of the font
  // folder when one is missing.
  explicit ThaiText(int points);
  ~ThaiText();
  ThaiText(const ThaiText&) = delete;
  ThaiText& operator=(const ThaiText&) = delete;

  bool Ok() const { return font_ != nullptr; }
  int TextWidth(const std::string& utf8) const;
  // Draws the text centred on (cx, cy), anti-aliased over the canvas's
  // opaque pixels, with a dark shadow one pixel down and right.
  void DrawCentred(Canvas& canvas, const std::string& utf8, int cx, int cy, Rgb colour,
                   Rgb shadow) const;

 private:
  void Blit(Canvas& canvas, const std::string& utf8, int x, int y, Rgb colour) const;
  _TTF_Font* font_ = nullptr;
  bool inited_ = false;
};

}  // namespace assets
