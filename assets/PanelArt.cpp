// The side panel and the small game-screen pieces.
//
//   maze.bmp           128 x 480  wooden side panel (drawn at screen x 512):
//                                 title plaque y 6..44; command grid frame
//                                 with 4 x 3 slots of 30 x 30 at
//                                 (19 + 31 col, 52 + 31 row); parchment for
//                                 the selection text from (28, 210) in black
//                                 and blue; mini-map frame around
//                                 (28, 350)-(98, 420)
//   UnitSymbol.bmp      30 x 10   10 x 10 icons: gold coin, bread (food), log
//   BgBrush.bmp         80 x 40   40 x 40 tiles: free (green), occupied (red)
//   PixelLittleMap.bmp   2 x 6    2 x 2 dots: y 0 other side (red),
//                                 y 2 tree (dark green), y 4 own side (blue)
#include <cmath>

#include "assets/Art.h"
#include "assets/PixelFont.h"

namespace assets {

namespace {

const Rgb kBrass{210, 170, 72};

// Planks are 16 px wide (x 16..31 is plank 1). One noise term changes slowly down y, giving each
// plank its own tone. A finer grain term, shifted by plank * 9, keeps neighbouring planks from
// matching, and every 16th column is darkened to 60% to mark the seams.
Rgb WoodAt(int x, int y) {
  const int plank = x / 16;
  float k = 0.8f + 0.25f * Noise(5, plank * 2.0f, y * 0.01f);
  k += 0.18f * (Noise(6, x * 0.35f + plank * 9, y * 0.03f) - 0.5f);
  if (x % 16 == 0) k *= 0.6f;
  return Shade(Rgb{140, 96, 56}, k);
}

// A sunken frame: dark above and left, light below and right.
void Sunken(Canvas& c, int x0, int y0, int x1, int y1, int depth) {
  // Ring i is inset by i pixels. The light bottom and right strips are drawn after the dark ones,
  // so the top-right and bottom-left corners of each ring come out light.
  for (int i = 0; i < depth; ++i) {
    c.FillRect(x0 + i, y0 + i, x1 - i, y0 + i + 1, Rgb{50, 32, 20});
    c.FillRect(x0 + i, y0 + i, x0 + i + 1, y1 - i, Rgb{50, 32, 20});
    c.FillRect(x0 + i, y1 - i - 1, x1 - i, y1 - i, Rgb{196, 150, 96});
    c.FillRect(x1 - i - 1, y0 + i, x1 - i, y1 - i, Rgb{196, 150, 96});
  }
}

void Rivet(Canvas& c, int x, int y) {
  // A darker disc half a pixel down and right of a smaller brass disc shades the lower-right rim,
  // and one lightened pixel up and left serves as the glint.
  c.FillEllipse(x + 0.5f, y + 0.5f, 2.5f, 2.5f, Shade(kBrass, 0.6f));
  c.FillEllipse(x, y, 1.8f, 1.8f, kBrass);
  c.Set(x - 1, y - 1, Lighten(kBrass, 0.5f));
}

void CommandGrid(Canvas& c) {
  // The slot columns start at x 19, 50 and 81 and the rows at y 52, 83, 114 and 145, with 1 px
  // between slots. The last slot ends at (111, 175), inside the frame's 2-px bevel.
  c.FillRect(14, 47, 115, 179, Rgb{44, 32, 24});
  Sunken(c, 14, 47, 115, 179, 2);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col) {
      const int x = 19 + 31 * col, y = 52 + 31 * row;
      c.FillRect(x, y, x + 30, y + 30, Rgb{72, 58, 46});
      Sunken(c, x, y, x + 30, y + 30, 1);
    }
  // The rivets sit just outside the frame's four corners.
  for (int x : {11, 116}) for (int y : {44, 180}) Rivet(c, x, y);
}

void Parchment(Canvas& c) {
  // A dark border 2 px wide surrounds the paper area of x 20..122 and y 200..329.
  c.FillRect(18, 198, 125, 332, Rgb{86, 56, 30});
  c.FillRect(20, 200, 123, 330, [](int x, int y) {
    float k = 0.9f + 0.12f * Fbm(8, x * 0.08f, y * 0.08f, 3);
    // edge is the distance to the nearest paper edge divided by 6, so the outermost 6 px darken
    // linearly. At x 20 the factor is 0.82, and at x 23 it is 0.91.
    const float edge = std::min({x - 20, 122 - x, y - 200, 329 - y}) / 6.0f;
    if (edge < 1) k *= 0.82f + 0.18f * edge;
    return Shade(Rgb{240, 226, 188}, k);
  });
  for (int x : {16, 121}) for (int y : {196, 328}) Rivet(c, x + 1, y + 1);
}

void MiniMapFrame(Canvas& c) {
  // The frame is built from nested rectangles, each 1 to 2 px inside the last: a dark brass
  // outline, brass, darker brass, a black line, and finally the green field at x 28..97, y
  // 350..419.
  c.FillRect(22, 344, 104, 426, Shade(kBrass, 0.55f));
  c.FillRect(23, 345, 103, 425, kBrass);
  c.FillRect(25, 347, 101, 423, Shade(kBrass, 0.7f));
  c.FillRect(27, 349, 99, 421, Rgb{30, 24, 18});
  c.FillRect(28, 350, 98, 420, Rgb{70, 110, 50});
  for (int x : {22, 103}) for (int y : {344, 425}) Rivet(c, x, y);
}

void TitlePlaque(Canvas& c) {
  c.FillRect(10, 6, 118, 42, Rgb{50, 34, 22});
  Sunken(c, 10, 6, 118, 42, 2);
  BlockStyle style;
  style.block = 3;
  style.shadowOffset = 1;
  // The width 87 centres the text at x (128 - 87) / 2 = 20. It is seven blocks tall, y 13..33,
  // which fits inside the plaque.
  const int w = BlockTextWidth("Talvo", 3);
  DrawBlockText(c, "Talvo", (128 - w) / 2, 13, style);
}

void Emblem(Canvas& c) {
  // d = -1 and d = 1 mirror each blade and its crossguard across x 64, making the blades cross
  // behind the shield.
  for (int d : {-1, 1}) {
    c.Line(64 - d * 20.0f, 470, 64 + d * 16.0f, 440, 3, Rgb{210, 214, 224});
    c.Line(64 - d * 16.0f, 458, 64 - d * 8.0f, 466, 2.5f, kBrass);
  }
  // The brass pentagon is drawn first, and the team-coloured pentagon inside it leaves a 2-px
  // brass rim.
  c.FillPolygon({{52, 440}, {76, 440}, {76, 456}, {64, 468}, {52, 456}}, kBrass);
  c.FillPolygon({{54, 442}, {74, 442}, {74, 455}, {64, 465}, {54, 455}}, TeamColour(0));
  c.FillRect(63, 444, 65, 462, Rgb{240, 230, 200});
  c.FillRect(57, 449, 71, 451, Rgb{240, 230, 200});
}

}  // namespace

