/*
 * Defines an RGB pixel canvas with a separate coverage flag per pixel, so transparency never
 * depends on colour. Every drawing call writes through Set, which clips to the bounds and marks
 * the pixel opaque. Shapes take either a flat colour or a Shader called once for each covered
 * pixel. Paste, Crop, MirrorX and Shrink carry only opaque pixels across. Rng, Hash, Noise and Fbm
 * provide seeded randomness, so repeated runs draw the same pictures.
 */
#include "assets/Canvas.h"

#include <algorithm>
#include <cmath>

namespace assets {

namespace {

// Rounds to the nearest value and clamps, so a shade factor above 1 saturates at 255 instead of
// wrapping.
uint8_t Clamp255(float v) {
  if (v < 0) return 0;
  if (v > 255) return 255;
  return uint8_t(v + 0.5f);
}

// Projects the point onto the segment and clamps the projection to its ends. A zero-length segment
// uses t 0, giving the distance to that point. The optional unit normal is 0 when the point lies
// on the segment.
float DistToSegment(float px, float py, float x0, float y0, float x1, float y1,
                    float* nx, float* ny) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  const float cx = x0 + t * dx, cy = y0 + t * dy;
  const float ex = px - cx, ey = py - cy;
  const float d = std::sqrt(ex * ex + ey * ey);
  if (nx) *nx = d > 0 ? ex / d : 0;
  if (ny) *ny = d > 0 ? ey / d : 0;
  return d;
}

uint32_t Hash(uint32_t seed, int x, int y) {
  uint32_t h = seed * 0x9E3779B1u ^ uint32_t(x) * 0x85EBCA77u ^ uint32_t(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

}  // namespace

Rgb MakeRgb(int r, int g, int b) {
  return Rgb{Clamp255(float(r)), Clamp255(float(g)), Clamp255(float(b))};
}

Rgb Mix(Rgb a, Rgb b, float t) {
  return Rgb{Clamp255(a.r + (b.r - a.r) * t), Clamp255(a.g + (b.g - a.g) * t),
             Clamp255(a.b + (b.b - a.b) * t)};
}

Rgb Shade(Rgb c, float f) { return Rgb{Clamp255(c.r * f), Clamp255(c.g * f), Clamp255(c.b * f)}; }

Rgb Lighten(Rgb c, float t) { return Mix(c, Rgb{255, 255, 255}, t); }

// Every pixel starts transparent, with coverage 0 and a default colour.
Canvas::Canvas(int width, int height)
    : w_(width), h_(height), px_(size_t(width) * height), on_(size_t(width) * height, 0) {}

bool Canvas::Opaque(int x, int y) const { return Inside(x, y) && on_[size_t(y) * w_ + x]; }

Rgb Canvas::Get(int x, int y) const { return Inside(x, y) ? px_[size_t(y) * w_ + x] : Rgb{}; }

void Canvas::Set(int x, int y, Rgb c) {
  if (!Inside(x, y)) return;
  px_[size_t(y) * w_ + x] = c;
  on_[size_t(y) * w_ + x] = 1;
}

void Canvas::Clear(int x, int y) {
  if (!Inside(x, y)) return;
  px_[size_t(y) * w_ + x] = Rgb{};
  on_[size_t(y) * w_ + x] = 0;
}

// On an opaque pixel the colour is mixed with a capped at 1. On a transparent one, a of 0.5 or
// more sets the colour outright and smaller a draws nothing.
void Canvas::Blend(int x, int y, Rgb c, float a) {
  if (!Inside(x, y) || a <= 0) return;
  if (Opaque(x, y)) {
    Set(x, y, Mix(Get(x, y), c, std::min(a, 1.0f)));
  } else if (a >= 0.5f) {
    Set(x, y, c);
  }
}

void Canvas::Fill(Rgb c) { FillRect(0, 0, w_, h_, c); }

void Canvas::FillRect(int x0, int y0, int x1, int y1, Rgb c) {
  FillRect(x0, y0, x1, y1, [c](int, int) { return c; });
}

// The rectangle is half-open, so x1 and y1 are excluded. It is clamped to the canvas, and x1 <= x0
// fills nothing.
void Canvas::FillRect(int x0, int y0, int x1, int y1, const Shader& s) {
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::min(x1, w_), y1 = std::min(y1, h_);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) Set(x, y, s(x, y));
}

// The 1 px border lies inside the same half-open rectangle that FillRect would fill.
void Canvas::FrameRect(int x0, int y0, int x1, int y1, Rgb c) {
  FillRect(x0, y0, x1, y0 + 1, c);
  FillRect(x0, y1 - 1, x1, y1, c);
  FillRect(x0, y0, x0 + 1, y1, c);
  FillRect(x1 - 1, y0, x1, y1, c);
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Rgb c) {
  FillEllipse(cx, cy, rx, ry, [c](int, int) { return c; });
}

// A pixel is covered when its centre lies inside the ellipse. Radii of zero or less draw nothing.
void Canvas::FillEllipse(float cx, float cy, float rx, float ry, const Shader& s) {
  if (rx <= 0 || ry <= 0) return;
  const int x0 = int(std::floor(cx - rx)), x1 = int(std::ceil(cx + rx));
  const int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) Set(x, y, s(x, y));
    }
}

