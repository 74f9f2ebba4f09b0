// Workers and sword soldiers, drawn as small three-quarter-view figures that
// turn to each of the eight facings.
//
// Sheet (man1 / man2 workers, soilder / soilder2 sword soldiers), 800 x 960:
//   24 rows x 20 columns of 40 x 40 cells; the column is the frame.
//   rows 0..7    walking, one row per facing (0 W, 1 SW, 2 S, 3 SE, 4 E,
//                5 NE, 6 N, 7 NW), frames 0..19 a full stride cycle
//   rows 8..15   worker: walking with a log on the shoulder (frames 0..19)
//                soldier: sword strike, frames 0..4 (the blow lands at 3)
//   rows 16..23  worker: axe swing, frames 0..6 (the axe bites at 5)
//                soldier: the strike again (never used)
//   selection marks, 40 x 40 each, drawn at odd offsets over unused cells:
//     worker  own (283, 642), other (323, 642)
//     soldier own (203, 322), other (243, 322)
//   Cells a mark touches hold nothing else; every other unused cell repeats
//   a frame of its row so a stray frame number still shows the man.
#include <algorithm>
#include <cmath>
#include <functional>

#include "assets/Art.h"

namespace assets {

namespace {

constexpr float kPi = 3.14159265f;

struct V3 {
  float l = 0, f = 0, h = 0;  // to the man's right, forward, up
};

V3 Add(V3 a, V3 b) { return {a.l + b.l, a.f + b.f, a.h + b.h}; }
V3 Mul(V3 a, float k) { return {a.l * k, a.f * k, a.h * k}; }

const Rgb kSkin{236, 186, 140};
const Rgb kHair{92, 58, 30};
const Rgb kBoot{86, 56, 32};
const Rgb kTrousers{118, 86, 54};
const Rgb kStraw{222, 190, 96};
const Rgb kWood{150, 100, 52};
const Rgb kSteel{186, 192, 204};
const Rgb kMail{142, 148, 160};
const Rgb kGold{232, 196, 70};
const Rgb kBark{124, 82, 44};

// One figure in one cell: parts are queued with a depth and drawn back to
// front, so the far arm goes behind the body and the near one in front.
class Figure {
 public:
  explicit Figure(int facing) {
    static const float dirs[8][2] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};
    const float len = std::sqrt(dirs[facing][0] * dirs[facing][0] + dirs[facing][1] * dirs[facing][1]);
    fx_ = dirs[facing][0] / len, fy_ = dirs[facing][1] / len;
    rx_ = -fy_, ry_ = fx_;
  }

  Pt Project(V3 p) const {
    const float X = p.l * rx_ + p.f * fx_, Y = p.l * ry_ + p.f * fy_;
    return {20.0f + X, 35.0f + 0.5f * Y - p.h};
  }
  float Depth(V3 p) const { return p.l * ry_ + p.f * fy_; }
  // How much a local direction faces the viewer (south and up).
  float Facing(V3 n) const { return Depth(n) * 0.894f + n.h * 0.447f; }
  // Local direction of a screen-space sphere normal.
  V3 ToLocal(float sx, float sy, float sz) const {
    const float X = sx, Y = -sy * -0.447f + sz * 0.894f, Z = -sy * 0.894f + sz * 0.447f;
    return {X * rx_ + Y * ry_, X * fx_ + Y * fy_, Z};
  }

  void Limb(V3 a, V3 b, float r, Rgb c, float bias = 0) {
    Queue((Depth(a) + Depth(b)) / 2 + bias, [=](Canvas& cv) {
      const Pt pa = Project(a), pb = Project(b);
      cv.Capsule(pa.x, pa.y, pb.x, pb.y, r, c);
    });
  }
  void Ball(V3 c, float r, Rgb col, float bias = 0) {
    Queue(Depth(c) + bias, [=](Canvas& cv) {
      const Pt p = Project(c);
      cv.Capsule(p.x, p.y, p.x, p.y, r, col);
    });
  }
  void Queue(float depth, std::function<void(Canvas&)> draw) {
    items_.push_back({depth, int(items_.size()), std::move(draw)});
  }
  void Render(Canvas& cv) {
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.depth < b.depth; });
    for (const Item& it : items_) it.draw(cv);
  }

 private:
  struct Item {
    float depth;
    int order;
    std::function<void(Canvas&)> draw;
  };
  float fx_, fy_, rx_, ry_;
  std::vector<Item> items_;
};

struct Pose {
  V3 rightFoot, leftFoot, rightHand, leftHand;
  float bob = 0;
};

