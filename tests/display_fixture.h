// A loaded station with a game scene put on the grid by hand, and pixel
// checks against the loaded bitmaps (the surfaces hold exactly the files'
// pixels in RGB 565; black is the colour key of the keyed sheets).
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "tests/Fixture.h"
#include "world/Man.h"
#include "world/Struct.h"

namespace display_test {

using TPixelAt = std::function<uint16_t(int x, int y)>;

struct TGame {
  TGame() {
    s.Load();
    Form().ViewRect = TRect{0, 0, 512, 480};
    Form().MyPlayer = owPlayer0;
    Form().GameState = gsSinglePlayerGame;
  }
  TFormMain& Form() { return *s.Form; }
  IDirectDrawSurface* Back() { return Form().BackSurface; }

  // A building on its 3 x 3 cells, made and marked as object creation does.
  template <class T>
  T* Building(TList<T>* list, uint8_t kind, int col, int row, uint8_t owner) {
    T* b = new T(Form().Handle(), col * kCellSize, row * kCellSize, 120, 120);
    b->SetTile(col, row);
    b->Owner = owner;
    b->FastBuild = Form().FastBuild;
    b->ListIndex = list->Add(b);
    for (int r = row; r < row + 3; ++r)
      for (int c = col; c < col + 3; ++c) Mark(c, r, kind, owner, b->ListIndex);
    return b;
  }
  THut* Hut(int col, int row, uint8_t owner = owPlayer0) {
    return Building(Form().Huts, okHut, col, row, owner);
  }
  TLumberHouse* LumberHouse(int col, int row, uint8_t owner = owPlayer0) {
    return Building(Form().LumberHouses, okLumberHouse, col, row, owner);
  }
  TTrainHouse* TrainHouse(int col, int row, uint8_t owner = owPlayer0) {
    return Building(Form().TrainHouses, okTrainHouse, col, row, owner);
  }
  TOneMan* Man(uint8_t kind, int col, int row, uint8_t owner) {
    auto* m = new TOneMan(Form().Handle(), kind, col * kCellSize, row * kCellSize, owner);
    m->ListIndex = Form().Men->Add(m);
    m->Tile = TPoint{col, row};
    Mark(col, row, kind, owner, m->ListIndex);
    return m;
  }
  TTree* Tree(int col, int row) {
    auto* t = new TTree(col * kCellSize, row * kCellSize);
    Mark(col, row, okTree, owNone, Form().Trees->Add(t));
    return t;
  }
  void Mark(int col, int row, uint8_t kind, uint8_t owner, int index) {
    GridCell& cell = Form().MapGrid[row][col];
    cell.Code = kind;
    cell.Owner = owner;
    cell.Index = index;
    cell.Moving = 0;
  }

  // A new single-player game: the player's lumber house, hut and two
  // workers, the computer's soldiers, the trees and the build's stock.
  void StartScene() { Form().SetupSinglePlayerGame(); }

  void Frame() { s.Pass(); }
  void FillBack(uint16_t colour) { Fill(Back(), colour); }
  TPixelAt Shown() {
    return [this](int x, int y) { return s.Shown(x, y); };
  }
  TPixelAt BackPixels() {
    IDirectDrawSurface* back = Back();
    return [back](int x, int y) { return back->Pixel(x, y); };
  }

  TScratchDir dir;
  TGameStation s;
};

// Mismatches of a keyed sprite: every non-black pixel of the source
// rectangle must appear at (x, y) on the screen.
inline int SpriteMismatches(const TPixelAt& screen, const IDirectDrawSurface* sheet, TRect source, int x,
                            int y) {
  int bad = 0;
  for (int j = 0; j < source.Height(); ++j)
    for (int i = 0; i < source.Width(); ++i) {
      const uint16_t want = sheet->Pixel(source.Left + i, source.Top + j);
      if (want != 0 && screen(x + i, y + j) != want) ++bad;
    }
  return bad;
}

// Opaque pixels of the source rectangle that show on the screen.
inline int OpaquePixels(const IDirectDrawSurface* sheet, TRect source) {
  int n = 0;
  for (int j = source.Top; j < source.Bottom; ++j)
    for (int i = source.Left; i < source.Right; ++i) n += sheet->Pixel(i, j) != 0;
  return n;
}

// Pixels of the rectangle that differ from one colour.
inline int PixelsNot(const TPixelAt& screen, TRect area, uint16_t colour) {
  int n = 0;
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x) n += screen(x, y) != colour;
  return n;
}

