// A small procedural drawing toolkit: an RGB picture with a per-pixel
// "opaque" flag, filled shapes, thick lines, polygons with per-pixel shaders,
// value noise and a seeded random source. Transparent pixels are written as
// pure black by the BMP writer, which the game uses as its colour key.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace assets {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

struct Pt {
  float x = 0, y = 0;
};

Rgb MakeRgb(int r, int g, int b);            // clamps to 0..255
Rgb Mix(Rgb a, Rgb b, float t);              // t = 0 gives a, 1 gives b
Rgb Shade(Rgb c, float factor);              // multiplies, clamped
Rgb Lighten(Rgb c, float t);                 // towards white

// Colour of a pixel chosen by its position.
using Shader = std::function<Rgb(int x, int y)>;

class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height);

  int Width() const { return w_; }
  int Height() const { return h_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  bool Opaque(int x, int y) const;
  Rgb Get(int x, int y) const;

  void Set(int x, int y, Rgb c);             // ignores points outside
  void Clear(int x, int y);                  // makes the pixel transparent
  void Blend(int x, int y, Rgb c, float a);  // mixes over an opaque pixel, sets a transparent one when a >= 0.5

  void Fill(Rgb c);
  void FillRect(int x0, int y0, int x1, int y1, Rgb c);  // [x0, x1) x [y0, y1)
  void FillRect(int x0, int y0, int x1, int y1, const Shader& s);
  void FrameRect(int x0, int y0, int x1, int y1, Rgb c);  // 1-pixel border of the same box
  void FillEllipse(float cx, float cy, float rx, float ry, Rgb c);
  void FillEllipse(float cx, float cy, float rx, float ry, const Shader& s);
  void FillPolygon(const std::vector<Pt>& pts, Rgb c);
  void FillPolygon(const std::vector<Pt>& pts, const Shader& s);
  // A thick line with round ends.
  void Line(float x0, float y0, float x1, float y1, float width, Rgb c);
  // A round-ended tube shaded as if lit from the upper left.
  void Capsule(float x0, float y0, float x1, float y1, float radius, Rgb c);
  void Ring(float cx, float cy, float rx, float ry, float thickness, Rgb c);

  // Copies the opaque pixels of src (its whole area) to (dx, dy).
  void Paste(const Canvas& src, int dx, int dy);
  // Copies a w x h area of src at (sx, sy), opaque pixels only, to (dx, dy).
  void PasteRegion(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy);
  Canvas Crop(int x, int y, int w, int h) const;
  Canvas MirrorX() const;
  // Box-filtered copy of another size; a target pixel is opaque when at
  // least half of its source pixels are.
  Canvas Shrink(int w, int h) const;
  // Transparent pixels next to an opaque one (4-neighbourhood) take colour c.
  void Outline(Rgb c);
  // Every pixel within `radius` of an opaque pixel of `shape`, made opaque in c.
  void Dilate(const Canvas& shape, int radius, Rgb c);

 private:
  int w_ = 0, h_ = 0;
  std::vector<Rgb> px_;
  std::vector<uint8_t> on_;
};

// Deterministic xorshift generator; every picture family starts its own
// with a fixed seed so the files come out the same on every build.
class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
  uint32_t Next();
  float Unit();                 // [0, 1)
  float Range(float a, float b);
  int Below(int n);             // 0..n-1, 0 when n <= 0
 private:
  uint32_t s_;
};

// Smooth value noise in [0, 1] and its fractal sum, fixed by `seed`.
float Noise(uint32_t seed, float x, float y);
float Fbm(uint32_t seed, float x, float y, int octaves);

}  // namespace assets
