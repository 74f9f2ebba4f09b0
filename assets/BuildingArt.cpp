// Buildings in a three-quarter view, each on its 3 x 3 tile footprint.
//
// Sheets of the hut, lumber house and train house (Hut1/2, LumberHouse1/2,
// TrainHouse1/2), 720 x 120, six 120 x 120 cells in one row:
//   x 0     finished building
//   x 120   construction stage 0: staked-out foundation
//   x 240   construction stage 1: stone footing and timber scaffold
//   x 360   construction stage 2: walls half up inside the scaffold
//   x 480   selection overlay of a building of the local player (green)
//   x 600   selection overlay of any other owner's building (red)
// Sheets 1 carry player 0's blue trim, sheets 2 player 1's red.
// Ghost-only pictures (GoldHouse, HorseHouse, ProduceHouse,
// StrongMagicHouse), 120 x 120: the finished building, blue trim.
#include <cmath>

#include "assets/Art.h"

namespace assets {

namespace {

constexpr float kPi = 3.14159265f;

// Boards are width pixels across, and each takes its own noise seed (seed + board) so neighbours
// differ in tone. Every width-th column (or row) is a seam darkened to 60%. With width 5 and
// vertical true, x 0, 5 and 10 are seams and x 7 lies in board 1.
Shader Planks(Rgb base, int width, bool vertical, uint32_t seed) {
  return [=](int x, int y) {
    const int along = vertical ? y : x, across = vertical ? x : y;
    const int board = across / width;
    float k = 0.86f + 0.2f * Noise(seed + board, along * 0.08f, board * 3.0f);
    k += 0.12f * (Noise(seed + 7, along * 0.5f, across * 0.05f + board) - 0.5f);
    if (across % width == 0) k *= 0.6f;
    return Shade(base, k);
  };
}

// Running bond: odd rows shift by half a brick, and joints are shaded to 62%. With rowH 3 and
// brickW 8, row 1 has offset 4, so x 4 is a joint there because (4 + 4) % 8 == 0. Row 0 has no
// joint at x 4.
Shader Stones(Rgb base, int rowH, int brickW, uint32_t seed) {
  return [=](int x, int y) {
    const int row = y / rowH;
    const int off = (row % 2) * brickW / 2;
    const int bx = (x + off) / brickW;
    if (y % rowH == 0 || (x + off) % brickW == 0) return Shade(base, 0.62f);
    float k = 0.85f + 0.25f * Noise(seed, float(bx) * 1.7f, float(row) * 2.3f);
    k += 0.1f * (Noise(seed + 3, x * 0.6f, y * 0.6f) - 0.5f);
    return Shade(base, k);
  };
}

// Noise is sampled far faster along x than along y, so streaks run vertically. Every ninth row is
// darkened to mark a course of thatch.
Shader Thatch(Rgb base, uint32_t seed) {
  return [=](int x, int y) {
    float k = 0.78f + 0.38f * Noise(seed, x * 0.9f, y * 0.12f);
    if (y % 9 == 0) k *= 0.75f;
    return Shade(base, k);
  };
}

// Fixed 8 x 5 tiles with alternate rows shifted by 4. The bottom row and left column of each tile
// are darkened to 70%.
Shader Shingles(Rgb base, uint32_t seed) {
  return [=](int x, int y) {
    const int row = y / 5;
    const int off = (row % 2) * 4;
    const int col = (x + off) / 8;
    float k = 0.8f + 0.3f * Noise(seed, col * 1.3f, row * 1.9f);
    if (y % 5 == 4 || (x + off) % 8 == 0) k *= 0.7f;
    return Shade(base, k);
  };
}

// Three octaves of Fbm keep the factor between 0.85 and 1.1, giving soft blotches instead of
// grain.
Shader Plaster(Rgb base, uint32_t seed) {
  return [=](int x, int y) { return Shade(base, 0.85f + 0.25f * Fbm(seed, x * 0.15f, y * 0.15f, 3)); };
}

// A see-through shadow: every other pixel of the shape, dark green.
void GroundShadow(Canvas& c, float cx, float cy, float rx, float ry) {
  // The ellipse is drawn on a scratch canvas only to learn its coverage. Only transparent pixels
  // of c on the (x + y) even checkerboard are darkened, so the shadow must come before the
  // building it sits under. Its exact colour {22, 46, 18} is what Stage filters out when it copies
  // a finished building.
  Canvas s(c.Width(), c.Height());
  s.FillEllipse(cx, cy, rx, ry, Rgb{1, 1, 1});
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (s.Opaque(x, y) && (x + y) % 2 == 0 && !c.Opaque(x, y)) c.Set(x, y, Rgb{22, 46, 18});
}

// The pennant has a notch: its middle vertex at 13 sits inward of the 17 tips. Passing right as
// false flips every x offset through d = -1, so the flag points left.
void Flag(Canvas& c, float x, float top, float bottom, int owner, bool right = true) {
  c.Line(x, top, x, bottom, 2, Rgb{90, 60, 32});
  const float d = right ? 1 : -1;
  c.FillPolygon({{x + d, top + 1}, {x + d * 17, top + 5}, {x + d * 13, top + 7}, {x + d * 17, top + 10}, {x + d, top + 11}},
                TeamColour(owner));
  c.Line(x + d * 2, top + 2, x + d * 12, top + 5, 1, TeamLight(owner));
  c.FillEllipse(x + 0.5f, top - 1, 2, 2, Rgb{232, 196, 70});
}

// The top is a half circle of radius half the opening, centred r below y0, over a rectangle. For
// (50, 72, 70, 106) the arch centre is (60, 82) with r 10. The frame is drawn 2 px larger first,
// then planks cover all but its rim.
void Door(Canvas& c, int x0, int y0, int x1, int y1) {
  const float cx = (x0 + x1) / 2.0f, r = (x1 - x0) / 2.0f;
  c.FillEllipse(cx, y0 + r, r + 2, r + 2, Rgb{70, 50, 34});
  c.FillRect(x0 - 2, int(y0 + r), x1 + 2, y1, Rgb{70, 50, 34});
  c.FillEllipse(cx, y0 + r, r, r, Planks(Rgb{128, 82, 42}, 5, true, 11));
  c.FillRect(x0, int(y0 + r), x1, y1, Planks(Rgb{128, 82, 42}, 5, true, 11));
  c.FillRect(x0, y1 - 14, x1, y1 - 12, Rgb{60, 44, 30});
  c.FillEllipse(x1 - 4, (y0 + y1) / 2.0f + 4, 1.2f, 1.2f, Rgb{220, 200, 120});
}

// The frame colour is drawn 2 px larger, then glass, then two 1 px bars through the middle that
// split the pane into four.
void Window(Canvas& c, int x0, int y0, int x1, int y1, Rgb glass) {
  c.FillRect(x0 - 2, y0 - 2, x1 + 2, y1 + 2, Rgb{96, 64, 36});
  c.FillRect(x0, y0, x1, y1, glass);
  c.FillRect((x0 + x1) / 2, y0, (x0 + x1) / 2 + 1, y1, Rgb{96, 64, 36});
  c.FillRect(x0, (y0 + y1) / 2, x1, (y0 + y1) / 2 + 1, Rgb{96, 64, 36});
}

// Bark disc, cut face 1.3 px smaller, a ring at half radius and a single darker centre pixel.
void LogEnd(Canvas& c, float x, float y, float r) {
  c.FillEllipse(x, y, r, r, Rgb{104, 66, 34});
  c.FillEllipse(x, y, r - 1.3f, r - 1.3f, Rgb{218, 176, 112});
  c.Ring(x, y, r * 0.5f, r * 0.5f, 1, Rgb{176, 132, 78});
  c.Set(int(x), int(y), Rgb{150, 104, 60});
}

void CrossedSwords(Canvas& c, float cx, float cy, float s) {
  for (int d : {-1, 1}) {
    c.Line(cx - d * s, cy + s, cx + d * s, cy - s, 2.2f, Rgb{226, 230, 240});
    c.Line(cx - d * s * 0.55f - 3, cy + s * 0.55f - 3 * d * 0, cx - d * s * 0.55f + 3, cy + s * 0.55f, 2, Rgb{232, 196, 70});
    c.FillEllipse(cx - d * s * 1.05f, cy + s * 1.05f, 1.6f, 1.6f, Rgb{232, 196, 70});
  }
}

// A gold pentagon pointed at cy + h, with the team colour inset 2 px so a gold rim stays visible.
void Shield(Canvas& c, float cx, float cy, float w, float h, int owner) {
  c.FillPolygon({{cx - w, cy - h}, {cx + w, cy - h}, {cx + w, cy}, {cx, cy + h}, {cx - w, cy}}, Rgb{232, 196, 70});
  c.FillPolygon({{cx - w + 2, cy - h + 2}, {cx + w - 2, cy - h + 2}, {cx + w - 2, cy}, {cx, cy + h - 3}, {cx - w + 2, cy}},
                TeamColour(owner));
}

// The roof is filled after the walls, door and windows so its eave covers their tops. The team
// band and flag come last.
void DrawHut(Canvas& c, int owner) {
  GroundShadow(c, 66, 102, 54, 14);
  c.FillRect(22, 58, 98, 106, Plaster(Rgb{206, 176, 128}, 21));
  c.FillRect(22, 100, 98, 106, Stones(Rgb{150, 140, 126}, 3, 8, 22));
  c.FillRect(22, 58, 27, 106, Planks(Rgb{120, 80, 42}, 5, true, 23));
  c.FillRect(93, 58, 98, 106, Planks(Rgb{120, 80, 42}, 5, true, 24));
  Door(c, 50, 72, 70, 106);
  Window(c, 32, 72, 42, 82, Rgb{60, 70, 90});
  Window(c, 78, 72, 88, 82, Rgb{60, 70, 90});
  std::vector<Pt> roof = {{34, 14}, {86, 14}, {112, 62}};
  // i runs 0..13, so x steps from 112 down to 8 by 8 while y alternates 63 and 68, giving a ragged
  // lower edge to the thatch.
  for (int i = 0; i <= 13; ++i) roof.push_back({112 - i * 8.0f, i % 2 ? 68.0f : 63.0f});
  roof.push_back({8, 62});
  c.FillPolygon(roof, Thatch(Rgb{214, 172, 84}, 25));
  // Darker side wedges at each end of the roof give it depth. The ridge capsule then covers the
  // join at the top.
  c.FillPolygon({{34, 14}, {8, 62}, {20, 62}, {42, 18}}, Thatch(Rgb{178, 136, 62}, 26));
  c.FillPolygon({{86, 14}, {112, 62}, {100, 62}, {78, 18}}, Thatch(Rgb{160, 120, 54}, 27));
  c.Capsule(34, 14, 86, 14, 3.5f, Rgb{170, 128, 58});
  c.FillRect(12, 60, 108, 63, TeamColour(owner));
  c.FillRect(12, 60, 108, 61, TeamLight(owner));
  Flag(c, 60, 2, 14, owner);
}

void DrawLumberHouse(Canvas& c, int owner) {
  GroundShadow(c, 64, 104, 56, 12);
  c.FillRect(12, 50, 78, 106, Planks(Rgb{160, 108, 58}, 6, true, 31));
  c.FillRect(32, 70, 58, 106, Rgb{50, 34, 24});
  c.FillRect(30, 68, 60, 71, Rgb{100, 66, 36});
  for (int i = 0; i < 3; ++i) LogEnd(c, 38.0f + 8 * i, 100, 3.6f);
  c.FillPolygon({{4, 54}, {86, 54}, {76, 14}, {14, 14}}, Shingles(Rgb{122, 80, 44}, 32));
  c.FillRect(4, 52, 86, 56, TeamColour(owner));
  c.FillRect(4, 52, 86, 53, TeamLight(owner));
  c.FillPolygon({{78, 34}, {116, 44}, {116, 50}, {78, 42}}, Planks(Rgb{140, 96, 52}, 4, false, 33));
  c.Line(81, 42, 81, 106, 3, Rgb{110, 72, 38});
  c.Line(113, 49, 113, 106, 3, Rgb{110, 72, 38});
  // The row and n limits give a pile of 3, 2 and 1 logs. Each row is shifted right by r and raised
  // 9.5 px, so logs sit in the gaps below them.
  const float r = 5.6f;
  for (int row = 0; row < 4; ++row)
    for (int i = 0; i < 3 - row / 2 && row < 3; ++i) {
      const int n = 3 - row;
      if (i >= n) continue;
      LogEnd(c, 87 + r + i * 2 * r + row * r - 4, 100 - row * 9.5f, r);
    }
  c.FillRect(2, 96, 12, 108, Rgb{132, 90, 50});
  c.FillEllipse(7, 96, 5, 2, Rgb{206, 164, 104});
  c.Line(5, 95, 12, 84, 1.6f, Rgb{120, 80, 40});
  c.FillPolygon({{10, 82}, {15, 84}, {13, 88}}, Rgb{190, 196, 206});
  Flag(c, 45, 2, 14, owner);
}

// The stone hall carries a shield with swords, drawn in that order so the swords lie on top. Two
// banners stand at x 18 and 90, and two flags point outward from both ends.
void DrawTrainHouse(Canvas& c, int owner) {
  GroundShadow(c, 62, 106, 58, 12);
  c.FillRect(8, 56, 112, 108, Stones(Rgb{160, 154, 142}, 7, 14, 41));
  c.FillPolygon({{18, 12}, {102, 12}, {118, 60}, {2, 60}}, Shingles(Rgb{104, 88, 82}, 42));
  c.FillPolygon({{18, 12}, {2, 60}, {12, 60}, {24, 16}}, Shingles(Rgb{80, 66, 62}, 43));
  c.Capsule(18, 12, 102, 12, 3, Rgb{90, 74, 68});
  c.FillRect(2, 58, 118, 62, TeamColour(owner));
  Door(c, 48, 74, 72, 108);
  Shield(c, 60, 30, 11, 14, owner);
  CrossedSwords(c, 60, 30, 9);
  for (int bx : {18, 90}) {
    c.FillRect(bx, 64, bx + 13, 96, TeamColour(owner));
    c.FillPolygon({{float(bx), 96}, {bx + 13.0f, 96}, {bx + 6.5f, 102}}, TeamColour(owner));
    c.FillRect(bx, 64, bx + 13, 67, Rgb{232, 196, 70});
    c.Line(bx + 3.0f, 90, bx + 10.0f, 72, 1.6f, Rgb{226, 230, 240});
    c.Line(bx + 3.0f, 77, bx + 8.0f, 81, 1.4f, Rgb{232, 196, 70});
  }
  Flag(c, 10, 0, 14, owner, false);
  Flag(c, 110, 0, 14, owner);
}

void DrawGoldHouse(Canvas& c, int owner) {
  GroundShadow(c, 62, 104, 56, 12);
  c.FillRect(14, 54, 106, 106, Stones(Rgb{214, 194, 146}, 8, 16, 51));
  c.FillPolygon({{26, 16}, {94, 16}, {114, 58}, {6, 58}}, Shingles(Rgb{226, 178, 58}, 52));
  c.FillRect(6, 56, 114, 60, TeamColour(owner));
  c.FillRect(48, 76, 72, 106, Rgb{70, 60, 56});
  // Bars start at x 51 and come every 5 px up to x 71, each 2 px wide, across the dark opening.
  for (int x = 51; x < 72; x += 5) c.FillRect(x, 76, x + 2, 106, Rgb{150, 150, 160});
  c.FillEllipse(60, 36, 12, 12, Rgb{168, 120, 30});
  c.FillEllipse(60, 36, 10, 10, Rgb{246, 210, 80});
  c.FillRect(57, 33, 63, 39, Rgb{168, 120, 30});
  // Each coin is a dark ellipse with a lighter one shifted up 0.6 px. The list forms a heap left
  // of the gate and a small group to its right.
  const float coins[][2] = {{22, 100}, {30, 100}, {38, 101}, {26, 95}, {34, 95}, {30, 90}, {88, 101}, {96, 100}, {92, 95}};
  for (const auto& p : coins) {
    c.FillEllipse(p[0], p[1], 4.5f, 2.6f, Rgb{168, 120, 30});
    c.FillEllipse(p[0], p[1] - 0.6f, 3.6f, 1.8f, Rgb{250, 218, 90});
  }
  Flag(c, 60, 2, 16, owner);
}

void DrawHorseHouse(Canvas& c, int owner) {
  GroundShadow(c, 60, 106, 58, 11);
  c.FillRect(6, 60, 114, 106, Planks(Rgb{150, 74, 50}, 6, true, 61));
  c.FillPolygon({{20, 22}, {100, 22}, {118, 62}, {2, 62}}, Shingles(Rgb{112, 100, 88}, 62));
  c.FillRect(2, 60, 118, 64, TeamColour(owner));
  // Two openings at x 18 and 62. Only the lower part from y 88 is filled with planks, and a
  // diagonal brace runs across that half.
  for (int dx : {18, 62}) {
    c.FillRect(dx, 72, dx + 30, 106, Rgb{46, 32, 24});
    c.FillRect(dx, 88, dx + 30, 106, Planks(Rgb{178, 120, 70}, 5, true, 63));
    c.Line(dx, 88, dx + 30.0f, 106, 2, Rgb{120, 80, 44});
  }
  // The horse shapes sit in the left opening above its lower door, so they are drawn after the
  // doors.
  const Rgb horse{132, 84, 48};
  c.FillEllipse(33, 84, 6, 8, horse);
  c.FillPolygon({{29, 82}, {37, 82}, {35, 96}, {31, 96}}, horse);
  c.FillEllipse(33, 95, 3.6f, 2.6f, Rgb{110, 70, 40});
  c.FillPolygon({{29, 77}, {31, 71}, {32, 78}}, horse);
  c.FillPolygon({{35, 78}, {36, 71}, {38, 77}}, horse);
  c.Line(33, 76, 33, 84, 2, Rgb{60, 40, 24});
  c.Set(30, 85, Rgb{20, 16, 12});
  c.Set(36, 85, Rgb{20, 16, 12});
  c.FillRect(96, 92, 116, 106, Rgb{226, 196, 98});
  for (int y = 95; y < 106; y += 4) c.FillRect(96, y, 116, y + 1, Rgb{190, 156, 70});
  c.FillRect(99, 92, 101, 106, Rgb{160, 120, 60});
  c.FillRect(111, 92, 113, 106, Rgb{160, 120, 60});
  Flag(c, 60, 6, 22, owner);
}

void DrawProduceHouse(Canvas& c, int owner) {
  GroundShadow(c, 62, 104, 56, 12);
  c.FillRect(12, 52, 104, 106, Plaster(Rgb{228, 218, 192}, 71));
  c.FillRect(12, 96, 104, 106, Stones(Rgb{140, 132, 120}, 5, 10, 72));
  for (int x : {12, 42, 74, 100}) c.FillRect(x, 52, x + 4, 96, Rgb{92, 58, 32});
  c.FillRect(12, 52, 104, 56, Rgb{92, 58, 32});
  c.FillRect(12, 74, 104, 77, Rgb{92, 58, 32});
  c.Line(16, 74, 42, 56, 3, Rgb{92, 58, 32});
  c.Line(78, 56, 100, 74, 3, Rgb{92, 58, 32});
  Door(c, 48, 80, 68, 106);
  Window(c, 22, 80, 34, 90, Rgb{250, 170, 70});
  Window(c, 82, 80, 94, 90, Rgb{250, 170, 70});
  // The chimney is drawn before the roof so the roof covers its base. The three smoke puffs grow
  // as they rise.
  c.FillRect(84, 8, 96, 36, Stones(Rgb{150, 120, 104}, 4, 6, 73));
  for (int i = 0; i < 3; ++i) c.FillEllipse(92 + i * 5.0f, 5 - i * 2.0f, 4.0f + i, 3.0f + i * 0.5f, Rgb{200, 200, 204});
  c.FillPolygon({{22, 18}, {98, 18}, {112, 54}, {4, 54}}, Shingles(Rgb{150, 72, 50}, 74));
  c.FillRect(4, 52, 112, 55, TeamColour(owner));
  c.FillEllipse(58, 36, 10, 10, Rgb{120, 124, 134});
  for (int i = 0; i < 8; ++i) {
    // Eight teeth at 45 degree steps on radius 10: i = 2 gives a = pi / 2, putting a tooth at (58,
    // 46).
    const float a = i * kPi / 4;
    c.FillEllipse(58 + 10 * std::cos(a), 36 + 10 * std::sin(a), 2.6f, 2.6f, Rgb{120, 124, 134});
  }
  c.FillEllipse(58, 36, 4, 4, Rgb{200, 190, 160});
  c.FillRect(10, 100, 26, 104, Rgb{70, 72, 80});
  c.FillRect(14, 104, 22, 110, Rgb{70, 72, 80});
  c.FillPolygon({{6, 100}, {10, 100}, {10, 103}}, Rgb{70, 72, 80});
}

void DrawMagicHouse(Canvas& c, int owner) {
  GroundShadow(c, 64, 106, 40, 10);
  // t runs 0..1 across the tower. The sine brightens the middle, and (1 - 0.4t) darkens the right
  // side: t 0 gives 0.6 and t 0.5 gives 0.6 + 0.6 x 0.8 = 1.08. The stone shader is rebuilt for
  // each pixel.
  c.FillRect(36, 44, 84, 108, [](int x, int y) {
    const float t = (x - 36) / 48.0f;
    const float k = 0.6f + 0.6f * std::sin(t * kPi) * (1 - 0.4f * t);
    return Shade(Stones(Rgb{150, 140, 168}, 6, 9, 81)(x, y), k);
  });
  c.FillEllipse(60, 108, 24, 4, Rgb{120, 110, 136});
  Door(c, 52, 84, 68, 108);
  Window(c, 56, 58, 64, 70, Rgb{120, 240, 255});
  c.FillPolygon({{60, 6}, {90, 48}, {30, 48}}, [](int x, int y) {
    // Brightness peaks at x 52 and falls off linearly with distance. Pixels where (x * 7 + y * 13)
    // % 53 == 0 become yellow specks instead.
    const float k = 0.65f + 0.5f * (1 - std::fabs(x - 52.0f) / 40.0f);
    Rgb base{120, 56, 176};
    if ((x * 7 + y * 13) % 53 == 0) return Rgb{255, 240, 120};
    return Shade(base, k);
  });
  // A flat team-coloured ellipse is painted over the base of the cone.
  c.FillEllipse(60, 47, 31, 4, TeamColour(owner));
  c.FillPolygon({{60, 0}, {64, 6}, {60, 12}, {56, 6}}, Rgb{150, 250, 255});
  c.Set(60, 4, Rgb{255, 255, 255});
  const float sparks[][2] = {{24, 30}, {96, 24}, {100, 70}, {20, 76}, {30, 14}};
  for (const auto& s : sparks) {
    c.Line(s[0] - 3, s[1], s[0] + 3, s[1], 1, Rgb{200, 240, 255});
    c.Line(s[0], s[1] - 3, s[0], s[1] + 3, 1, Rgb{200, 240, 255});
  }
}

// A dirt trapezoid with 22 stones around its edges. The fixed Rng seed 92 places the stones
// identically in every stage and every run.
void Foundation(Canvas& c) {
  c.FillPolygon({{12, 60}, {108, 60}, {114, 108}, {6, 108}}, [](int x, int y) {
    return Shade(Rgb{150, 112, 72}, 0.8f + 0.35f * Fbm(91, x * 0.12f, y * 0.12f, 3));
  });
  Rng rng(92);
  for (int i = 0; i < 22; ++i) {
    const float t = i / 22.0f;
    float x, y;
    // The first half of the stones alternate between the top and bottom edges, spread along x. The
    // rest alternate between the left and right sides, spread along y. For i 4, t is 0.18, x is 12
    // + 0.18 x 192 = 46.9 and y is 108.
    if (t < 0.5f) x = 12 + t * 2 * 96, y = i % 2 ? 60.0f : 108.0f;
    else x = i % 2 ? 10.0f + (t - 0.5f) * 4 : 110.0f - (t - 0.5f) * 4, y = 60 + (t - 0.5f) * 2 * 48;
    c.FillEllipse(x, y, rng.Range(2.5f, 4), rng.Range(2, 3), Rgb{160, 156, 150});
  }
  for (const Pt& p : std::vector<Pt>{{12, 60}, {108, 60}, {114, 106}, {6, 106}}) {
    c.Line(p.x, p.y - 10, p.x, p.y + 2, 2.5f, Rgb{170, 120, 64});
  }
  c.Line(12, 52, 108, 52, 1, Rgb{236, 230, 210});
  for (int i = 0; i < 4; ++i) c.FillRect(24 + i * 2, 80 + i * 4, 58 + i * 2, 83 + i * 4, Planks(Rgb{200, 160, 100}, 3, false, 93));
}

// Poles run from beamsTop down to 106, with two crossbeams and diagonal braces. On the right stand
// two rails, and the rungs between them take each rail's x at their height. With beamsTop 40, the
// rung at y 56 has t = 52 / 58 = 0.9, so it spans x 97 to 105.
void Scaffold(Canvas& c, int beamsTop) {
  const Rgb pole{176, 128, 70};
  for (int x : {14, 42, 78, 106}) c.Line(float(x), float(beamsTop), float(x), 106, 3, pole);
  c.Line(10, beamsTop + 4.0f, 110, beamsTop + 4.0f, 2.5f, pole);
  c.Line(10, 80, 110, 80, 2.5f, pole);
  c.Line(14, 80, 42, beamsTop + 4.0f, 2, Shade(pole, 0.85f));
  c.Line(78, beamsTop + 4.0f, 106, 80, 2, Shade(pole, 0.85f));
  c.Line(88, 108, 98, beamsTop + 10.0f, 2, Rgb{150, 104, 56});
  c.Line(96, 108, 106, beamsTop + 10.0f, 2, Rgb{150, 104, 56});
  for (int y = beamsTop + 16; y < 106; y += 7) {
    const float t = float(108 - y) / float(98 - beamsTop);
    c.Line(88 + t * 10, float(y), 96 + t * 10, float(y), 1.5f, Rgb{150, 104, 56});
  }
}

// Stage 0 is only the foundation. Stage 1 adds the stone footing and a scaffold from 40. Stage 2
// copies rows 72 and below of the finished building, skipping its shadow pixels by their r 22 and
// g 46. It then adds rafters and raises the scaffold to 30. The scaffold is drawn last so it
// stands in front.
Canvas Stage(Building kind, int owner, int stage) {
  Canvas c(120, 120);
  GroundShadow(c, 62, 106, 58, 10);
  Foundation(c);
  if (stage >= 1) c.FillRect(10, 96, 110, 108, Stones(Rgb{156, 150, 140}, 6, 12, 94));
  if (stage == 2) {
    const Canvas done = DrawBuilding(kind, owner);
    for (int y = 72; y < 120; ++y)
      for (int x = 0; x < 120; ++x)
        if (done.Opaque(x, y) && !(done.Get(x, y).r == 22 && done.Get(x, y).g == 46)) c.Set(x, y, done.Get(x, y));
    for (int i = 0; i < 6; ++i) {
      const float x = 18 + i * 17.0f;
      // Rafter feet at x 18..103 lean toward the centre: x 18 reaches 60 - 42 x 0.6 = 34.8 at y
      // 24, meeting the beam drawn from 34 to 86.
      c.Line(x, 72, 60 + (x - 60) * 0.6f, 24, 2.2f, Rgb{160, 110, 60});
    }
    c.Line(34, 24, 86, 24, 3, Rgb{160, 110, 60});
  }
  if (stage >= 1) Scaffold(c, stage == 1 ? 40 : 30);
  return c;
}

// Four L-shaped corner brackets with arms 20 long and 3 thick. Each is inset 1 px so the outline
// added afterward still fits inside the cell. For the bottom-right corner, the horizontal arm
// covers x 99..118 and y 116..118.
Canvas Overlay(Rgb colour) {
  Canvas c(120, 120);
  const int a = 20, t = 3, in = 1;
  for (int sx : {0, 1})
    for (int sy : {0, 1}) {
      const int x = sx ? 120 - in - a : in, y = sy ? 120 - in - t : in;
      c.FillRect(x, y, x + a, y + t, colour);
      const int vx = sx ? 120 - in - t : in, vy = sy ? 120 - in - a : in;
      c.FillRect(vx, vy, vx + t, vy + a, colour);
    }
  c.Outline(OutlineColour());
  return c;
}

}  // namespace

// Starts from a fully transparent 120 x 120 canvas. The owner only changes trim, flag and shield
// colours.
Canvas DrawBuilding(Building kind, int owner) {
  Canvas c(120, 120);
  switch (kind) {
    case Building::Hut: DrawHut(c, owner); break;
    case Building::LumberHouse: DrawLumberHouse(c, owner); break;
    case Building::TrainHouse: DrawTrainHouse(c, owner); break;
    case Building::GoldHouse: DrawGoldHouse(c, owner); break;
    case Building::HorseHouse: DrawHorseHouse(c, owner); break;
    case Building::ProduceHouse: DrawProduceHouse(c, owner); break;
    case Building::StrongMagicHouse: DrawMagicHouse(c, owner); break;
  }
  return c;
}

// Cells are pasted in the order given in the sheet table. Paste copies only opaque pixels, so the
// spaces between shapes stay transparent and come out as the black key.
Canvas DrawBuildingSheet(Building kind, int owner) {
  Canvas sheet(720, 120);
  sheet.Paste(DrawBuilding(kind, owner), 0, 0);
  for (int stage = 0; stage < 3; ++stage) sheet.Paste(Stage(kind, owner, stage), 120 * (stage + 1), 0);
  sheet.Paste(Overlay(Rgb{60, 240, 80}), 480, 0);
  sheet.Paste(Overlay(Rgb{250, 60, 50}), 600, 0);
  return sheet;
}

}  // namespace assets
