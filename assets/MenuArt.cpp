// Menu background and button sheets.
//
//   BG1.bmp  640 x 480, unkeyed: dusk sky, hills, a castle and a forest,
//            the title "Talvo" in block letters below the lobby lists, a Thai subtitle above them.
//   Button sheets, keyed, 320 wide, 67 px per button (button i at y 67 i):
//   x 0..159 the normal button, x 161..319 the highlighted one (159 px,
//   drawn over the normal one at the same place; column 160 stays empty).
//     MainMenu.bmp          320 x 335  single player, multiplayer, player
//                                      name, options (no action), quit
//     SinglePlayerMenu.bmp  320 x 268  start game, choose map and difficulty
//                                      (no action), back
//     MultiPlayerMenu.bmp   320 x 201  internet (no action), LAN, back
//     ConfirmMenu.bmp       320 x 134  OK, back (name screen, host set-up)
//     LANMenu.bmp           320 x 335  create game, join, enter address,
//                                      search again, back
//     WaitForStartMenu.bmp  320 x 134  start game, back
// Buttons without an action carry muted lettering.
#include <algorithm>
#include <cmath>
#include <memory>

#include "assets/Art.h"
#include "assets/PixelFont.h"
#include "assets/ThaiText.h"

namespace assets {

namespace {

constexpr int kButtonW = 160, kButtonH = 67;

struct Label {
  const char* text;
  bool active;
};

bool InButton(int x, int y) {
  const float r = 10;
  const float cx = std::clamp(x + 0.5f, 1 + r, 159 - r), cy = std::clamp(y + 0.5f, 1 + r, 66 - r);
  const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
  return x >= 1 && x < 159 && y >= 1 && y < 66 && dx * dx + dy * dy <= r * r;
}

int EdgeDistance(int x, int y) {
  int d = 0;
  while (d < 8 && InButton(x - d - 1, y) && InButton(x + d + 1, y) && InButton(x, y - d - 1) &&
         InButton(x, y + d + 1))
    ++d;
  return d;
}

// The button face: dark wood in a gold frame, warmer and lit when highlighted.
Canvas ButtonFace(bool lit) {
  Canvas c(kButtonW, kButtonH);
  for (int y = 0; y < kButtonH; ++y)
    for (int x = 0; x < kButtonW; ++x) {
      if (!InButton(x, y)) continue;
      const int d = EdgeDistance(x, y);
      const float t = y / float(kButtonH);
      Rgb wood = lit ? Mix(Rgb{150, 104, 58}, Rgb{96, 62, 32}, t) : Mix(Rgb{98, 66, 40}, Rgb{54, 36, 22}, t);
      wood = Shade(wood, 0.9f + 0.2f * Noise(12, x * 0.04f, y * 0.6f));
      Rgb col = wood;
      if (d <= 1) col = lit ? Rgb{255, 230, 130} : Rgb{200, 156, 62};
      else if (d == 2) col = lit ? Rgb{200, 150, 60} : Rgb{120, 86, 34};
      else if (d == 3) col = Rgb{40, 26, 16};
      else if (lit && d <= 7) col = Mix(wood, Rgb{255, 210, 120}, (8 - d) * 0.08f);
      c.Set(x, y, col);
    }
  return c;
}

std::unique_ptr<ThaiText> FittingFont(const std::string& text, int maxWidth) {
  for (int size = 22; size >= 12; size -= 2) {
    auto font = std::make_unique<ThaiText>(size);
    if (!font->Ok() || font->TextWidth(text) <= maxWidth) return font;
  }
  return std::make_unique<ThaiText>(12);
}

Canvas ButtonSheet(const std::vector<Label>& labels) {
  Canvas sheet(320, kButtonH * int(labels.size()));
  for (size_t i = 0; i < labels.size(); ++i) {
    const auto font = FittingFont(labels[i].text, 138);
    for (int lit = 0; lit < 2; ++lit) {
      Canvas b = ButtonFace(lit != 0);
      Rgb ink = lit ? Rgb{255, 240, 120} : Rgb{246, 232, 200};
      if (!labels[i].active) ink = lit ? Rgb{210, 196, 160} : Rgb{160, 146, 120};
      font->DrawCentred(b, labels[i].text, 80, 33, ink, Rgb{30, 18, 10});
      const int y = kButtonH * int(i);
      if (lit) sheet.PasteRegion(b, 0, 0, 159, kButtonH, 161, y);
      else sheet.PasteRegion(b, 0, 0, 160, kButtonH, 0, y);
    }
  }
  return sheet;
}

Rgb SkyAt(int x, int y) {
  const float t = y / 330.0f;
  Rgb c = t < 0.55f ? Mix(Rgb{28, 30, 78}, Rgb{110, 70, 120}, t / 0.55f)
                    : Mix(Rgb{110, 70, 120}, Rgb{250, 160, 80}, (t - 0.55f) / 0.45f);
  const float sun = std::hypot(x - 470.0f, y - 285.0f);
  if (sun < 120) c = Mix(c, Rgb{255, 220, 140}, (1 - sun / 120) * 0.6f);
  if (sun < 28) c = Rgb{255, 236, 180};
  return c;
}

float Ridge(uint32_t seed, int x, float base, float amp, float scale) {
  return base - amp * Fbm(seed, x / scale, 0.5f, 4);
}

void Castle(Canvas& c) {
  const Rgb stone{44, 36, 60};
  auto tower = [&](int x0, int x1, int top) {
    c.FillRect(x0, top, x1, 340, stone);
    for (int x = x0; x < x1; x += 6) c.FillRect(x, top - 5, x + 3, top, stone);
  };
  c.FillPolygon({{400, 345}, {450, 300}, {610, 300}, {640, 345}}, Rgb{38, 44, 50});
  tower(450, 600, 262);
  tower(440, 470, 212);
  tower(580, 610, 222);
  tower(505, 545, 200);
  c.FillPolygon({{500, 200}, {525, 166}, {550, 200}}, Rgb{60, 30, 60});
  c.Line(525, 166, 525, 148, 2, stone);
  c.FillPolygon({{526, 148}, {544, 153}, {526, 158}}, Rgb{200, 40, 40});
  for (int wx : {452, 520, 592}) c.FillRect(wx, 240, wx + 5, 250, Rgb{255, 200, 90});
  c.FillRect(516, 286, 534, 300, Rgb{255, 190, 80});
}

void Forest(Canvas& c, Rng& rng) {
  for (int i = 0; i < 90; ++i) {
    const float x = rng.Range(-10, 650), base = rng.Range(366, 384);
    const float h = rng.Range(26, 48), w = h * 0.32f;
    const Rgb col = Mix(Rgb{20, 44, 36}, Rgb{34, 64, 44}, rng.Unit());
    c.FillPolygon({{x, base - h}, {x + w, base}, {x - w, base}}, col);
  }
}

Canvas Background() {
  Canvas c(640, 480);
  c.FillRect(0, 0, 640, 480, SkyAt);
  Rng rng(0xB61);
  for (int i = 0; i < 80; ++i) c.Set(rng.Below(640), rng.Below(140), Rgb{230, 230, 255});
  for (int x = 0; x < 640; ++x) {
    const int far = int(Ridge(31, x, 320, 110, 160));
    const int near = int(Ridge(32, x, 360, 55, 90));
    for (int y = far; y < 480; ++y) c.Set(x, y, Mix(Rgb{96, 86, 140}, Rgb{130, 110, 150}, (y - far) / 60.0f));
    for (int y = near; y < 480; ++y) c.Set(x, y, Shade(Rgb{52, 70, 70}, 0.9f + 0.2f * Noise(33, x * 0.1f, y * 0.1f)));
  }
  Castle(c);
  Forest(c, rng);
  c.FillRect(0, 372, 640, 480, [](int x, int y) {
    const float k = 0.75f + 0.3f * Fbm(34, x / 40.0f, y / 18.0f, 3) + (y - 372) * 0.002f;
    return Shade(Rgb{60, 104, 46}, k);
  });
  c.FillPolygon({{300, 480}, {420, 480}, {372, 392}, {356, 392}}, [](int x, int y) {
    return Shade(Rgb{150, 120, 80}, 0.85f + 0.25f * Noise(35, x * 0.2f, y * 0.2f));
  });
  // The lobby's lists and name edit cover x 216-609, y 48-409: the title
  // stands in the grass below them and the subtitle in the band above.
  BlockStyle title;
  title.block = 7;
  title.shadowOffset = 3;
  title.shadow = Rgb{26, 16, 30};
  const int w = BlockTextWidth("Talvo", title.block);
  DrawBlockText(c, "Talvo", 628 - w, 410, title);
  ThaiText sub(24);
  sub.DrawCentred(c, "เกมวางแผนการรบ", 412, 26, Rgb{255, 230, 150}, Rgb{30, 16, 30});
  return c;
}

}  // namespace

std::vector<Picture> DrawMenuPictures() {
  std::vector<Picture> out;
  out.push_back({"BG1.bmp", Background(), false});
  out.push_back({"MainMenu.bmp",
                 ButtonSheet({{"ผู้เล่นคนเดียว", true},
                              {"ผู้เล่นหลายคน", true},
                              {"ตั้งชื่อผู้เล่น", true},
                              {"ตัวเลือก", false},
                              {"ออกจากเกม", true}}),
                 true});
  out.push_back({"SinglePlayerMenu.bmp",
                 ButtonSheet({{"เริ่มเกม", true}, {"เลือกแผนที่", false}, {"ระดับความยาก", false}, {"ย้อนกลับ", true}}),
                 true});
  out.push_back({"MultiPlayerMenu.bmp",
                 ButtonSheet({{"อินเทอร์เน็ต", false}, {"เล่นผ่านแลน", true}, {"ย้อนกลับ", true}}), true});
  out.push_back({"ConfirmMenu.bmp", ButtonSheet({{"ตกลง", true}, {"ย้อนกลับ", true}}), true});
  out.push_back({"LANMenu.bmp",
                 ButtonSheet({{"สร้างเกม", true},
                              {"เข้าร่วม", true},
                              {"ระบุที่อยู่", true},
                              {"ค้นหาเกม", true},
                              {"ย้อนกลับ", true}}),
                 true});
  out.push_back({"WaitForStartMenu.bmp", ButtonSheet({{"เริ่มเกม", true}, {"ย้อนกลับ", true}}), true});
  return out;
}

}  // namespace assets