Pose WalkPose(int frame) {
  const float p = 2 * kPi * float(frame) / 20.0f;
  Pose pose;
  pose.rightFoot = {2.0f, 4.2f * std::sin(p), 1.6f * std::max(0.0f, std::cos(p))};
  pose.leftFoot = {-2.0f, -4.2f * std::sin(p), 1.6f * std::max(0.0f, -std::cos(p))};
  pose.rightHand = {4.9f, -3.2f * std::sin(p), 13.2f};
  pose.leftHand = {-4.9f, 3.2f * std::sin(p), 13.2f};
  pose.bob = 0.8f * std::fabs(std::cos(p));
  return pose;
}

Pose StancePose() {
  Pose pose;
  pose.rightFoot = {2.2f, 2.8f, 0};
  pose.leftFoot = {-2.2f, -2.4f, 0};
  return pose;
}

void AddLegs(Figure& fig, const Pose& pose, Rgb trousers) {
  for (const V3& foot : {pose.rightFoot, pose.leftFoot}) {
    const V3 hip{foot.l, 0, 12.0f + pose.bob};
    const V3 ankle{foot.l, foot.f, foot.h + 1.4f};
    fig.Limb(hip, ankle, 1.8f, trousers, -40 + fig.Depth(foot) * 0.1f);
    fig.Ball({foot.l, foot.f + 0.7f, foot.h + 1.0f}, 1.7f, kBoot, -39 + fig.Depth(foot) * 0.1f);
  }
}

void AddTorso(Figure& fig, float bob, Rgb cloth, bool soldier, int owner) {
  for (float side : {-1.7f, 1.7f}) fig.Limb({side, 0, 12.5f + bob}, {side, 0, 19.5f + bob}, 3.3f, soldier ? kMail : cloth);
  if (soldier) {
    fig.Limb({0, -2.6f, 19.0f + bob}, {0, -3.6f, 8.0f + bob}, 3.6f, TeamDark(owner), -0.3f);
    fig.Limb({0, 1.9f, 12.0f + bob}, {0, 1.9f, 18.5f + bob}, 2.9f, TeamColour(owner), 0.2f);
    fig.Ball({-4.2f, 0, 19.8f + bob}, 2.0f, kSteel, 0.1f);
    fig.Ball({4.2f, 0, 19.8f + bob}, 2.0f, kSteel, 0.1f);
  } else {
    fig.Limb({-3.2f, 0.4f, 12.6f + bob}, {3.2f, 0.4f, 12.6f + bob}, 1.0f, Rgb{90, 60, 30}, 0.3f);
  }
}

void AddArm(Figure& fig, float side, V3 hand, float bob, Rgb sleeve) {
  const V3 shoulder{side * 4.3f, 0, 19.2f + bob};
  fig.Limb(shoulder, hand, 1.4f, sleeve, 0.6f);
  fig.Ball(hand, 1.4f, kSkin, 0.7f);
}

// Head with face, hair or helmet; the hat or crest on top.
void AddHead(Figure& fig, float bob, bool soldier, int owner) {
  const V3 c{0, 0.3f, 25.6f + bob};
  const float r = 4.3f;
  fig.Queue(fig.Depth(c) + 0.5f, [=, &fig](Canvas& cv) {
    const Pt p = fig.Project(c);
    for (int y = int(p.y - r - 1); y <= int(p.y + r + 1); ++y)
      for (int x = int(p.x - r - 1); x <= int(p.x + r + 1); ++x) {
        const float sx = (x + 0.5f - p.x) / r, sy = (y + 0.5f - p.y) / r;
        const float d2 = sx * sx + sy * sy;
        if (d2 > 1) continue;
        const V3 n = fig.ToLocal(sx, sy, std::sqrt(1 - d2));
        const float light = 0.8f + 0.35f * std::max(0.0f, -sx * 0.5f - sy * 0.7f);
        Rgb col = kSkin;
        if (soldier && (n.h > -0.05f || n.f < -0.45f)) col = kSteel;
        else if (!soldier && (n.f < -0.3f || n.h > 0.55f)) col = kHair;
        cv.Set(x, y, Shade(col, light));
      }
    for (float side : {-1.0f, 1.0f}) {
      const V3 n{0.42f * side, 0.9f, -0.05f};
      if (fig.Facing(n) < 0.12f) continue;
      const Pt e = fig.Project(Add(c, Mul(n, r)));
      cv.Set(int(e.x), int(e.y), Rgb{40, 26, 20});
    }
    const V3 nose{0, 1.0f, -0.3f};
    if (fig.Facing(nose) > -0.35f) {
      const Pt e = fig.Project(Add(c, Mul(nose, r * 1.12f)));
      cv.Set(int(e.x), int(e.y), Shade(kSkin, 0.8f));
    }
  });
  if (soldier) {
    fig.Limb(Add(c, {0, -3.8f, 3.6f}), Add(c, {0, 2.2f, 4.4f}), 1.4f, TeamLight(owner), 1.2f);
  } else {
    fig.Queue(fig.Depth(c) + 1.0f, [=, &fig](Canvas& cv) {
      const Pt b = fig.Project(Add(c, {0, 0, 3.2f}));
      cv.FillEllipse(b.x, b.y, 6.6f, 3.0f, [&](int x, int y) {
        return Shade(kStraw, 0.85f + 0.25f * float((x + y) % 3 == 0));
      });
      const Pt t = fig.Project(Add(c, {0, 0, 4.6f}));
      cv.FillEllipse(t.x, t.y - 0.5f, 3.6f, 2.4f, Lighten(kStraw, 0.15f));
    });
  }
}

