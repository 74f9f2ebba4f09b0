// The map background, its mini-map and the tree.
//
//   map02.bmp      1400 x 1400  grass with patches, dirt paths, flowers and
//                               small stones (35 x 35 tiles of 40 px)
//   LittleMap.bmp    70 x 70    the map shrunk 20:1 (2 px per tile)
//   tree2.bmp        90 x 92    (0,0)-(45,92) the tree, (45,0)-(90,92) its
//                               selection highlight, drawn under the tree
#include <algorithm>
#include <cmath>

#include "assets/Art.h"

namespace assets {

namespace {

// Side of the square map in pixels. The path mask uses the same row-major layout, indexed y *
// kMapSize + x.
constexpr int kMapSize = 1400;

Rgb GrassAt(int x, int y) {
  const float patches = Fbm(1, x / 160.0f, y / 160.0f, 3);
  const float clumps = Noise(2, x / 11.0f, y / 11.0f);
  const float grain = Noise(3, x * 0.9f, y * 0.45f);
  // Large patches choose between dark and light green. A patch value of 0.3 or below gives the
  // dark green, and about 0.755 or above gives the light one. Small clumps and a fine, stretched
  // grain then scale brightness by 0.84 to 1.1.
  Rgb c = Mix(Rgb{62, 116, 42}, Rgb{110, 158, 64}, std::clamp((patches - 0.3f) * 2.2f, 0.0f, 1.0f));
  return Shade(c, 0.84f + 0.16f * clumps + 0.1f * grain);
}

Rgb DirtAt(int x, int y) {
  const float n = Fbm(4, x / 9.0f, y / 9.0f, 3);
  Rgb c = Mix(Rgb{142, 112, 74}, Rgb{182, 150, 104}, n);
  // Where this separate noise rises above 0.86, the dirt pixel becomes a grey pebble.
  if (Noise(5, x * 0.7f, y * 0.7f) > 0.86f) c = Rgb{150, 146, 136};
  return c;
}

// Marks `mask` along a wandering path, 1 in the middle fading to 0 at the edge.
void Path(std::vector<float>& mask, Pt from, Pt to, float width, uint32_t seed) {
  const float len = std::hypot(to.x - from.x, to.y - from.y);
  // Unit normal to the straight line; the sideways wander is applied along it.
  const float nx = -(to.y - from.y) / len, ny = (to.x - from.x) / len;
  const int steps = int(len / 2);
  const float reach = width + 4;
  for (int i = 0; i <= steps; ++i) {
    const float t = float(i) / steps;
    // The sin factor is zero at t = 0 and t = 1, so the path starts and ends at the given points
    // and bends most in the middle.
    const float wander = (Fbm(seed, t * 5.0f, 0.5f, 2) - 0.5f) * 260.0f * std::sin(t * 3.14159f);
    const float cx = from.x + (to.x - from.x) * t + nx * wander;
    const float cy = from.y + (to.y - from.y) * t + ny * wander;
    const float w = width * (0.8f + 0.4f * Noise(seed + 1, t * 20, 0));
    for (int y = int(cy - reach); y <= int(cy + reach); ++y)
      for (int x = int(cx - reach); x <= int(cx + reach); ++x) {
        if (x < 0 || y < 0 || x >= kMapSize || y >= kMapSize) continue;
        const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
        // Soft edge 4 px wide around the local half-width w. With w = 13: d = 11 gives 1, d = 13
        // gives 0.5, and d = 15 gives 0.
        const float a = std::clamp((w - d) / 4.0f + 0.5f, 0.0f, 1.0f);
        float& m = mask[size_t(y) * kMapSize + x];
        // Taking the maximum keeps overlapping samples and crossing paths at full strength instead
        // of letting them add up.
        m = std::max(m, a);
      }
  }
}

void Flowers(Canvas& map, Rng& rng) {
  const Rgb colours[] = {{246, 226, 80}, {250, 250, 240}, {200, 120, 230}, {250, 150, 60}};
  for (int cluster = 0; cluster < 260; ++cluster) {
    const float cx = rng.Range(0, kMapSize), cy = rng.Range(0, kMapSize);
    const Rgb c = colours[rng.Below(4)];
    for (int i = 0; i < 7; ++i) {
      const int x = int(cx + rng.Range(-14, 14)), y = int(cy + rng.Range(-10, 10));
      // Pixels whose green does not lead red by at least 10 are taken as dirt, and flowers are
      // skipped there. Stones and tufts have already been drawn when this runs.
      if (map.Get(x, y).g < map.Get(x, y).r + 10) continue;  // not on paths
      map.Set(x, y, c);
      map.Set(x + 1, y, Shade(c, 0.85f));
      map.Set(x, y + 1, Shade(c, 0.8f));
      map.Set(x + 1, y + 1, Rgb{210, 190, 60});
    }
  }
}

void Stones(Canvas& map, Rng& rng) {
  for (int i = 0; i < 420; ++i) {
    const float x = rng.Range(4, kMapSize - 4), y = rng.Range(4, kMapSize - 4);
    const float r = rng.Range(1.5f, 4.0f);
    const Rgb base = Mix(Rgb{128, 124, 118}, Rgb{176, 170, 160}, rng.Unit());
    // The shadow ellipse is offset down and right, and its colour is the ground under the stone
    // darkened to 60 percent.
    map.FillEllipse(x + 1, y + 1.5f, r, r * 0.7f, Shade(map.Get(int(x), int(y)), 0.6f));
    map.FillEllipse(x, y, r, r * 0.7f, base);
    map.FillEllipse(x - r * 0.3f, y - r * 0.25f, r * 0.45f, r * 0.3f, Lighten(base, 0.35f));
  }
}

void Tufts(Canvas& map, Rng& rng) {
  for (int i = 0; i < 9000; ++i) {
    const int x = rng.Below(kMapSize), y = rng.Below(kMapSize);
    const Rgb under = map.Get(x, y);
    if (under.g < under.r + 10) continue;
    const bool light = rng.Below(3) == 0;
    const Rgb c = light ? Lighten(under, 0.18f) : Shade(under, 0.72f);
    const int len = 2 + rng.Below(3);
    const int lean = rng.Below(3) - 1;
    // Each tuft is a blade 2 to 4 px tall. A lean of -1, 0 or 1 shifts it one pixel sideways for
    // every second step upward.
    for (int k = 0; k < len; ++k) map.Set(x + (k * lean) / 2, y - k, c);
  }
}

}  // namespace

Canvas DrawMap() {
  std::vector<float> mask(size_t(kMapSize) * kMapSize, 0.0f);
  Path(mask, {-20, 330}, {1420, 1010}, 13, 10);
  Path(mask, {560, -20}, {900, 1420}, 12, 20);
  Path(mask, {700, 640}, {1420, 250}, 9, 30);
  Path(mask, {-20, 1180}, {640, 760}, 9, 40);
  Canvas map(kMapSize, kMapSize);
  map.FillRect(0, 0, kMapSize, kMapSize, [&mask](int x, int y) {
    const float m = mask[size_t(y) * kMapSize + x];
    const Rgb g = GrassAt(x, y);
    if (m <= 0) return g;
    // The blend weight is a smoothstep of m. The extra shading 1 - 0.8m(1 - m) darkens the border
    // band most at m = 0.5, where the factor is 0.8 and the dirt share is 0.5.
    return Mix(Shade(g, 1 - 0.8f * m * (1 - m)), DirtAt(x, y), m * m * (3 - 2 * m));
  });
  // One generator is shared by Tufts, Stones and Flowers in this order. Reordering the calls moves
  // every placement.
  Rng rng(0x7A1B0);
  Tufts(map, rng);
  Stones(map, rng);
  Flowers(map, rng);
  return map;
}

Canvas DrawLittleMap(const Canvas& map) {
  // 1400 / 70 means each mini-map pixel averages a 20 x 20 block, which is 2 px per 40 px tile.
  // Every pixel is then dimmed by 5 percent.
  Canvas small = map.Shrink(70, 70);
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 70; ++x) small.Set(x, y, Shade(small.Get(x, y), 0.95f));
  return small;
}

