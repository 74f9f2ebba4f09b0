// Buildings, trees, the mouse cursor and the click marker on the back buffer:
// clipping at the view's edges, sheet cells, overlays and animation timing.
#include "display/Cursor.h"
#include "display/Tree.h"
#include "display/Utility.h"
#include "tests/display_fixture.h"

namespace {

using namespace display_test;

struct Sprites : ::testing::Test {
  Sprites() { g.FillBack(kSentinel); }

  // Every pixel of the w x h area at (x, y): the overlay's where it is
  // opaque, else the building's, else what lay under both.
  int Mismatches(IDirectDrawSurface* sheet, int x, int y, int w, int h, int buildingLeft, int buildingTop,
                 int overlayLeft) {
    int bad = 0;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        uint16_t want = sheet->Pixel(buildingLeft + i, buildingTop + j);
        if (overlayLeft >= 0 && sheet->Pixel(overlayLeft + i, buildingTop + j) != 0)
          want = sheet->Pixel(overlayLeft + i, buildingTop + j);
        if (want == 0) want = kSentinel;
        bad += g.Back()->Pixel(x + i, y + j) != want;
      }
    return bad;
  }
  TGame g;
};

struct TClipCase {
  int MapX, MapY;
  uint8_t Owner;
  bool Selected;
  int32_t Stage;
  // What must show: at screen (X, Y) a W x H piece of the sheet from
  // (SourceLeft, SourceTop), with the overlay from OverlayLeft (-1: none).
  int X, Y, W, H, SourceLeft, SourceTop, OverlayLeft;
};

void PrintTo(const TClipCase& c, std::ostream* os) {
  *os << "building at (" << c.MapX << ", " << c.MapY << ") owner " << int(c.Owner) << " stage " << c.Stage
      << (c.Selected ? " selected" : "");
}

class BuildingClip : public Sprites, public ::testing::WithParamInterface<TClipCase> {};

TEST_P(BuildingClip, ShowsTheClippedCellAndOverlay) {
  const TClipCase& c = GetParam();
  THut* hut = g.Hut(0, 0, c.Owner);
  hut->X = c.MapX, hut->Y = c.MapY;
  hut->Selected = c.Selected;
  IDirectDrawSurface* sheet = c.Owner == owPlayer0 ? g.Form().lpDDSHut1Bit : g.Form().lpDDSHut2Bit;
  DrawBuilding(hut, &g.Form().BackSurface, g.Form().lpDDSHut1Bit, g.Form().lpDDSHut2Bit, 0, 0, owPlayer0,
               c.Stage);
  EXPECT_EQ(Mismatches(sheet, c.X, c.Y, c.W, c.H, c.SourceLeft, c.SourceTop, c.OverlayLeft), 0);
  // Nothing outside the drawn piece changed.
  const TRect piece{c.X, c.Y, c.X + c.W, c.Y + c.H};
  EXPECT_EQ(PixelsNot(g.BackPixels(), TRect{0, 0, 640, 480}, kSentinel),
            PixelsNot(g.BackPixels(), piece, kSentinel));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BuildingClip,
    ::testing::Values(
        // 30 px left of the view: the finished hut from (30, 0)-(120, 120) at x 0.
        TClipCase{-30, 100, owPlayer0, false, NoIndex, 0, 100, 90, 120, 30, 0, -1},
        // ...at construction stage 1 from (270, 0)-(360, 120).
        TClipCase{-30, 100, owPlayer0, false, 1, 0, 100, 90, 120, 270, 0, -1},
        // Selected own building cut by 30: overlay from (510, 0).
        TClipCase{-30, 100, owPlayer0, true, NoIndex, 0, 100, 90, 120, 30, 0, 510},
        // Selected enemy building cut by 30: overlay from (630, 0).
        TClipCase{-30, 100, owPlayer1, true, NoIndex, 0, 100, 90, 120, 30, 0, 630},
        // sx 450: drawn 62 px wide.
        TClipCase{450, 100, owPlayer0, true, NoIndex, 450, 100, 62, 120, 0, 0, 480},
        // Cut at the top by 20 and at the bottom at 480.
        TClipCase{200, -20, owPlayer0, false, 0, 200, 0, 120, 100, 120, 20, -1},
        TClipCase{200, 400, owPlayer0, false, NoIndex, 200, 400, 120, 80, 0, 0, -1},
        // A stage past the last one shows the last stage, never the overlays
        // or anything beyond the sheet; a negative stage shows stage 0.
        TClipCase{100, 100, owPlayer1, false, 3, 100, 100, 120, 120, 360, 0, -1},
        TClipCase{100, 100, owPlayer1, false, 7, 100, 100, 120, 120, 360, 0, -1},
        TClipCase{100, 100, owPlayer1, false, -4, 100, 100, 120, 120, 120, 0, -1}));