void Canvas::FillPolygon(const std::vector<Pt>& pts, Rgb c) {
  FillPolygon(pts, [c](int, int) { return c; });
}

// Even-odd scanline fill sampled at pixel-centre rows. The crossing test is half-open in y, so a
// vertex shared by two edges counts once. Fewer than 3 points draw nothing.
void Canvas::FillPolygon(const std::vector<Pt>& pts, const Shader& s) {
  if (pts.size() < 3) return;
  float ymin = pts[0].y, ymax = pts[0].y;
  for (const Pt& p : pts) ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
  const int y0 = std::max(0, int(std::floor(ymin))), y1 = std::min(h_ - 1, int(std::ceil(ymax)));
  std::vector<float> xs;
  for (int y = y0; y <= y1; ++y) {
    const float sy = y + 0.5f;
    xs.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      const Pt& a = pts[i];
      const Pt& b = pts[(i + 1) % pts.size()];
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
        xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // A pixel is filled when its centre lies between two crossings: crossings 10.2 and 14.7 fill
      // pixels 10 through 14.
      const int xa = int(std::ceil(xs[i] - 0.5f)), xb = int(std::floor(xs[i + 1] - 0.5f));
      for (int x = std::max(xa, 0); x <= std::min(xb, w_ - 1); ++x) Set(x, y, s(x, y));
    }
  }
}

// Pixels whose centres lie within width / 2 of the segment are set, giving a thick line with round
// ends.
void Canvas::Line(float x0, float y0, float x1, float y1, float width, Rgb c) {
  const float r = width / 2;
  const int bx0 = int(std::floor(std::min(x0, x1) - r)), bx1 = int(std::ceil(std::max(x0, x1) + r));
  const int by0 = int(std::floor(std::min(y0, y1) - r)), by1 = int(std::ceil(std::max(y0, y1) + r));
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x)
      if (DistToSegment(x + 0.5f, y + 0.5f, x0, y0, x1, y1, nullptr, nullptr) <= r) Set(x, y, c);
}

// Light comes from the upper left, and its effect grows with distance from the axis. The axis
// keeps factor 0.86, the top edge (ny -1) reaches 1.1 and the bottom edge 0.62.
void Canvas::Capsule(float x0, float y0, float x1, float y1, float radius, Rgb c) {
  const float r = radius;
  const int bx0 = int(std::floor(std::min(x0, x1) - r)), bx1 = int(std::ceil(std::max(x0, x1) + r));
  const int by0 = int(std::floor(std::min(y0, y1) - r)), by1 = int(std::ceil(std::max(y0, y1) + r));
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x) {
      float nx, ny;
      const float d = DistToSegment(x + 0.5f, y + 0.5f, x0, y0, x1, y1, &nx, &ny);
      if (d > r) continue;
      const float k = d / std::max(r, 0.01f);
      const float light = -(nx * 0.55f + ny * 0.8f) * k;
      Set(x, y, Shade(c, 0.86f + 0.3f * light));
    }
}

// The distance from the ring is approximated by the normalised radius times the smaller radius, so
// thin ellipses get an uneven band.
void Canvas::Ring(float cx, float cy, float rx, float ry, float thickness, Rgb c) {
  const int x0 = int(std::floor(cx - rx - thickness)), x1 = int(std::ceil(cx + rx + thickness));
  const int y0 = int(std::floor(cy - ry - thickness)), y1 = int(std::ceil(cy + ry + thickness));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float dx = (x + 0.5f - cx), dy = (y + 0.5f - cy);
      const float rr = std::sqrt(dx * dx / (rx * rx) + dy * dy / (ry * ry));
      const float scale = std::min(rx, ry);
      if (std::fabs(rr - 1.0f) * scale <= thickness / 2) Set(x, y, c);
    }
}

