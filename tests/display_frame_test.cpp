// The single-player frame: what shows after one pass, the grid pass, the
// texts, the cursor on top, abandoned frames and the flip.
#include "display/Cursor.h"
#include "platform/Text.h"
#include "tests/display_fixture.h"

namespace {

using namespace display_test;

// A bare TGame is used here rather than the Frame fixture, so the host clock keeps its default.
// The three strings are the stock the new game starts with; ExpectStartScene matches each one
// pixel for pixel against the same text drawn alone.
TEST(StartScene, BuildingsPanelIconsAndTheStockOfTheBuild) {
  TGame g;
  g.StartScene();
  g.Frame();
  ExpectStartScene(g, "200", "200", "5000");
}

struct Frame : ::testing::Test {
  // Every Frame test starts the host clock at 100000. Tests that stamp LastStep with it or add to
  // it count from this value.
  Frame() { g.s.Host->Clock = 100'000; }
  TGame g;
};

TEST_F(Frame, AbsentMansCellIsFreedAndKeepsItsOwner) {
  TOneMan* man = g.Man(okSwordSoldier, 6, 6, owPlayer1);
  g.Man(okWorker, 7, 6, owPlayer0);
  man->Present = false;
  // Moving is set first so that the zero checked after the pass shows that the pass cleared it.
  g.Form().MapGrid[6][6].Moving = 1;
  g.Frame();
  const GridCell& cell = g.Form().MapGrid[6][6];
  EXPECT_EQ(cell.Code, okEmpty);
  EXPECT_EQ(cell.Index, NoIndex);
  EXPECT_EQ(cell.Moving, 0);
  EXPECT_EQ(cell.Owner, owPlayer1);
  EXPECT_EQ(g.Form().MapGrid[6][7].Code, okWorker);  // a present man keeps his
}

// Sheets hold 120-pixel pictures side by side. The finished picture is at 0 and stage n is at 120
// * (n + 1), so stage 1 starts at 240 and stage 2 at 360.
TEST_F(Frame, BuildingsShowTheirStageOrTheFinishedPicture) {
  THut* building = g.Hut(1, 1);
  building->State = hsBuilding;
  building->Progress = 399;  // stage 1
  // With LastStep equal to the clock, no step is due, so Progress stays at 399 and the stage does
  // not change during the pass.
  building->LastStep = g.s.Host->Clock;  // no step due in this frame
  THut* training = g.Hut(5, 1);
  training->State = hsTraining;
  THut* idle = g.Hut(1, 9);
  // Column 1, row 6 covers screen x 40 to 160 and y 240 to 360. The check below expects the map
  // bitmap there.
  TTrainHouse* gone = g.TrainHouse(1, 6, owPlayer1);
  gone->Exists = false;
  // Owned by player 1, so it is expected from the second lumber house sheet.
  TLumberHouse* house = g.LumberHouse(6, 6, owPlayer1);
  house->State = lsBuilding;
  house->Progress = 450;  // stage 2
  house->LastStep = g.s.Host->Clock;
  g.Frame();
  EXPECT_EQ(building->Progress, 399);
  EXPECT_EQ(training->Progress, 1);  // ticked: one step at most a frame
  EXPECT_EQ(idle->Progress, 0);      // an idle building is not ticked
  const TPixelAt shown = g.Shown();
  EXPECT_EQ(SpriteMismatches(shown, g.Form().lpDDSHut1Bit, TRect{240, 0, 360, 120}, 40, 40), 0);
  // The training hut at column 5 (x 200) shows the finished picture from 0, not a stage.
  EXPECT_EQ(SpriteMismatches(shown, g.Form().lpDDSHut1Bit, TRect{0, 0, 120, 120}, 200, 40), 0);
  EXPECT_EQ(SpriteMismatches(shown, g.Form().lpDDSLumberHouse2Bit, TRect{360, 0, 480, 120}, 240, 240), 0);
  // The destroyed train house left the map as it was.
  int bad = 0;
  for (int y = 240; y < 360; ++y)
    for (int x = 40; x < 160; ++x) bad += shown(x, y) != g.Form().lpDDSMapBit->Pixel(x, y);
  EXPECT_EQ(bad, 0);
}

TEST_F(Frame, BuildingIsDrawnEvenWhenItsLastCellWasTaken) {
  g.Hut(1, 1);
  // Cell (3, 3) is the hut's bottom-right cell of 1..3 by 1..3. Wiping it must still leave the
  // whole picture at (40, 40).
  g.Form().MapGrid[3][3] = GridCell{okEmpty, owNone, {0, 0}, NoIndex, 0, {0, 0, 0}};
  g.Frame();
  EXPECT_EQ(SpriteMismatches(g.Shown(), g.Form().lpDDSHut1Bit, TRect{0, 0, 120, 120}, 40, 40), 0);
}

TEST_F(Frame, MenAreDrawnFromTheSheetOfTheirKindAndOwner) {
  struct TCase {
    uint8_t Kind, Owner;
    IDirectDrawSurface* Sheet;
  };
  const TCase cases[] = {{okWorker, owPlayer0, g.Form().lpDDSMan1Bit},
                         {okWorker, owPlayer1, g.Form().lpDDSMan2Bit},
                         {okSwordSoldier, owPlayer0, g.Form().lpDDSSoldier},
                         {okSwordSoldier, owPlayer1, g.Form().lpDDSSoldier2}};
  std::vector<TOneMan*> men;
  // Men stand at columns 1, 3, 5 and 7, that is at x 40 + 80 * i, on row 1 (y 40).
  for (int i = 0; i < 4; ++i) men.push_back(g.Man(cases[i].Kind, 1 + 2 * i, 1, cases[i].Owner));
  g.Frame();
  for (int i = 0; i < 4; ++i) {
    const TOneMan& m = *men[size_t(i)];
    const TRect cell{40 * m.Frame, 40 * m.Row, 40 * m.Frame + 40, 40 * m.Row + 40};
    // The chosen 40 x 40 cell must have opaque pixels, or the mismatch check below would pass on
    // nothing.
    EXPECT_GT(OpaquePixels(cases[i].Sheet, cell), 0) << i;
    EXPECT_EQ(SpriteMismatches(g.Shown(), cases[i].Sheet, cell, 40 + 80 * i, 40), 0) << i;
  }
}

TEST_F(Frame, ManWithARowOrFrameBeyondHisSheetLeavesTheMapAsItWas) {
  TOneMan* pastRows = g.Man(okWorker, 2, 2, owPlayer0);
  TOneMan* pastFrames = g.Man(okSwordSoldier, 5, 2, owPlayer1);
  pastRows->Row = 24;
  pastFrames->Frame = 20;
  g.Frame();
  int bad = 0;
  // x 80 to 240 on y 80 to 120 covers columns 2 to 5 of row 2, so both men's cells are checked.
  for (int y = 80; y < 120; ++y)
    for (int x = 80; x < 240; ++x) bad += g.s.Shown(x, y) != g.Form().lpDDSMapBit->Pixel(x, y);
  EXPECT_EQ(bad, 0);
}

TEST_F(Frame, StatusLineIsDrawnOnceMoreInTheFrameThatHidesIt) {
  g.StartScene();  // a side that has not lost
  const TRect line{10, 458, 200, 480};
  auto written = [&] {  // pixels the text changed on the map
    int n = 0;
    for (int y = line.Top; y < line.Bottom; ++y)
      for (int x = line.Left; x < line.Right; ++x) n += g.s.Shown(x, y) != g.Form().lpDDSMapBit->Pixel(x, y);
    return n;
  };
  g.Form().ShowStatus(Thai("สร้างเสร็จแล้ว"));
  // At 1500 after ShowStatus the message is still visible. One more tick hides it, yet that same
  // pass still draws it once. The pass after that leaves the map bare.
  g.s.Host->Clock += 1500;
  g.Frame();
  EXPECT_TRUE(g.Form().StatusMessage.Visible);
  EXPECT_GT(written(), 50);
  g.s.Host->Clock += 1;
  g.Frame();
  EXPECT_GT(written(), 50);
  EXPECT_FALSE(g.Form().StatusMessage.Visible);
  g.Frame();
  EXPECT_EQ(written(), 0);
}

TEST_F(Frame, TooltipStandsLeftOfTheMouseByItsFirstLine) {
  const uint16_t background = PackRGB565(0xA00000);
  g.Form().ShowInfo = true;
  // The box's left edge is 300 - 10 * 6 = 240. Column 240 at y 201 shows the background and column
  // 239 does not.
  g.Form().InfoLines->Add("Create_Hut");  // 10 characters: 60 px left
  g.Form().CursorPos = TPoint{300, 200};
  g.Frame();
  EXPECT_NE(g.s.Shown(239, 201), background);
  EXPECT_EQ(g.s.Shown(240, 201), background);
}

// The second line starts below the whole of the first, in a face whose lines
// are taller than 13 pixels: nothing of the first line is painted over.
TEST_F(Frame, TooltipLinesDoNotOverlap) {
  const std::string first = Thai(" สร้างกระต๊อบ  "), second = Thai("   ไม้ 100");
  const TPoint mouse{560, 60};
  g.Form().ShowInfo = true;
  g.Form().InfoLines->Add(first);
  g.Form().CursorPos = mouse;
  g.Frame();
  // The one-line picture of the 240 x 30 block at (400, 60), stored row by row with 240 to a row
  // and indexed the same way below.
  std::vector<uint16_t> alone;
  for (int y = mouse.y; y < mouse.y + 30; ++y)
    for (int x = 400; x < 640; ++x) alone.push_back(g.s.Shown(x, y));
  g.Form().InfoLines->Add(second);
  g.Frame();
  TSize box;
  HDC dc = nullptr;
  ASSERT_EQ(g.Back()->GetDC(&dc), DD_OK);
  SelectObject(dc, g.Form().GameFont);
  // The first line's height is measured in the game font on the back buffer's DC.
  GetTextExtentPoint32A(dc, first.data(), int(first.size()), &box);
  g.Back()->ReleaseDC(dc);
  ASSERT_GT(box.cy, 13);
  int changed = 0, secondLine = 0;
  const uint16_t background = PackRGB565(0xA00000);
  for (int y = mouse.y; y < mouse.y + 30; ++y)
    for (int x = 400; x < 640; ++x) {
      const uint16_t now = g.s.Shown(x, y);
      // Rows inside the first line's height must be unchanged by the second line. Rows below it
      // must show the background of the second line.
      if (y < mouse.y + box.cy) changed += now != alone[size_t((y - mouse.y) * 240 + x - 400)];
      else secondLine += now == background;
    }
  EXPECT_EQ(changed, 0);
  EXPECT_GT(secondLine, 20);
}

TEST_F(Frame, RubberBandAndTheCursorOverEverything) {
  g.Form().Dragging = true;
  g.Form().DragRect = TRect{10, 20, 100, 200};
  g.Form().CursorPos = TPoint{560, 360};  // over the panel and the mini-map
  g.Frame();
  // The four corners of DragRect and (50, 20), a point on its top edge.
  for (TPoint p : {TPoint{10, 20}, TPoint{100, 20}, TPoint{100, 200}, TPoint{10, 200}, TPoint{50, 20}})
    EXPECT_EQ(g.s.Shown(p.x, p.y), kGreen565) << p.x << "," << p.y;
  const TTalvoCursor& cursor = *g.Form().MouseCursor;
  // Cursor cells are 32 x 32, chosen by the cursor's Frame and Row after the pass.
  const int left = 32 * cursor.Frame, top = 32 * cursor.Row;
  EXPECT_EQ(
      SpriteMismatches(g.Shown(), g.Form().lpDDSTalvoCursor, TRect{left, top, left + 32, top + 32}, 560, 360),
      0);
}

TEST_F(Frame, ClickMarkerPlaysThroughTheFrames) {
  g.Form().ClickMarker->Start(true, 200, 200, g.Form().ViewRect);
  // Seven passes 16 apart. The first draw advances the marker to frame 1, the next five reach
  // frame 6, and the seventh turns it off. Each pass flips once.
  for (int i = 0; i < 7; ++i) {
    g.s.Host->Clock += 16;
    g.Frame();
  }
  EXPECT_FALSE(g.Form().ClickMarker->Active);
  EXPECT_EQ(g.s.Host->Flips, 7);
}

TEST_F(Frame, LostMapOrPanelEndsTheFrameWithoutAFlipAndTheNextFrameDrawsAgain) {
  TOneMan* man = g.Man(okWorker, 6, 6, owPlayer0);
  man->Present = false;
  THut* hut = g.Hut(1, 1);
  hut->HitPoints = 100;
  g.Form().lpDDSMapBit->SetLost(true);
  // With the map lost, the absent man's cell keeps okWorker, which shows that the pass ended
  // before the object scan.
  g.Frame();  // ends at the map: no object scan, no flip
  EXPECT_EQ(g.s.Host->Flips, 0);
  EXPECT_EQ(g.Form().MapGrid[6][6].Code, okWorker);
  g.Form().lpDDSMazeBit->SetLost(true);
  g.Form().lpDDSMapBit->SetLost(false);
  // With only the panel lost, the scan empties the cell, but the hut gets no fire and there is no
  // flip.
  g.Frame();  // the scan ran, the fires and the flip did not
  EXPECT_EQ(g.s.Host->Flips, 0);
  EXPECT_EQ(g.Form().MapGrid[6][6].Code, okEmpty);
  EXPECT_EQ(hut->Fires->Count(), 0);
  g.Form().lpDDSMazeBit->SetLost(false);
  g.Frame();
  EXPECT_EQ(g.s.Host->Flips, 1);
  // Once both surfaces are back, the same hut gains exactly one fire and the frame flips.
  EXPECT_EQ(hut->Fires->Count(), 1);
}

TEST_F(Frame, StillDrawingIsWaitedOutAndALostFlipRestores) {
  g.Hut(1, 1);
  g.Form().BackSurface->SetStillDrawing(5);
  g.Form().PrimarySurface->SetStillDrawing(3);
  // Both surfaces report still drawing at first; the pass waits them out and still flips once with
  // the hut drawn.
  g.Frame();
  EXPECT_EQ(g.s.Host->Flips, 1);
  EXPECT_EQ(SpriteMismatches(g.Shown(), g.Form().lpDDSHut1Bit, TRect{0, 0, 120, 120}, 40, 40), 0);
  g.Form().PrimarySurface->SetLost(true);
  // The lost primary surface costs this frame's flip but is restored, so the next pass flips
  // again.
  g.Frame();
  EXPECT_EQ(g.s.Host->Flips, 1);
  EXPECT_EQ(g.Form().PrimarySurface->IsLost(), DD_OK);  // restored
  g.Frame();
  EXPECT_EQ(g.s.Host->Flips, 2);
}

}  // namespace
