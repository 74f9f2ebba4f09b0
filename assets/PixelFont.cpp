/*
 * Draws words in a 5 x 7 pixel font in which each set font pixel becomes a square of `block`
 * pixels with a light top and left edge and a dark bottom and right edge. DrawBlockText makes two
 * passes over the text: all shadows first, then all blocks, so no shadow falls on a neighbouring
 * letter's face. Each letter advances six blocks, five for the glyph and one empty column, and
 * BlockTextWidth uses the same measure so callers can centre or right-align text before drawing
 * it.
 */
#include "assets/PixelFont.h"

namespace assets {

namespace {

// 5 x 7 glyphs, '#' marks a set pixel.
const char* Glyph(char c) {
  // Each glyph is seven rows of five characters joined into one string and read at row * 5 + col;
  // any other character gets nullptr and is drawn as a blank.
  switch (c) {
    case 'T': return "#####" "..#.." "..#.." "..#.." "..#.." "..#.." "..#..";
    case 'A': return ".###." "#...#" "#...#" "#####" "#...#" "#...#" "#...#";
    case 'L': return "#...." "#...." "#...." "#...." "#...." "#...." "#####";
    case 'V': return "#...#" "#...#" "#...#" "#...#" ".#.#." ".#.#." "..#..";
    case 'O': return ".###." "#...#" "#...#" "#...#" "#...#" "#...#" ".###.";
    case 'a': return "....." "....." ".###." "....#" ".####" "#...#" ".####";
    case 'l': return ".##.." "..#.." "..#.." "..#.." "..#.." "..#.." ".###.";
    case 'v': return "....." "....." "#...#" "#...#" "#...#" ".#.#." "..#..";
    case 'o': return "....." "....." ".###." "#...#" "#...#" "#...#" ".###.";
    default: return nullptr;
  }
}

void Block(Canvas& c, int x, int y, const BlockStyle& s) {
  // The bevel is block / 5 wide for blocks of 6 or more and 1 otherwise: block 3 gives 1, block 10
  // gives 2. The dark strips go on last, so the top-right and bottom-left corners end up dark.
  const int b = s.block, e = b >= 6 ? b / 5 : 1;
  c.FillRect(x, y, x + b, y + b, s.face);
  c.FillRect(x, y, x + b, y + e, s.light);
  c.FillRect(x, y, x + e, y + b, s.light);
  c.FillRect(x, y + b - e, x + b, y + b, s.dark);
  c.FillRect(x + b - e, y, x + b, y + b, s.dark);
}

}  // namespace

int BlockTextWidth(const std::string& text, int block) {
  // The trailing gap column after the last letter is dropped: "Talvo" at block 3 gives 5 * 18 - 3
  // = 87.
  return text.empty() ? 0 : int(text.size()) * 6 * block - block;
}

void DrawBlockText(Canvas& canvas, const std::string& text, int x, int y, const BlockStyle& s) {
  for (int pass = 0; pass < 2; ++pass) {
    int cx = x;
    for (char ch : text) {
      const char* g = Glyph(ch);
      for (int row = 0; g && row < 7; ++row)
        for (int col = 0; col < 5; ++col) {
          if (g[row * 5 + col] != '#') continue;
          const int px = cx + col * s.block, py = y + row * s.block;
          if (pass == 0)
            canvas.FillRect(px + s.shadowOffset, py + s.shadowOffset,
                            px + s.block + s.shadowOffset, py + s.block + s.shadowOffset, s.shadow);
          else
            Block(canvas, px, py, s);
        }
      // Advances even for an unknown character, which leaves a blank cell the same width as a
      // letter.
      cx += 6 * s.block;
    }
  }
}

}  // namespace assets
