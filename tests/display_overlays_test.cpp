// The resource bar's numbers, the placement ghost with its tiles and
// validity, and the mini-map's dots and view frame.
#include "tests/display_fixture.h"

namespace {

using namespace display_test;

struct Overlays : ::testing::Test {
  Overlays() { g.FillBack(kSentinel); }
  TGame g;
};

TEST_F(Overlays, NumbersPrintAsPlainDecimals) {
  g.Form().Gold = -35;
  g.Form().Food = 0;
  g.Form().Lumber = 123456;
  g.Form().Population = 12;
  g.Form().PopulationCap = 14;
  g.Form().DrawResourceBar();
  struct TNumber {
    std::string Text;
    int X, Right;
  };
  for (const TNumber& n : {TNumber{"-35", 300, 337}, TNumber{"0", 350, 387}, TNumber{"123456", 400, 467},
                           TNumber{"12/14", 467, 512}}) {
    const TRect box{n.X - 2, 0, n.Right, 20};
    EXPECT_EQ(RedPixels(g.BackPixels(), box), RedTextPixels(g, n.Text, n.X, 2, box)) << n.Text;
  }
}

// The red stays; a dark ring keeps the grass away from it: next to every
// solid red pixel of a figure, little of the grass's green is left.
TEST_F(Overlays, FiguresAreOutlinedAgainstTheGrass) {
  g.FillBack(kGreen565);
  g.Form().Gold = 5000;
  g.Form().Population = 2;
  g.Form().PopulationCap = 7;
  g.Form().DrawResourceBar();
  const TPixelAt back = g.BackPixels();
  const TPixels red = RedPixels(back, TRect{298, 1, 512, 24});
  EXPECT_GT(red.size(), 20u);
  int grassy = 0;
  for (const auto& [x, y] : red)
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) grassy += GetGValue(UnpackRGB565(back(x + dx, y + dy))) > 64;
  EXPECT_EQ(grassy, 0);
}

TEST_F(Overlays, LostSymbolSheetSkipsTheRestOfTheBar) {
  g.Form().lpDDSUnitSymbol->SetLost(true);
  g.Form().DrawResourceBar();
  EXPECT_EQ(PixelsNot(g.BackPixels(), TRect{280, 0, 512, 20}, kSentinel), 0);
}

// Every pixel of the 120 x 120 ghost at (x, y): a tile where the tile is
// opaque (free for the cells in `freeCells`, three to a column, column by
// column), else the building picture.
int GhostMismatches(TGame& g, IDirectDrawSurface* picture, int x, int y, const std::vector<bool>& freeCells) {
  const IDirectDrawSurface* tiles = g.Form().lpDDSBgBrush;
  int bad = 0;
  for (int j = 0; j < 120; ++j)
    for (int i = 0; i < 120; ++i) {
      const int tileLeft = freeCells[size_t(i / 40 * 3 + j / 40)] ? 0 : 40;
      uint16_t want = tiles->Pixel(tileLeft + i % 40, j % 40);
      if (!want) want = picture->Pixel(i, j);
      if (!want) want = kSentinel;
      bad += g.Back()->Pixel(x + i, y + j) != want;
    }
  return bad;
}

TEST_F(Overlays, GhostSnapsToTheNextCellAndMarksTheOccupiedTiles) {
  g.LumberHouse(3, 3);
  g.Form().PlacementType = okHut;
  g.Form().CursorPos = TPoint{45, 85};
  g.Form().DrawBuildPlacement();
  EXPECT_EQ(g.Form().PlacementTile.x, 2);
  EXPECT_EQ(g.Form().PlacementTile.y, 3);
  EXPECT_FALSE(g.Form().PlacementValid);
  // Column 2 is free; columns 3 and 4 lie on the lumber house.
  EXPECT_EQ(GhostMismatches(g, g.Form().lpDDSHut1Bit, 80, 120,
                            {true, true, true, false, false, false, false, false, false}),
            0);
  EXPECT_GT(OpaquePixels(g.Form().lpDDSBgBrush, TRect{0, 0, 80, 40}), 0);
}

TEST_F(Overlays, GhostOverFreeCellsIsValidAndFollowsTheView) {
  g.Form().ViewRect = TRect{20, 0, 532, 480};
  g.Form().PlacementType = okTrainHouse;
  g.Form().CursorPos = TPoint{45, 85};
  g.Form().DrawBuildPlacement();
  EXPECT_EQ(g.Form().PlacementTile.x, 2);
  EXPECT_EQ(g.Form().PlacementTile.y, 3);
  EXPECT_TRUE(g.Form().PlacementValid);
  EXPECT_EQ(GhostMismatches(g, g.Form().lpDDSTrainHouse1Bit, 60, 120, std::vector<bool>(9, true)), 0);
  g.Tree(3, 5);  // a tree's cell is occupied too
  g.Form().DrawBuildPlacement();
  EXPECT_FALSE(g.Form().PlacementValid);
}

