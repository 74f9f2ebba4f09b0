// Fire and explosion strips, the mouse cursor and the click marker.
//
//   Fire1.bmp        112 x 23   8 fire frames of 14 x 23, looping
//   Bomp.bmp         600 x 120  5 frames of 120 x 120: a building blows up
//   BompMan.bmp      440 x 40   11 frames of 40 x 40: a man's death burst
//   MouseCursor.bmp 2016 x 160  rows of 32 x 32 cells, the hot spot at each
//                               cell's top-left:
//     top   0  normal arrow, 60 frames (a glint runs down it)
//     top  32  over an own object or a tree: green arrow, pulsing ring, 63
//     top  64  over an enemy: red arrow, turning crosshair, 63 frames
//     top  96  click marker: 7 frames of a shrinking ring around (16, 16)
//     top 128  attack target pending: sword with pulsing target, 16 frames
#include <algorithm>
#include <cmath>

#include "assets/Art.h"

namespace assets {

namespace {

constexpr float kPi = 3.14159265f;

Rgb FireRamp(float heat) {
  if (heat > 0.8f) return Mix(Rgb{255, 220, 90}, Rgb{255, 252, 220}, (heat - 0.8f) * 5);
  if (heat > 0.5f) return Mix(Rgb{250, 130, 24}, Rgb{255, 220, 90}, (heat - 0.5f) / 0.3f);
  return Mix(Rgb{170, 30, 12}, Rgb{250, 130, 24}, std::max(0.0f, heat) / 0.5f);
}

Canvas FireFrame(int frame) {
  Canvas c(14, 23);
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 14; ++x) {
      const float h = (22.5f - y) / 22.0f;
      const float sway = std::sin(h * 4.0f + frame * kPi / 4) * 1.6f * h;
      const float half = 6.2f * std::pow(1 - h, 0.6f) + 0.5f;
      const float dx = std::fabs(x + 0.5f - 7 - sway) / half;
      const float flick = Noise(90, x * 0.5f, (y + frame * 2.9f) * 0.45f);
      const float heat = 1.05f - dx - h * 0.55f + (flick - 0.5f) * 0.6f;
      if (heat > 0.08f) c.Set(x, y, FireRamp(heat));
    }
  return c;
}

// One explosion frame: a ragged fireball of radius r that cools with age
// (0 fresh .. 1 burnt out), wrapped in smoke, with flying debris.
void Blast(Canvas& c, float cx, float cy, float r, float age, uint32_t seed, int debris) {
  const int x0 = int(cx - r * 1.4f), x1 = int(cx + r * 1.4f);
  const int y0 = int(cy - r * 1.4f), y1 = int(cy + r * 1.4f);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float dx = x + 0.5f - cx, dy = (y + 0.5f - cy) * 1.15f;
      const float d = std::sqrt(dx * dx + dy * dy) / r;
      const float n = Fbm(seed, x * 0.12f, y * 0.12f, 3);
      const float v = d + (n - 0.5f) * 0.7f;
      if (v > 1.0f) continue;
      const float heat = (1 - v) * 1.5f - age * 1.2f;
      Rgb col;
      if (heat > 0.15f) col = FireRamp(heat);
      else col = Mix(Rgb{110, 100, 92}, Rgb{56, 50, 46}, std::clamp(-heat * 2, 0.0f, 1.0f));
      if (age > 0.7f && heat <= 0.15f && (x + y) % 2 != 0) continue;  // thinning smoke
      c.Set(x, y, col);
    }
  Rng rng(seed);
  for (int i = 0; i < debris; ++i) {
    const float a = rng.Range(0, 2 * kPi), dist = r * rng.Range(0.9f, 1.3f);
    const float px = cx + std::cos(a) * dist, py = cy + std::sin(a) * dist * 0.9f;
    c.FillRect(int(px), int(py), int(px) + 2 + rng.Below(2), int(py) + 2, Rgb{96, 64, 36});
  }
}

Canvas Arrow(Rgb fill) {
  Canvas c(32, 32);
  const std::vector<Pt> arrow = {{1, 1}, {1, 21}, {6, 16.5f}, {10, 25}, {13.5f, 23.5f}, {9.5f, 15}, {16, 15}};
  c.FillPolygon(arrow, [fill](int x, int y) { return Shade(fill, 1.05f - 0.006f * (x + y)); });
  c.Outline(OutlineColour());
  return c;
}

Canvas NormalCursor(int frame) {
  Canvas c = Arrow(Rgb{244, 240, 228});
  const int band = frame * 2 - 6;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (c.Opaque(x, y) && c.Get(x, y).r > 100 && frame < 20 && std::abs(x + y - band) <= 2)
        c.Set(x, y, Rgb{255, 246, 160});
  return c;
}

