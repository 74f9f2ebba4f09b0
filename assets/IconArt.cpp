// Command icons of the side panel.
//
//   TalvoIcon.bmp  60 x 510, unkeyed: one row of 30 px per command key, the
//   normal button at x 0 and the pressed (sunken) one at x 30.
//     row  0 Create_Hut             row  9 Create_StrongMagicHouse
//     row  1 Create_LumberHouse     row 10 Stop_Walk
//     row  2 Sell_Lumber (-> gold)  row 11 Attack_Someone
//     row  3 Create_Normal_Man      row 12 Train_Sward_Soldier
//     row  4 Create_FoodHouse       row 13 Train_Shotgun_Soldier
//     row  5 Create_HorseHouse      row 14 Train_Artilleryman
//     row  6 Create_TrainHouse      row 15 Train_Cavalryman
//     row  7 Create_ProduceHouse    row 16 Sell_Lumber_get_food
//     row  8 Create_GoldHouse
#include <cmath>

#include "assets/Art.h"

namespace assets {

namespace {

// Side of a glyph. A button is 30 px with a 2 px bevel on every edge, which leaves exactly 26 px
// inside for the glyph.
constexpr int kGlyph = 26;

Canvas BuildingGlyph(Building kind) {
  // Takes the building at frame 0, keeps a 116 x 112 box starting at x 2, and box-shrinks it to 26
  // x 25. A shrunk pixel is opaque only when at least half of its source pixels were.
  return DrawBuilding(kind, 0).Crop(2, 0, 116, 112).Shrink(kGlyph, kGlyph - 1);
}

Canvas FigureGlyph(bool soldier) {
  // Facing 3 is south-east in the man sheet. The middle 30 of the 40 columns are shrunk to 19 x 25
  // and placed at x 4, leaving 4 px on the left and 3 on the right of the 26 px glyph.
  Canvas fig = DrawManFigure(soldier, 0, 3, 0).Crop(5, 0, 30, 40);
  Canvas out(kGlyph, kGlyph);
  out.Paste(fig.Shrink(19, 25), 4, 0);
  return out;
}

// Returns a fresh glyph canvas, so SellGlyph starts from the log and draws the rest over it. The
// body rises 3 px towards the cut end, which gets a dark rim, a light face and a single pith
// pixel.
Canvas Log(float x, float y, float len) {
  Canvas c(kGlyph, kGlyph);
  c.Capsule(x, y + 3, x + len, y, 3.2f, Rgb{136, 88, 46});
  c.FillEllipse(x + len, y, 3.0f, 3.0f, Rgb{96, 60, 30});
  c.FillEllipse(x + len, y, 2.2f, 2.2f, Rgb{226, 184, 120});
  c.Set(int(x + len), int(y), Rgb{170, 120, 70});
  return c;
}

// A dark rim ellipse with a face one pixel smaller, a 2 x 2 centre mark from the half-open
// FillRect, and one highlight pixel towards the upper left.
void Coin(Canvas& c, float x, float y, float r) {
  c.FillEllipse(x, y, r, r, Rgb{150, 104, 20});
  c.FillEllipse(x, y, r - 1, r - 1, Rgb{250, 212, 70});
  c.FillRect(int(x - 1), int(y - 1), int(x + 1), int(y + 1), Rgb{190, 140, 30});
  c.Set(int(x - r * 0.5f), int(y - r * 0.5f), Rgb{255, 250, 210});
}

void ArrowRight(Canvas& c, float x, float y) {
  c.Line(x, y, x + 6, y, 2, Rgb{250, 250, 240});
  c.FillPolygon({{x + 5, y - 3.5f}, {x + 9, y}, {x + 5, y + 3.5f}}, Rgb{250, 250, 240});
}

// A tied sheaf of wheat, its ears at (x, y).
void Wheat(Canvas& c, float x, float y) {
  // Five stalks run from a narrow foot at y + 12 and spread out to y + 2. Outer ears sit lower by
  // 0.8 px per step from the middle, and the band at y + 7 ties the stalks.
  for (int i = -2; i <= 2; ++i) c.Line(x + i * 0.6f, y + 12, x + i * 2.0f, y + 2, 1, Rgb{196, 156, 64});
  for (int i = -2; i <= 2; ++i) {
    const float ex = x + i * 2.2f, ey = y + std::abs(i) * 0.8f;
    c.FillEllipse(ex, ey, 1.3f, 2.8f, Rgb{244, 206, 96});
    c.Set(int(ex), int(ey - 2), Rgb{255, 236, 150});
  }
  c.FillRect(int(x - 2), int(y + 7), int(x + 3), int(y + 8), Rgb{150, 96, 40});
}

Canvas SellGlyph(bool food) {
  Canvas c = Log(2, 6, 7);
  ArrowRight(c, 8, 14);
  if (food) {
    c.FillEllipse(19, 19, 6.5f, 4.6f, Rgb{140, 80, 30});
    c.FillEllipse(19, 18.2f, 5.8f, 3.8f, Rgb{222, 160, 78});
    for (int k = -1; k <= 1; ++k) c.Line(17.0f + 3 * k, 16, 19.0f + 3 * k, 20, 1, Rgb{150, 92, 36});
    Wheat(c, 19, 4);
  } else {
    // Coins are drawn from the bottom up, so each one covers part of the coin below it.
    Coin(c, 19, 20, 4.5f);
    Coin(c, 21, 15, 4.5f);
    Coin(c, 18, 10, 4.5f);
  }
  return c;
}

Canvas FoodHouseGlyph() {
  Canvas c(kGlyph, kGlyph);
  c.FillPolygon({{2, 12}, {13, 3}, {24, 12}}, Rgb{170, 70, 50});
  c.FillRect(4, 12, 22, 24, Rgb{200, 150, 90});
  c.FillRect(7, 16, 12, 24, Rgb{90, 60, 36});
  Wheat(c, 19, 12);
  return c;
}

Canvas StopGlyph() {
  Canvas c(kGlyph, kGlyph);
  std::vector<Pt> oct;
  for (int i = 0; i < 8; ++i) {
    // The half-step offset (22.5 degrees) puts flat edges at the top, bottom and sides. The red
    // face is the same octagon scaled by 0.82 around (13, 13): radius 11.5 becomes about 9.4,
    // which leaves a white border of about 2 px.
    const float a = (i + 0.5f) * 3.14159f / 4;
    oct.push_back({13 + 11.5f * std::cos(a), 13 + 11.5f * std::sin(a)});
  }
  c.FillPolygon(oct, Rgb{250, 250, 250});
  for (Pt& p : oct) p = {13 + (p.x - 13) * 0.82f, 13 + (p.y - 13) * 0.82f};
  c.FillPolygon(oct, Rgb{210, 36, 30});
  c.FillRect(6, 11, 20, 15, Rgb{250, 250, 250});
  return c;
}

Canvas SwordsGlyph() {
  Canvas c(kGlyph, kGlyph);
  for (int d : {-1, 1}) {
    // For d = -1 the blade runs from (3, 3) to (21, 19), and for d = 1 it runs from (23, 3) to (5,
    // 19). The crossguard and grip are drawn at each blade's lower end, and the grip points
    // outward on whichever side that end lies.
    const float x0 = d < 0 ? 3 : 23, x1 = d < 0 ? 21 : 5;
    c.Line(x0, 3, x1, 19, 2.6f, Rgb{226, 230, 240});
    c.Line(x1 - d * 3.0f, 16, x1 + d * 2.0f, 22, 2.4f, Rgb{232, 196, 70});
    c.Line(x1, 19, x1 + (x1 > 13 ? 3.0f : -3.0f), 23, 2.4f, Rgb{120, 70, 36});
  }
  return c;
}

Canvas MusketGlyph() {
  Canvas c(kGlyph, kGlyph);
  c.Line(9, 17, 23, 3, 2.2f, Rgb{96, 100, 112});
  c.Line(10, 16, 22, 4, 1, Rgb{160, 166, 180});
  c.FillPolygon({{2, 23}, {4, 19}, {12, 13}, {14, 16}, {7, 22}, {5, 25}}, Rgb{140, 90, 46});
  c.Line(9, 19, 11, 21, 1, Rgb{200, 170, 80});
  c.FillPolygon({{23, 0}, {26, 2}, {25, 5}}, Rgb{255, 200, 60});
  return c;
}

Canvas CannonGlyph() {
  Canvas c(kGlyph, kGlyph);
  c.Capsule(4, 15, 21, 8, 3.6f, Rgb{70, 74, 86});
  c.FillEllipse(22, 8, 3.2f, 3.2f, Rgb{40, 42, 50});
  c.FillPolygon({{5, 20}, {16, 14}, {19, 20}}, Rgb{140, 90, 46});
  c.FillEllipse(12, 20, 4.5f, 4.5f, Rgb{110, 70, 36});
  c.FillEllipse(12, 20, 2.5f, 2.5f, Rgb{170, 120, 70});
  c.FillEllipse(22, 22, 2.2f, 2.2f, Rgb{50, 52, 60});
  return c;
}

Canvas HorseGlyph() {
  Canvas c(kGlyph, kGlyph);
  const Rgb horse{150, 96, 54};
  c.FillPolygon({{9, 6}, {16, 5}, {20, 12}, {22, 24}, {12, 24}, {10, 16}, {4, 17}, {2, 13}}, horse);
  c.FillPolygon({{10, 6}, {11, 1}, {13, 5}}, horse);
  c.Line(16, 5, 21, 20, 2, Rgb{70, 44, 24});
  c.Set(9, 9, Rgb{20, 16, 12});
  c.FillEllipse(3.5f, 15, 1.8f, 1.5f, Rgb{110, 70, 40});
  c.Line(24, 1, 6, 24, 1.5f, Rgb{200, 180, 140});
  c.FillPolygon({{24, 0}, {25, 4}, {22, 2}}, Rgb{220, 224, 236});
  return c;
}

// Row numbers follow the command table in the header. Row 16, and any row number not listed here,
// gets the food-for-lumber glyph.
Canvas Glyph(int row) {
  switch (row) {
    case 0: return BuildingGlyph(Building::Hut);
    case 1: return BuildingGlyph(Building::LumberHouse);
    case 2: return SellGlyph(false);
    case 3: return FigureGlyph(false);
    case 4: return FoodHouseGlyph();
    case 5: return BuildingGlyph(Building::HorseHouse);
    case 6: return BuildingGlyph(Building::TrainHouse);
    case 7: return BuildingGlyph(Building::ProduceHouse);
    case 8: return BuildingGlyph(Building::GoldHouse);
    case 9: return BuildingGlyph(Building::StrongMagicHouse);
    case 10: return StopGlyph();
    case 11: return SwordsGlyph();
    case 12: return FigureGlyph(true);
    case 13: return MusketGlyph();
    case 14: return CannonGlyph();
    case 15: return HorseGlyph();
    default: return SellGlyph(true);
  }
}

// A bevelled 30 x 30 button; pressed ones are darker and sunken.
void Button(Canvas& c, int x0, int y0, bool pressed) {
  // A vertical gradient with t going from 0 to 1 down the button. Pressed buttons are shaded by
  // 0.72, and their light and dark bevel colours are swapped so the button looks sunken.
  c.FillRect(x0, y0, x0 + 30, y0 + 30, [=](int, int y) {
    const float t = (y - y0) / 30.0f;
    return Shade(Mix(Rgb{96, 108, 140}, Rgb{52, 60, 84}, t), pressed ? 0.72f : 1.0f);
  });
  const Rgb light{170, 182, 214}, dark{22, 26, 38};
  const Rgb top = pressed ? dark : light, bottom = pressed ? light : dark;
  c.FillRect(x0, y0, x0 + 30, y0 + 2, top);
  c.FillRect(x0, y0, x0 + 2, y0 + 30, top);
  c.FillRect(x0, y0 + 28, x0 + 30, y0 + 30, bottom);
  c.FillRect(x0 + 28, y0, x0 + 30, y0 + 30, bottom);
}

}  // namespace

Canvas DrawIconSheet() {
  Canvas sheet(60, 510);
  // 17 rows of 30 px give the sheet's 510 px height.
  for (int row = 0; row < 17; ++row) {
    Canvas glyph = Glyph(row);
    // Each glyph is outlined once, before it is pasted, and the same outlined glyph is used for
    // both the normal and the pressed button.
    glyph.Outline(OutlineColour());
    for (int pressed = 0; pressed < 2; ++pressed) {
      const int x0 = 30 * pressed, y0 = 30 * row;
      Button(sheet, x0, y0, pressed != 0);
      // PasteRegion copies only opaque pixels, so the button shows through the glyph. The pressed
      // copy moves one pixel right and down and is cut to 25 x 25, so it still ends at offset 28,
      // where the bevel starts. For example, 2 + 1 + 25 = 28, the same as 2 + 26 for the normal
      // button.
      sheet.PasteRegion(glyph, 0, 0, 26 - pressed, 26 - pressed, x0 + 2 + pressed, y0 + 2 + pressed);
    }
  }
  return sheet;
}

}  // namespace assets