TEST_F(Overlays, GhostPastTheMapsEdgeCountsAsOccupied) {
  struct TCase {
    TRect View;
    TPoint Cursor;
    int Col, Row;
    bool Valid;
  };
  for (TCase c : {TCase{{888, 920, 1400, 1400}, {300, 300}, 30, 31, true},
                  TCase{{888, 920, 1400, 1400}, {440, 380}, 34, 33, false},  // reaches column 36
                  TCase{{888, 920, 1400, 1400}, {600, 470}, 38, 35, false},  // over the panel
                  TCase{{0, 0, 512, 480}, {639, 479}, 16, 12, true}}) {
    g.Form().ViewRect = c.View;
    g.Form().CursorPos = c.Cursor;
    g.Form().PlacementType = okLumberHouse;
    g.Form().DrawBuildPlacement();
    EXPECT_EQ(g.Form().PlacementTile.x, c.Col);
    EXPECT_EQ(g.Form().PlacementTile.y, c.Row);
    EXPECT_EQ(g.Form().PlacementValid, c.Valid) << c.Cursor.x << "," << c.Cursor.y;
  }
}

TEST_F(Overlays, KindWithoutAPictureEndsPlacementAndDrawsNothing) {
  for (uint8_t kind : {uint8_t(okTree), uint8_t(okEmpty), uint8_t(okWorker)}) {
    g.Form().PlacementMode = true;
    g.Form().PlacementValid = true;
    g.Form().PlacementTile = TPoint{7, 9};
    g.Form().PlacementType = kind;
    g.Form().CursorPos = TPoint{100, 100};
    g.Form().DrawBuildPlacement();
    EXPECT_FALSE(g.Form().PlacementMode);
    EXPECT_TRUE(g.Form().PlacementValid);
    EXPECT_EQ(g.Form().PlacementTile.x, 7);
    EXPECT_EQ(PixelsNot(g.BackPixels(), TRect{0, 0, 640, 480}, kSentinel), 0);
  }
}

struct MiniMap : Overlays {
  MiniMap() {
    g.LumberHouse(3, 3);
    g.Man(okSwordSoldier, 30, 30, owPlayer1);
    g.Tree(20, 25);
  }
  uint16_t Dot(int row) { return g.Form().lpDDSPixelLittleMap->Pixel(0, row); }
  // The 2 x 2 dot of a cell.
  bool DotIs(int col, int row, uint16_t colour) {
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i)
        if (g.Back()->Pixel(540 + 2 * col + i, 350 + 2 * row + j) != colour) return false;
    return true;
  }
  bool Green(std::initializer_list<TPoint> points) {
    for (TPoint p : points)
      if (g.Back()->Pixel(p.x, p.y) != kGreen565) return false;
    return true;
  }
};

TEST_F(MiniMap, DotsForOwnOtherAndTreeOverTheLittleMap) {
  g.Form().DrawLittleMap();
  EXPECT_TRUE(DotIs(4, 4, Dot(4)));     // own lumber house
  EXPECT_TRUE(DotIs(3, 5, Dot(4)));
  EXPECT_TRUE(DotIs(30, 30, Dot(0)));   // the other side's soldier
  EXPECT_TRUE(DotIs(20, 25, Dot(2)));   // tree
  for (TPoint empty : {TPoint{609, 419}, TPoint{555, 400}, TPoint{541, 351}})  // the picture shows
    EXPECT_EQ(g.Back()->Pixel(empty.x, empty.y),
              g.Form().lpDDSLittleMap->Pixel(empty.x - 540, empty.y - 350));
  EXPECT_NE(Dot(0), Dot(4));
  // The frame of the view (0, 0, 512, 480).
  EXPECT_TRUE(Green({{540, 350}, {564, 350}, {564, 374}, {540, 374}, {552, 350}, {564, 362}, {552, 374}, {540, 362}}));
  EXPECT_EQ(g.Back()->Pixel(539, 349), kSentinel);
  EXPECT_EQ(g.Back()->Pixel(611, 421), kSentinel);
}

TEST_F(MiniMap, FrameAtTheBottomRightAndTheOtherStationsSide) {
  g.Form().ViewRect = TRect{888, 920, 1400, 1400};
  g.Form().MyPlayer = owPlayer1;
  g.Form().DrawLittleMap();
  EXPECT_TRUE(Green({{584, 396}, {610, 396}, {610, 420}, {584, 420}, {597, 396}, {610, 408}, {597, 420}, {584, 408}}));
  EXPECT_TRUE(DotIs(30, 30, Dot(4)));  // player 1's soldier is own on player 1's station
  EXPECT_TRUE(DotIs(4, 4, Dot(0)));
}