// A flat tool blade: a quad around `at`, spanning `along` and `across`.
void AddBlade(Figure& fig, V3 at, V3 along, V3 across, Rgb col, float bias) {
  fig.Queue(fig.Depth(at) + bias, [=, &fig](Canvas& cv) {
    std::vector<Pt> quad = {fig.Project(Add(at, Mul(along, -1))), fig.Project(Add(at, along)),
                            fig.Project(Add(Add(at, along), across)),
                            fig.Project(Add(Add(at, Mul(along, -1)), across))};
    cv.FillPolygon(quad, col);
  });
}

void AddShield(Figure& fig, V3 centre, int owner) {
  const V3 n{-0.35f, 0.94f, 0};
  const V3 a{0.94f, 0.35f, 0}, b{0, 0, 1};
  const bool front = fig.Facing(n) > 0;
  fig.Queue(fig.Depth(centre) + 0.8f, [=, &fig](Canvas& cv) {
    std::vector<Pt> rim, face;
    for (int i = 0; i < 20; ++i) {
      const float t = 2 * kPi * i / 20;
      rim.push_back(fig.Project(Add(centre, Add(Mul(a, 4.6f * std::cos(t)), Mul(b, 4.6f * std::sin(t))))));
      face.push_back(fig.Project(Add(centre, Add(Mul(a, 3.6f * std::cos(t)), Mul(b, 3.6f * std::sin(t))))));
    }
    cv.FillPolygon(rim, front ? kGold : Shade(kWood, 0.8f));
    cv.FillPolygon(face, front ? TeamColour(owner) : kWood);
    if (front) {
      const Pt boss = fig.Project(centre);
      cv.FillEllipse(boss.x, boss.y, 1.3f, 1.3f, kGold);
    }
  });
}

V3 SwingDir(float deg, float tilt) {
  const float t = deg * kPi / 180;
  return {tilt * std::sin(t), std::cos(t), std::sqrt(1 - tilt * tilt) * std::sin(t)};
}

void AddSword(Figure& fig, V3 hand, V3 dir) {
  const V3 across{dir.f, -dir.l, 0};
  fig.Limb(Add(hand, Mul(across, -1.8f)), Add(hand, Mul(across, 1.8f)), 0.7f, kGold, 0.9f);
  fig.Limb(Add(hand, Mul(dir, 1.0f)), Add(hand, Mul(dir, 12.5f)), 0.8f, Lighten(kSteel, 0.3f), 0.9f);
}

void DrawWorker(Figure& fig, int owner, int row, int frame) {
  const Rgb tunic = TeamColour(owner);
  Pose pose = row < 16 ? WalkPose(frame) : StancePose();
  if (row >= 16) {
    static const float angles[7] = {60, 110, 145, 120, 40, -20, 15};
    const float th = angles[frame % 7];
    const V3 pivot{0.8f, 2.0f, 18.0f};
    const float tilt = 0.5f, t = th * kPi / 180;
    const V3 dir = SwingDir(th, tilt);
    pose.rightHand = Add(pivot, Mul(dir, 3.2f));
    pose.leftHand = Add(pivot, Mul(dir, 1.8f));
    const V3 head = Add(pivot, Mul(dir, 14.0f));
    fig.Limb(Add(pivot, Mul(dir, 0.5f)), head, 0.9f, kWood, 0.9f);
    const V3 lead{-tilt * std::cos(t), std::sin(t), -std::sqrt(1 - tilt * tilt) * std::cos(t)};
    AddBlade(fig, head, Mul(dir, 2.0f), Mul(lead, 4.2f), kSteel, 1.0f);
    if (frame % 7 == 5) {
      for (int i = 0; i < 4; ++i)
        fig.Ball({-2.0f + 1.6f * i, 10.0f + (i % 2), 1.0f + 2.0f * (i % 3)}, 0.6f, Rgb{214, 170, 110}, 2);
    }
  } else if (row >= 8) {
    pose.rightHand = {3.6f, 1.6f, 20.5f};
    fig.Limb({4.2f, -7.5f, 19.0f + pose.bob}, {3.0f, 7.0f, 24.5f + pose.bob}, 2.3f, kBark, 1.5f);
    fig.Ball({3.0f, 7.0f, 24.5f + pose.bob}, 1.6f, Rgb{214, 176, 118}, 1.6f);
  }
  AddLegs(fig, pose, kTrousers);
  AddTorso(fig, pose.bob, tunic, false, owner);
  AddArm(fig, 1, pose.rightHand, pose.bob, Shade(tunic, 0.75f));
  AddArm(fig, -1, pose.leftHand, pose.bob, Shade(tunic, 0.75f));
  AddHead(fig, pose.bob, false, owner);
}