// After the wood, dark bands frame the panel, with a light line at x 3 on the left. The plaque,
// grid, parchment, mini-map frame and emblem occupy separate y ranges, so only the wood and the
// bands lie beneath them.
Canvas DrawPanel() {
  Canvas c(128, 480);
  c.FillRect(0, 0, 128, 480, WoodAt);
  c.FillRect(0, 0, 3, 480, Rgb{60, 38, 22});
  c.FillRect(3, 0, 4, 480, Rgb{200, 150, 96});
  c.FillRect(125, 0, 128, 480, Rgb{60, 38, 22});
  c.FillRect(0, 0, 128, 2, Rgb{60, 38, 22});
  c.FillRect(0, 478, 128, 480, Rgb{60, 38, 22});
  TitlePlaque(c);
  CommandGrid(c);
  Parchment(c);
  MiniMapFrame(c);
  Emblem(c);
  return c;
}

// There are three 10-px cells centred at about x 5, 15 and 25: the coin, the bread and the log,
// whose cut end is the ring at (27, 4).
Canvas DrawUnitSymbols() {
  Canvas c(30, 10);
  c.FillEllipse(5, 5, 4.6f, 4.6f, Rgb{150, 104, 20});
  c.FillEllipse(5, 5, 3.6f, 3.6f, Rgb{250, 212, 70});
  c.FillRect(4, 3, 6, 7, Rgb{200, 150, 36});
  c.Set(3, 3, Rgb{255, 248, 200});
  c.FillEllipse(15, 6, 4.8f, 3.2f, Rgb{150, 90, 36});
  c.FillEllipse(15, 5.5f, 4.0f, 2.6f, Rgb{220, 160, 80});
  c.Set(13, 5, Rgb{150, 96, 40});
  c.Set(15, 4, Rgb{150, 96, 40});
  c.Set(17, 5, Rgb{150, 96, 40});
  c.Set(14, 4, Rgb{250, 210, 140});
  c.Capsule(21.5f, 6.5f, 26.5f, 3.5f, 2.6f, Rgb{130, 84, 44});
  c.FillEllipse(27, 4, 2.2f, 2.2f, Rgb{96, 60, 30});
  c.FillEllipse(27, 4, 1.5f, 1.5f, Rgb{226, 184, 120});
  return c;
}

Canvas DrawPlacementTiles() {
  Canvas c(80, 40);
  const Rgb free{60, 230, 80}, taken{240, 50, 40};
  for (int tile = 0; tile < 2; ++tile) {
    const Rgb col = tile == 0 ? free : taken;
    const int x0 = tile * 40;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        const bool border = x == 0 || y == 0 || x == 39 || y == 39;
        // Only the border and pixels where x + y is even are set. The remaining checkerboard
        // pixels keep the canvas's starting content.
        if (border || (x + y) % 2 == 0) c.Set(x0 + x, y, border ? Shade(col, 0.7f) : col);
      }
  }
  return c;
}

Canvas DrawMiniMapDots() {
  Canvas c(2, 6);
  c.FillRect(0, 0, 2, 2, Rgb{240, 40, 36});
  c.FillRect(0, 2, 2, 4, Rgb{16, 76, 22});
  c.FillRect(0, 4, 2, 6, Rgb{90, 170, 255});
  return c;
}

}  // namespace assets