// The mini-map as drawing it whole gives it: the picture (or what lay there
// while the picture is lost), every cell's dot, the view's green frame.
std::vector<uint16_t> FullMiniMap(TGame& g, uint16_t under) {
  TFormMain& form = g.Form();
  std::vector<uint16_t> want(72 * 72, under);  // (539, 349) to (611, 421)
  auto at = [&want](int x, int y) -> uint16_t& { return want[size_t((y - 349) * 72 + x - 539)]; };
  const bool picture = form.lpDDSLittleMap->IsLost() == DD_OK;
  for (int y = 350; y < 420; ++y)
    for (int x = 540; x < 610; ++x) {
      const GridCell& cell = form.MapGrid[(y - 350) / 2][(x - 540) / 2];
      const int dotRow = cell.Code == okTree ? 2 : cell.Owner == form.MyPlayer ? 4 : 0;
      if (cell.Code != okEmpty)
        at(x, y) = form.lpDDSPixelLittleMap->Pixel(x % 2, dotRow + y % 2);
      else if (picture)
        at(x, y) = form.lpDDSLittleMap->Pixel(x - 540, y - 350);
    }
  const int x1 = form.ViewRect.Left / 40 * 2 + 540, x2 = form.ViewRect.Right / 40 * 2 + 540;
  const int y1 = form.ViewRect.Top / 40 * 2 + 350, y2 = form.ViewRect.Bottom / 40 * 2 + 350;
  for (int x = x1; x <= x2; ++x) at(x, y1) = at(x, y2) = kGreen565;
  for (int y = y1; y <= y2; ++y) at(x1, y) = at(x2, y) = kGreen565;
  return want;
}

// Pixels of the back buffer around the mini-map that differ from the whole redraw.
int MiniMapMismatches(TGame& g) {
  const std::vector<uint16_t> want = FullMiniMap(g, kSentinel);
  int bad = 0;
  for (int y = 349; y < 421; ++y)
    for (int x = 539; x < 611; ++x) bad += g.Back()->Pixel(x, y) != want[size_t((y - 349) * 72 + x - 539)];
  return bad;
}

// Each frame draws the mini-map from what it drew before: after every change
// it still shows what drawing it whole shows.
TEST(MiniMapFrames, ShowWhatAWholeRedrawShowsAfterEveryChange) {
  TGame g;
  g.StartScene();
  auto empty = [&g](int col, int row) {
    g.Mark(col, row, okEmpty, g.Form().MapGrid[row][col].Owner, NoIndex);
  };
  auto moveMan = [&g, &empty](int fromCol, int fromRow, int col, int row) {
    const GridCell man = g.Form().MapGrid[fromRow][fromCol];
    empty(fromCol, fromRow);
    g.Mark(col, row, man.Code, man.Owner, man.Index);
  };
  struct TChange {
    const char* Name;
    std::function<void()> Apply;
  };
  const TChange changes[] = {
      {"start scene", [] {}},
      {"the same again", [] {}},
      {"a hut built", [&] { g.Hut(20, 4); }},
      {"the other side's train house", [&] { g.TrainHouse(25, 20, owPlayer1); }},
      {"men walk, one onto a tree's cell",
       [&] {
         g.Man(okWorker, 10, 12, owPlayer0);
         g.Man(okSwordSoldier, 11, 12, owPlayer1);
         moveMan(10, 12, 10, 13);
         g.Tree(12, 13);
         moveMan(11, 12, 12, 13);
       }},
      {"the tree felled under the man moved on", [&] { moveMan(12, 13, 12, 14); }},
      {"a man on a building's freed cell",
       [&] {
         for (int r = 4; r < 7; ++r)
           for (int c = 20; c < 23; ++c) empty(c, r);
         g.Man(okWorker, 21, 5, owPlayer0);
       }},
      {"seen from the other side", [&] { g.Form().MyPlayer = owPlayer1; }},
      {"the view moved",
       [&] {
         g.Form().ViewRect = TRect{888, 920, 1400, 1400};
       }},
      {"the picture lost",
       [&] {
         g.Form().lpDDSLittleMap->SetLost(true);
         g.Tree(30, 2);
       }},
      {"the picture back",
       [&] {
         g.Form().lpDDSLittleMap->SetLost(false);
         empty(30, 2);
       }},
      {"back to own side", [&] { g.Form().MyPlayer = owPlayer0; }},
  };
  for (const TChange& change : changes) {
    change.Apply();
    g.FillBack(kSentinel);
    g.Form().DrawLittleMap();
    EXPECT_EQ(MiniMapMismatches(g), 0) << change.Name;
  }
}

}  // namespace