Canvas DrawTree() {
  Canvas tree(45, 92);
  // The trunk's two left columns are lit and the rest are shaded.
  tree.FillRect(20, 72, 26, 90, [](int x, int) { return Shade(Rgb{112, 74, 40}, x < 22 ? 1.1f : 0.8f); });
  for (int tier = 0; tier < 5; ++tier) {
    // The apexes step 12 px down (2, 14, 26, 38, 50), while each tier grows wider and taller, so
    // lower tiers overlap the ones above.
    const float apex = 2.0f + tier * 12.0f, base = apex + 22.0f + tier * 2.0f;
    const float half = 7.0f + tier * 3.0f;
    std::vector<Pt> pts = {{22.5f, apex}};
    const int teeth = 5 + tier;
    for (int i = 0; i <= teeth; ++i) {
      const float t = float(i) / teeth;
      // Base points run from right to left, and every odd one is raised 3 px to form the ragged
      // hem. The reverse then orders them left to right after the apex.
      pts.push_back({22.5f + half - 2 * half * t, base + ((i % 2) ? -3.0f : 0.0f)});
    }
    std::reverse(pts.begin() + 1, pts.end());
    tree.FillPolygon(pts, [=](int x, int y) {
      const float side = (x - 22.5f) / half;
      // Brighter on the left and darker towards the tier's base, with noise of plus or minus 0.15.
      float k = 1.05f - 0.35f * side - 0.25f * (y - apex) / (base - apex);
      k += 0.3f * (Noise(77, x * 0.6f, y * 0.6f) - 0.5f);
      return Shade(Rgb{52, 120, 58}, k);
    });
  }
  tree.Outline(OutlineColour());
  Canvas sheet(90, 92);
  Canvas glow(45, 92);
  // The glow is dilated from the tree before the ground shadow is added, so the yellow highlight
  // follows only the outlined tree. It goes into the right half of the sheet.
  glow.Dilate(tree, 2, Rgb{255, 240, 70});
  sheet.Paste(glow, 45, 0);
  for (int y = 84; y < 92; ++y)
    for (int x = 8; x < 40; ++x) {
      const float dx = (x + 0.5f - 25) / 15.0f, dy = (y + 0.5f - 89) / 3.5f;
      // The dithered ground shadow touches only empty pixels, so it never covers the trunk.
      if (dx * dx + dy * dy <= 1 && (x + y) % 2 == 0 && !tree.Opaque(x, y)) tree.Set(x, y, Rgb{20, 44, 18});
    }
  sheet.Paste(tree, 0, 0);
  return sheet;
}

}  // namespace assets