TEST_F(Sprites, BuildingWhollyOutsideTheViewIsNotDrawn) {
  THut* hut = g.Hut(0, 0);
  hut->Selected = true;
  for (TPoint at : {TPoint{-120, 50}, TPoint{513, 50}, TPoint{50, -120}, TPoint{50, 481}, TPoint{512, 50}}) {
    hut->X = at.x, hut->Y = at.y;
    DrawBuilding(hut, &g.Form().BackSurface, g.Form().lpDDSHut1Bit, g.Form().lpDDSHut2Bit, 0, 0, owPlayer0,
                 NoIndex);
    EXPECT_EQ(PixelsNot(g.BackPixels(), TRect{0, 0, 640, 480}, kSentinel), 0) << at.x << "," << at.y;
  }
}

TEST_F(Sprites, BuildingFollowsTheView) {
  THut* hut = g.Hut(10, 10, owPlayer1);  // map (400, 400)
  DrawBuilding(hut, &g.Form().BackSurface, g.Form().lpDDSHut1Bit, g.Form().lpDDSHut2Bit, 300, 250, owPlayer1,
               NoIndex);
  EXPECT_EQ(Mismatches(g.Form().lpDDSHut2Bit, 100, 150, 120, 120, 0, 0, -1), 0);
}

TEST_F(Sprites, TreeOnlyWhenWhollyInsideTheView) {
  TTree* tree = g.Tree(0, 0);
  IDirectDrawSurface* sheet = g.Form().lpDDSTree2Bit;
  for (TPoint at : {TPoint{-1, 10}, TPoint{468, 10}, TPoint{10, -1}, TPoint{10, 389}}) {
    tree->Pos = at;
    DrawTree(tree, &g.Form().BackSurface, sheet, TRect{0, 0, 512, 480});
    EXPECT_EQ(PixelsNot(g.BackPixels(), TRect{0, 0, 640, 480}, kSentinel), 0) << at.x << "," << at.y;
  }
  tree->Pos = TPoint{467, 388};  // touches the right and bottom edges exactly
  DrawTree(tree, &g.Form().BackSurface, sheet, TRect{0, 0, 512, 480});
  EXPECT_GT(OpaquePixels(sheet, TRect{0, 0, 45, 92}), 0);
  EXPECT_EQ(SpriteMismatches(g.BackPixels(), sheet, TRect{0, 0, 45, 92}, 467, 388), 0);
}

TEST_F(Sprites, SelectedTreeHasItsHighlightUnderIt) {
  TTree* tree = g.Tree(5, 5);
  tree->Selected = true;
  IDirectDrawSurface* sheet = g.Form().lpDDSTree2Bit;
  DrawTree(tree, &g.Form().BackSurface, sheet, TRect{40, 80, 552, 560});  // screen (160, 120)
  for (int j = 0; j < 92; ++j)
    for (int i = 0; i < 45; ++i) {
      uint16_t want = sheet->Pixel(i, j) ? sheet->Pixel(i, j) : sheet->Pixel(45 + i, j);
      if (!want) want = kSentinel;
      ASSERT_EQ(g.Back()->Pixel(160 + i, 120 + j), want) << i << "," << j;
    }
}

TEST_F(Sprites, CursorIsCutAtTheRightAndBottomOfTheScreen) {
  TTalvoCursor cursor(cmNormal);
  IDirectDrawSurface* sheet = g.Form().lpDDSTalvoCursor;
  DrawAnimatedCursor(&cursor, g.Back(), sheet, 620, 100);  // 20 wide
  EXPECT_EQ(SpriteMismatches(g.BackPixels(), sheet, TRect{0, 0, 20, 32}, 620, 100), 0);
  EXPECT_GT(OpaquePixels(sheet, TRect{0, 0, 20, 32}), 0);
  g.FillBack(kSentinel);
  DrawAnimatedCursor(&cursor, g.Back(), sheet, 300, 470);  // 10 high
  EXPECT_EQ(SpriteMismatches(g.BackPixels(), sheet, TRect{0, 0, 32, 10}, 300, 470), 0);
  EXPECT_GT(OpaquePixels(sheet, TRect{0, 0, 32, 10}), 0);
}

struct TCursorCase {
  int32_t Mode;
  int32_t Frames;
  DWORD Interval;
};

void PrintTo(const TCursorCase& c, std::ostream* os) { *os << "cursor mode " << c.Mode; }

class CursorAnimation : public Sprites, public ::testing::WithParamInterface<TCursorCase> {};