Canvas OwnCursor(int frame) {
  Canvas c(32, 32);
  const float pulse = 0.5f + 0.5f * std::sin(frame * 2 * kPi / 63 * 3);
  const float r = 8.5f + 2.5f * pulse;
  c.Ring(17, 17, r, r * 0.8f, 1.6f, Mix(Rgb{40, 160, 60}, Rgb{150, 255, 140}, pulse));
  c.Paste(Arrow(Rgb{110, 236, 110}), 0, 0);
  return c;
}

Canvas EnemyCursor(int frame) {
  Canvas c(32, 32);
  const float a = frame * 2 * kPi / 63;
  const Rgb red{250, 60, 48};
  c.Ring(19, 19, 8, 8, 1.5f, red);
  for (int i = 0; i < 4; ++i) {
    const float t = a + i * kPi / 2;
    c.Line(19 + 5 * std::cos(t), 19 + 5 * std::sin(t), 19 + 12 * std::cos(t), 19 + 12 * std::sin(t), 2, red);
  }
  c.Outline(OutlineColour());
  c.Paste(Arrow(Rgb{255, 110, 96}), 0, 0);
  return c;
}

Canvas Marker(int frame) {
  Canvas c(32, 32);
  const float r = 14.0f - frame * 1.8f;
  const Rgb col = Mix(Rgb{120, 255, 120}, Rgb{255, 255, 160}, frame / 6.0f);
  c.Ring(16, 16, r, r * 0.75f, 2, col);
  if (r > 6) c.Ring(16, 16, r - 4, (r - 4) * 0.75f, 1, Shade(col, 0.8f));
  c.FillRect(15, 15, 17, 17, col);
  c.Outline(OutlineColour());
  return c;
}

Canvas AttackCursor(int frame) {
  Canvas c(32, 32);
  const float pulse = 0.5f + 0.5f * std::sin(frame * 2 * kPi / 16);
  const Rgb red = Mix(Rgb{200, 30, 20}, Rgb{255, 120, 90}, pulse);
  c.Ring(6, 6, 4 + 2.5f * pulse, 4 + 2.5f * pulse, 1.6f, red);
  c.Line(2, 2, 19, 19, 3, Rgb{226, 230, 240});
  c.Line(3, 3, 17, 17, 1, Rgb{255, 255, 255});
  c.Line(14, 22, 22, 14, 2.5f, Rgb{232, 196, 70});
  c.Line(20, 20, 25, 25, 2.5f, Rgb{120, 70, 36});
  c.FillEllipse(26, 26, 2, 2, Rgb{232, 196, 70});
  const int glint = frame * 2;
  if (glint < 18) c.Set(2 + glint, 2 + glint, Rgb{255, 250, 170});
  c.Outline(OutlineColour());
  return c;
}

}  // namespace

Canvas DrawFireStrip() {
  Canvas c(112, 23);
  for (int f = 0; f < 8; ++f) c.Paste(FireFrame(f), 14 * f, 0);
  return c;
}

Canvas DrawBuildingExplosion() {
  Canvas c(600, 120);
  for (int f = 0; f < 5; ++f) {
    Canvas cell(120, 120);
    const float age = f / 4.0f;
    Blast(cell, 60, 64, 22 + f * 9.0f, age, 300 + f, 10 + f * 4);
    if (f >= 1) Blast(cell, 38, 50 - f * 3.0f, 10 + f * 3.0f, std::min(1.0f, age + 0.3f), 400 + f, 0);
    if (f >= 1) Blast(cell, 84, 46 - f * 3.0f, 9 + f * 3.0f, std::min(1.0f, age + 0.35f), 500 + f, 0);
    c.Paste(cell, 120 * f, 0);
  }
  return c;
}

Canvas DrawManExplosion() {
  Canvas c(440, 40);
  for (int f = 0; f < 11; ++f) {
    Canvas cell(40, 40);
    const float grow = std::min(1.0f, f / 4.0f);
    const float age = f / 10.0f;
    Blast(cell, 20, 24, 6 + 10 * grow, age * 1.1f, 600 + f, f < 6 ? 4 : 0);
    if (f < 3) cell.FillEllipse(20, 24, 3.0f + f, 3.0f + f, Rgb{255, 250, 210});
    c.Paste(cell, 40 * f, 0);
  }
  return c;
}

Canvas DrawCursorSheet() {
  Canvas c(2016, 160);
  for (int f = 0; f < 60; ++f) c.Paste(NormalCursor(f), 32 * f, 0);
  for (int f = 0; f < 63; ++f) c.Paste(OwnCursor(f), 32 * f, 32);
  for (int f = 0; f < 63; ++f) c.Paste(EnemyCursor(f), 32 * f, 64);
  for (int f = 0; f < 7; ++f) c.Paste(Marker(f), 32 * f, 96);
  for (int f = 0; f < 16; ++f) c.Paste(AttackCursor(f), 32 * f, 128);
  return c;
}

}  // namespace assets