// The pure-red pixels (RGB 565) that text in the game font leaves in the box
// when written at (x, y): of the screen, or of the same text written alone
// on black through the game's text output.
using TPixels = std::vector<std::pair<int, int>>;
inline TPixels RedPixels(const TPixelAt& screen, TRect box) {
  TPixels red;
  for (int y = box.Top; y < box.Bottom; ++y)
    for (int x = box.Left; x < box.Right; ++x)
      if (screen(x, y) == 0xF800) red.emplace_back(x, y);
  return red;
}
inline TPixels RedTextPixels(TGame& g, const std::string& text, int x, int y, TRect box) {
  DDSURFACEDESC d;
  d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  d.dwWidth = 640, d.dwHeight = 480;
  IDirectDrawSurface* scratch = nullptr;
  g.Form().DirectDraw->CreateSurface(&d, &scratch, nullptr);
  HDC dc = nullptr;
  scratch->GetDC(&dc);
  SelectObject(dc, g.Form().GameFont);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 0, 0));
  TextOutA(dc, x, y, text.data(), int(text.size()));
  scratch->ReleaseDC(dc);
  auto red = RedPixels([scratch](int px, int py) { return scratch->Pixel(px, py); }, box);
  scratch->Release();
  return red;
}

// The first frame of a new game: the lumber house and the hut at their
// places, the side panel at (512, 0), the three stock icons and the red
// numbers of the build's stock, and the population over its cap.
inline void ExpectStartScene(TGame& g, const std::string& gold, const std::string& food,
                             const std::string& lumber) {
  TFormMain& form = g.Form();
  const TPixelAt shown = g.Shown();
  EXPECT_EQ(g.s.Host->Flips, 1);
  EXPECT_GT(OpaquePixels(form.lpDDSLumberHouse1Bit, TRect{0, 0, 120, 120}), 5000);
  EXPECT_EQ(SpriteMismatches(shown, form.lpDDSLumberHouse1Bit, TRect{0, 0, 120, 120}, 120, 120), 0);
  EXPECT_EQ(SpriteMismatches(shown, form.lpDDSHut1Bit, TRect{0, 0, 120, 120}, 320, 120), 0);
  // The panel, above the command grid and below the mini-map.
  for (TRect band : {TRect{512, 0, 640, 52}, TRect{512, 421, 640, 480}}) {
    int bad = 0;
    for (int y = band.Top; y < band.Bottom; ++y)
      for (int x = band.Left; x < band.Right; ++x) bad += shown(x, y) != form.lpDDSMazeBit->Pixel(x - 512, y);
    EXPECT_EQ(bad, 0) << band.Top;
  }
  for (int icon = 0; icon < 3; ++icon) {
    EXPECT_GT(OpaquePixels(form.lpDDSUnitSymbol, TRect{10 * icon, 0, 10 * icon + 10, 10}), 0);
    EXPECT_EQ(SpriteMismatches(shown, form.lpDDSUnitSymbol, TRect{10 * icon, 0, 10 * icon + 10, 10},
                               287 + 50 * icon, 3),
              0);
  }
  struct TNumber {
    std::string Text;
    int X, Right;
  };
  for (const TNumber& n : {TNumber{gold, 300, 337}, TNumber{food, 350, 387}, TNumber{lumber, 400, 467},
                           TNumber{"2/7", 467, 512}}) {
    const TRect box{n.X - 2, 0, n.Right, 20};
    const TPixels want = RedTextPixels(g, n.Text, n.X, 2, box);
    EXPECT_GT(want.size(), 4u) << n.Text;
    EXPECT_EQ(RedPixels(shown, box), want) << n.Text;
  }
}

constexpr uint16_t kGreen565 = 0x07E0;
constexpr uint16_t kRed565 = 0xF800;
constexpr uint16_t kSentinel = 0x0841;  // a dark grey no sheet pixel is compared with

}  // namespace display_test