void DrawSoldier(Figure& fig, int owner, int row, int frame) {
  Pose pose = row < 8 ? WalkPose(frame) : StancePose();
  V3 swordDir{0, 0.35f, 0.94f};
  if (row < 8) {
    pose.rightHand = {4.6f, 1.5f - 1.5f * std::sin(2 * kPi * frame / 20.0f), 14.0f};
    pose.leftHand = {-4.4f, 2.6f, 15.0f};
  } else {
    static const float angles[5] = {100, 140, 60, -5, 40};
    swordDir = SwingDir(angles[frame % 5], 0.55f);
    const V3 pivot{2.6f, 1.5f, 18.0f};
    pose.rightHand = Add(pivot, Mul(swordDir, 3.4f));
    pose.leftHand = {-3.6f, 3.6f, 16.0f};
  }
  AddSword(fig, pose.rightHand, swordDir);
  AddShield(fig, Add(pose.leftHand, {-0.6f, 1.0f, 0.5f}), owner);
  AddLegs(fig, pose, Rgb{96, 84, 76});
  AddTorso(fig, pose.bob, kMail, true, owner);
  AddArm(fig, 1, pose.rightHand, pose.bob, kMail);
  AddArm(fig, -1, pose.leftHand, pose.bob, kMail);
  AddHead(fig, pose.bob, true, owner);
}

// A dithered shadow on the ground under the feet, only on empty pixels.
void AddShadow(Canvas& cell) {
  for (int y = 31; y < 40; ++y)
    for (int x = 10; x < 31; ++x) {
      const float dx = (x + 0.5f - 20) / 9.0f, dy = (y + 0.5f - 35.5f) / 3.2f;
      if (dx * dx + dy * dy <= 1 && (x + y) % 2 == 0 && !cell.Opaque(x, y)) cell.Set(x, y, Rgb{20, 44, 18});
    }
}

Canvas DrawCell(bool soldier, int owner, int row, int frame) {
  Canvas cell(40, 40);
  Figure fig(row % 8);
  if (soldier) DrawSoldier(fig, owner, row, frame);
  else DrawWorker(fig, owner, row, frame);
  fig.Render(cell);
  cell.Outline(OutlineColour());
  AddShadow(cell);
  return cell;
}

void DrawMark(Canvas& sheet, int x, int y, Rgb colour) {
  Canvas mark(40, 40);
  mark.Ring(20, 35, 13, 5, 1.8f, colour);
  for (int i = 0; i < 4; ++i) {
    const float a = kPi / 4 + i * kPi / 2;
    const float cx = 20 + 15 * std::cos(a), cy = 35 + 6.5f * std::sin(a);
    mark.Line(cx, cy, cx + 2.5f * std::cos(a), cy + 1.2f * std::sin(a), 1.5f, colour);
  }
  sheet.Paste(mark, x, y);
}

bool TouchesMark(bool soldier, int row, int col) {
  const int mx = soldier ? 203 : 283, my = soldier ? 322 : 642;
  const int x = col * 40, y = row * 40;
  return x < mx + 80 && x + 40 > mx && y < my + 40 && y + 40 > my;
}

// The frame drawn in a cell: the used frames of each row, and a repeat of
// them in the columns the game never asks for.
int FrameForCell(bool soldier, int row, int col) {
  if (row < 8 || (!soldier && row < 16)) return col;
  return soldier ? col % 5 : col % 7;
}

}  // namespace

Canvas DrawManFigure(bool soldier, int owner, int facing, int frame) {
  return DrawCell(soldier, owner, facing, frame);
}

Canvas DrawManSheet(bool soldier, int owner) {
  Canvas sheet(800, 960);
  for (int row = 0; row < 24; ++row)
    for (int col = 0; col < 20; ++col) {
      if (TouchesMark(soldier, row, col)) continue;
      sheet.Paste(DrawCell(soldier, owner, row, FrameForCell(soldier, row, col)), col * 40, row * 40);
    }
  const int mx = soldier ? 203 : 283, my = soldier ? 322 : 642;
  DrawMark(sheet, mx, my, Rgb{60, 240, 80});
  DrawMark(sheet, mx + 40, my, Rgb{250, 60, 50});
  return sheet;
}

}  // namespace assets
