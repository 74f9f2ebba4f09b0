// Block letters from a small 5 x 7 pixel font of our own, each font pixel
// drawn as a bevelled square block.
#pragma once
#include <string>

#include "assets/Canvas.h"

namespace assets {

struct BlockStyle {
  int block = 8;        // size of one font pixel
  Rgb face{230, 180, 60};
  Rgb light{255, 235, 150};
  Rgb dark{130, 80, 20};
  Rgb shadow{30, 20, 12};
  int shadowOffset = 3;
};

// Width in pixels of `text` in the given block size (one pixel column of
// space between letters).
int BlockTextWidth(const std::string& text, int block);
// Draws `text` with its top-left corner at (x, y). Unknown characters are blank.
void DrawBlockText(Canvas& canvas, const std::string& text, int x, int y, const BlockStyle& style);

}  // namespace assets