TEST_P(CursorAnimation, RunsItsFramesAtItsIntervalOnItsRow) {
  const TCursorCase& c = GetParam();
  g.s.Host->Clock = 10'000;
  TTalvoCursor cursor(cmNormal);
  cursor.Mode = c.Mode;
  IDirectDrawSurface* sheet = g.Form().lpDDSTalvoCursor;
  DrawAnimatedCursor(&cursor, g.Back(), sheet, 100, 100);  // the change shows frame 0 of the row
  EXPECT_EQ(cursor.Frame, 0);
  EXPECT_EQ(cursor.Row, c.Mode);
  EXPECT_EQ(SpriteMismatches(g.BackPixels(), sheet, TRect{0, 32 * c.Mode, 32, 32 * c.Mode + 32}, 100, 100), 0);
  g.s.Host->Clock += c.Interval;  // exactly the interval: no advance
  DrawAnimatedCursor(&cursor, g.Back(), sheet, 100, 100);
  EXPECT_EQ(cursor.Frame, 0);
  for (int32_t n = 1; n <= c.Frames; ++n) {
    g.s.Host->Clock += c.Interval + 1;
    DrawAnimatedCursor(&cursor, g.Back(), sheet, 100, 100);
    ASSERT_EQ(cursor.Frame, n % c.Frames) << n;
  }
  const int left = 32 * (c.Frames - 1);
  g.FillBack(kSentinel);
  cursor.Frame = c.Frames - 2;
  g.s.Host->Clock += c.Interval + 1;
  DrawAnimatedCursor(&cursor, g.Back(), sheet, 100, 100);  // the last frame of the row
  EXPECT_EQ(SpriteMismatches(g.BackPixels(), sheet, TRect{left, 32 * c.Mode, left + 32, 32 * c.Mode + 32}, 100, 100),
            0);
}

INSTANTIATE_TEST_SUITE_P(Table, CursorAnimation,
                         ::testing::Values(TCursorCase{cmNormal, 60, 100}, TCursorCase{cmOwnObject, 63, 15},
                                           TCursorCase{cmEnemyObject, 63, 15}, TCursorCase{cmAttack, 16, 15}));

TEST_F(Sprites, MarkerPlaysSixFramesAtTheClickAndTurnsItselfOff) {
  TEmphasizeCursor marker;
  IDirectDrawSurface* sheet = g.Form().lpDDSTalvoCursor;
  g.s.Host->Clock = 5000;
  marker.LastTick = 4000;
  marker.Start(true, 200, 150, g.Form().ViewRect);
  EXPECT_EQ(marker.LastTick, 4000u);  // the stamps stay
  EXPECT_EQ(marker.Pos.x, 184);
  EXPECT_EQ(marker.Pos.y, 134);
  DrawEmphasizeCursor(&marker, g.Back(), sheet, g.Form().ViewRect);  // advances at once
  EXPECT_EQ(marker.Frame, 1);
  EXPECT_EQ(SpriteMismatches(g.BackPixels(), sheet, TRect{32, 96, 64, 128}, 184, 134), 0);
  for (int frame = 2; frame <= 6; ++frame) {
    g.s.Host->Clock += 16;
    DrawEmphasizeCursor(&marker, g.Back(), sheet, g.Form().ViewRect);
    EXPECT_EQ(marker.Frame, frame);
    EXPECT_TRUE(marker.Active);
  }
  g.s.Host->Clock += 15;  // not more than 15 ms: stays
  DrawEmphasizeCursor(&marker, g.Back(), sheet, g.Form().ViewRect);
  EXPECT_EQ(marker.Frame, 6);
  g.s.Host->Clock += 1;
  g.FillBack(kSentinel);
  DrawEmphasizeCursor(&marker, g.Back(), sheet, g.Form().ViewRect);
  EXPECT_FALSE(marker.Active);
  EXPECT_EQ(marker.Frame, 0);
  EXPECT_EQ(PixelsNot(g.BackPixels(), TRect{0, 0, 640, 480}, kSentinel), 0);
}

TEST_F(Sprites, NoMarkerAtAClickNearTheTopLeftCorner) {
  TEmphasizeCursor marker;
  EXPECT_EQ(marker.Now, 0u);  // the stamps start defined
  EXPECT_EQ(marker.LastTick, 0u);
  marker.Start(true, 5, 5, g.Form().ViewRect);
  DrawEmphasizeCursor(&marker, g.Back(), g.Form().lpDDSTalvoCursor, g.Form().ViewRect);
  EXPECT_EQ(PixelsNot(g.BackPixels(), TRect{0, 0, 640, 480}, kSentinel), 0);
}

TEST_F(Sprites, OutlineRunsThroughTheFourCorners) {
  HDC dc = nullptr;
  ASSERT_EQ(g.Back()->GetDC(&dc), DD_OK);
  DrawRectOutline(dc, g.Form().DragPen, 10, 20, 50, 60);
  g.Back()->ReleaseDC(dc);
  for (TPoint p : {TPoint{10, 20}, TPoint{50, 20}, TPoint{50, 60}, TPoint{10, 60}, TPoint{30, 20}, TPoint{10, 40}})
    EXPECT_EQ(g.Back()->Pixel(p.x, p.y), kGreen565) << p.x << "," << p.y;
  EXPECT_EQ(g.Back()->Pixel(30, 40), kSentinel);
}

TEST(Rects, MakeRectKeepsItsValuesAndSwapIntSwaps) {
  const TRect r = MakeRect(50, 40, 10, 20);
  EXPECT_EQ(r.Left, 50);
  EXPECT_EQ(r.Top, 40);
  EXPECT_EQ(r.Right, 10);
  EXPECT_EQ(r.Bottom, 20);
  int32_t a = 3, b = -7;
  SwapInt(a, b);
  EXPECT_EQ(a, -7);
  EXPECT_EQ(b, 3);
}

}  // namespace