void Canvas::Paste(const Canvas& src, int dx, int dy) {
  PasteRegion(src, 0, 0, src.Width(), src.Height(), dx, dy);
}

// Source reads outside its bounds count as transparent, and writes outside this canvas are dropped
// by Set.
void Canvas::PasteRegion(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (src.Opaque(sx + x, sy + y)) Set(dx + x, dy + y, src.Get(sx + x, sy + y));
}

Canvas Canvas::Crop(int x, int y, int w, int h) const {
  Canvas out(w, h);
  out.PasteRegion(*this, x, y, w, h, 0, 0);
  return out;
}

Canvas Canvas::MirrorX() const {
  Canvas out(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (Opaque(x, y)) out.Set(w_ - 1 - x, y, Get(x, y));
  return out;
}

// Box filter: an output pixel is opaque only if at least half its block is opaque, and only opaque
// colours are averaged. A 1400 to 70 shrink uses 20 x 20 blocks and needs 200 opaque pixels.
Canvas Canvas::Shrink(int w, int h) const {
  Canvas out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int sx0 = x * w_ / w, sx1 = std::max(sx0 + 1, (x + 1) * w_ / w);
      const int sy0 = y * h_ / h, sy1 = std::max(sy0 + 1, (y + 1) * h_ / h);
      float r = 0, g = 0, b = 0;
      int n = 0, total = 0;
      for (int yy = sy0; yy < sy1; ++yy)
        for (int xx = sx0; xx < sx1; ++xx) {
          ++total;
          if (!Opaque(xx, yy)) continue;
          const Rgb c = Get(xx, yy);
          r += c.r, g += c.g, b += c.b, ++n;
        }
      if (n * 2 >= total && n > 0) out.Set(x, y, Rgb{Clamp255(r / n), Clamp255(g / n), Clamp255(b / n)});
    }
  return out;
}

// Edges are found in a first pass and painted in a second, so new outline pixels do not feed the
// check. Only transparent pixels with an opaque 4-neighbour become outline.
void Canvas::Outline(Rgb c) {
  std::vector<uint8_t> edge(on_.size(), 0);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (!Opaque(x, y) &&
          (Opaque(x - 1, y) || Opaque(x + 1, y) || Opaque(x, y - 1) || Opaque(x, y + 1)))
        edge[size_t(y) * w_ + x] = 1;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (edge[size_t(y) * w_ + x]) Set(x, y, c);
}

// Reads coverage from shape and paints this canvas wherever shape has an opaque pixel within the
// circle of radius.
void Canvas::Dilate(const Canvas& shape, int radius, Rgb c) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      bool near = false;
      for (int dy = -radius; dy <= radius && !near; ++dy)
        for (int dx = -radius; dx <= radius && !near; ++dx)
          if (dx * dx + dy * dy <= radius * radius && shape.Opaque(x + dx, y + dy)) near = true;
      if (near) Set(x, y, c);
    }
}

uint32_t Rng::Next() {
  s_ ^= s_ << 13;
  s_ ^= s_ >> 17;
  s_ ^= s_ << 5;
  return s_;
}

// Keeps the top 24 bits of Next, giving a value in [0, 1) at float precision.
float Rng::Unit() { return float(Next() >> 8) / float(1u << 24); }

float Rng::Range(float a, float b) { return a + (b - a) * Unit(); }

// n <= 0 returns 0 without advancing the state.
int Rng::Below(int n) { return n <= 0 ? 0 : int(Next() % uint32_t(n)); }

// Value noise: hashed corner values in [0, 1] are blended with smoothstep weights, so the result
// stays in [0, 1] and changes smoothly across cell borders.
float Noise(uint32_t seed, float x, float y) {
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  const float fx = x - ix, fy = y - iy;
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  auto v = [seed](int a, int b) { return float(Hash(seed, a, b) & 0xFFFF) / 65535.0f; };
  const float top = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * sx;
  const float bottom = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * sx;
  return top + (bottom - top) * sy;
}

// Each octave uses a seed offset by 101, a frequency multiplied by 2.03 and half the amplitude.
// Dividing by the summed amplitudes keeps the result in [0, 1].
float Fbm(uint32_t seed, float x, float y, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * Noise(seed + uint32_t(i) * 101u, x, y);
    norm += amp;
    x *= 2.03f, y *= 2.03f, amp *= 0.5f;
  }
  return sum / norm;
}

}  // namespace assets
