// The selection panel: which object is shown, its title and lines, and the
// command buttons with the held one.
#include <functional>
#include <vector>
#include "tests/input_fixture.h"

namespace {

using namespace input_test;

// Every check starts from a surface filled with this colour, so a pixel that still holds it was
// not painted by the panel.
constexpr uint16_t kGrey = 0x7BEF;

// Each test gets a fresh TInputGame and compares what DrawSelectionPanel paints with the same text
// painted by hand through GDI on the same back surface.
struct Panel : ::testing::Test {
  IDirectDrawSurface* Back() { return g.Form().BackSurface; }
  // The panel below the command grid, where the text goes.
  std::vector<uint16_t> TextArea() {
    // Rows y 190..479 and columns x 512..639, read row by row: 290 × 128 = 37120 pixels, compared
    // as whole vectors, so one differing pixel fails the check.
    std::vector<uint16_t> area;
    for (int y = 190; y < 480; ++y)
      for (int x = 512; x < 640; ++x) area.push_back(Back()->Pixel(x, y));
    return area;
  }
  // Besides the pixels, this call refreshes CommandSlots, which later checks read.
  std::vector<uint16_t> Drawn() {
    Fill(Back(), kGrey);
    g.Form().DrawSelectionPanel();
    return TextArea();
  }
  // The title in blue at (540, 210) and the lines in black 20 pixels apart.
  std::vector<uint16_t> Expected(const char* title, std::vector<const char*> lines) {
    // Both this and Drawn refill the surface before painting, so the order in which EXPECT_EQ
    // evaluates them does not matter.
    Fill(Back(), kGrey);
    HDC dc = nullptr;
    EXPECT_EQ(Back()->GetDC(&dc), DD_OK);
    SelectObject(dc, g.Form().GameFont);
    SetBkMode(dc, TRANSPARENT);
    // TextOutA takes bytes, so each UTF-8 literal passes through Thai() first.
    auto put = [&](int y, const char* utf8, COLORREF colour) {
      const std::string text = Thai(utf8);
      SetTextColor(dc, colour);
      TextOutA(dc, 540, y, text.data(), int(text.size()));
    };
    put(210, title, RGB(0, 0, 255));
    // Line n goes at y = 230 + 20n; the third line (n = 2) is at 270.
    for (size_t n = 0; n < lines.size(); ++n) put(230 + 20 * int(n), lines[n], RGB(0, 0, 0));
    Back()->ReleaseDC(dc);
    return TextArea();
  }
  // The 30 x 30 button at (x, y) shows the sheet's icon at (sx, sy).
  bool ShowsIcon(int x, int y, int sx, int sy) {
    const IDirectDrawSurface* icons = g.Form().lpDDSTalvoIcons;
    // All 900 pixels must match the icon sheet; the first difference returns false.
    for (int j = 0; j < 30; ++j)
      for (int i = 0; i < 30; ++i)
        if (Back()->Pixel(x + i, y + j) != icons->Pixel(sx + i, sy + j)) return false;
    return true;
  }
  bool Untouched(int x, int y) {
    // Samples only two pixels, the top-left corner and the centre at (x + 15, y + 15).
    return Back()->Pixel(x + 15, y + 15) == kGrey && Back()->Pixel(x, y) == kGrey;
  }
  bool NoButtons() {
    // "0" marks an empty slot, as the worker test's fourth row shows.
    for (const auto& row : g.Form().CommandSlots)
      for (const std::string& slot : row)
        if (slot != "0") return false;
    return true;
  }
  TInputGame g;
};

TEST_F(Panel, IdleAndTrainingTrainHouses) {
  TTrainHouse* house = g.TrainHouse(1, 1);
  house->Selected = true;
  house->WaitingCount = 2;
  EXPECT_EQ(Drawn(), Expected("โรงฝึกทหาร", {"600/600", "รอฝึก 2/4 คน", "กำลังฝึก  0 คน"}));
  house->State = tsTraining;
  house->WaitingCount = 1;
  house->TrainingCount = 1;
  house->Progress = 17;
  house->HitPoints = 597;
  EXPECT_EQ(Drawn(), Expected("โรงฝึกทหาร", {"597/600", "รอฝึก 1/4 คน", "กำลังฝึก 1 คน", "17/50"}));
  // Slots are read after the training draw: column 0 of rows 0 and 1.
  EXPECT_EQ(g.Form().CommandSlots[0][0], "Train_Sward_Soldier");
  EXPECT_EQ(g.Form().CommandSlots[1][0], "Train_Cavalryman");
  house->State = tsBuilding;
  house->Progress = 250;
  // Under construction, the hit-point line gives way to a construction line and the progress out
  // of 600.
  EXPECT_EQ(Drawn(), Expected("โรงฝึกทหาร", {"กำลังสร้าง", "250/600"}));
}

TEST_F(Panel, ATreeShowsItsLumberAndNoButtons) {
  TTree* tree = g.Tree(3, 3);
  tree->Selected = true;
  tree->Lumber = 5993;
  EXPECT_EQ(Drawn(), Expected("ต้นไม้", {"5993/6000"}));
  // A tree has no commands, so every slot is "0".
  EXPECT_TRUE(NoButtons());
}

TEST_F(Panel, AnEnemyHutShowsOnlyItsTitle) {
  THut* hut = g.Hut(3, 3, owPlayer1);
  hut->Selected = true;
  hut->State = hsTraining;
  // A held button does not bring an enemy hut's commands back.
  g.Form().PressedIcon.CommandPressed = true;
  EXPECT_EQ(Drawn(), Expected("กระต๊อบ", {}));
  EXPECT_TRUE(NoButtons());
}

TEST_F(Panel, OwnHutsTrainingAndBeingBuilt) {
  THut* hut = g.Hut(3, 3);
  hut->Selected = true;
  hut->State = hsTraining;
  hut->Progress = 3;
  EXPECT_EQ(Drawn(), Expected("กระต๊อบ", {"600/600", "สร้างคนงาน", "3/50"}));
  hut->State = hsBuilding;
  // The chained assignment sets both progress and hit points to 120.
  hut->Progress = hut->HitPoints = 120;
  EXPECT_EQ(Drawn(), Expected("กระต๊อบ", {"กำลังสร้าง", "120/600"}));
  EXPECT_EQ(g.Form().CommandSlots[0][0], "Create_Normal_Man");
}

TEST_F(Panel, LumberHousesAndMenOfEitherOwnerShowTheirLines) {
  TLumberHouse* house = g.LumberHouse(3, 3, owPlayer1);
  house->Selected = true;
  house->StoredLumber = 14;
  EXPECT_EQ(Drawn(), Expected("โรงเก็บไม้", {"600/600", "ไม้ที่เก็บ : 14"}));
  EXPECT_TRUE(NoButtons());
  // Each earlier object is deselected so that the next draw finds the next object.
  house->Selected = false;
  TOneMan* soldier = g.Man(okSwordSoldier, 9, 9, owPlayer1);
  soldier->HitPoints = 47;
  EXPECT_EQ(Drawn(), Expected("ทหารพลดาบ", {"47/50", "พลังทำลาย : 3"}));
  EXPECT_TRUE(NoButtons());
  soldier->Selected = false;
  g.Man(okWorker, 10, 9);
  EXPECT_EQ(Drawn(), Expected("คนงาน", {"50/50"}));
}

TEST_F(Panel, HutsAreSearchedBeforeMen) {
  g.Man(okWorker, 10, 9);
  g.Hut(3, 3)->Selected = true;
  // A selected hut and a worker both exist; the hut's text wins.
  EXPECT_EQ(Drawn(), Expected("กระต๊อบ", {"600/600"}));
}

TEST_F(Panel, ADestroyedBuildingIsNoLongerSelected) {
  THut* hut = g.Hut(3, 3);
  hut->Selected = true;
  hut->Exists = false;
  g.Man(okWorker, 10, 9);
  // Drawing skips the fallen hut, clears its Selected flag and moves on to the worker.
  EXPECT_EQ(Drawn(), Expected("คนงาน", {"50/50"}));
  EXPECT_FALSE(hut->Selected);
}

TEST_F(Panel, NothingSelectedDrawsNothing) {
  g.Form().CommandSlots[1][1] = "Stop_Walk";
  // Slot contents and a pressed icon left from before must not survive a draw with nothing
  // selected.
  g.Form().PressedIcon = TTalvoIconActive{true, Rect(30, 0, 60, 30), Point(531, 52), "Create_Hut"};
  Fill(Back(), kGrey);
  g.Form().DrawSelectionPanel();
  EXPECT_TRUE(NoButtons());
  // The whole 640 × 480 surface stays kGrey, not only the text area.
  EXPECT_TRUE(
      std::all_of(Back()->Pixels(), Back()->Pixels() + 640 * 480, [](uint16_t p) { return p == kGrey; }));
}

TEST_F(Panel, OneWorkerOffersNineButtonsWithTheirIcons) {
  g.Man(okWorker, 10, 9);
  Drawn();
  const char* rows[3][3] = {{"Stop_Walk", "Create_Hut", "Create_LumberHouse"},
                            {"Create_StrongMagicHouse", "Create_GoldHouse", "Create_ProduceHouse"},
                            {"Create_TrainHouse", "Create_HorseHouse", "Create_FoodHouse"}};
  // Icon rows of the sheet, in the same order.
  const int tops[3][3] = {{300, 0, 30}, {270, 240, 210}, {180, 150, 120}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(g.Form().CommandSlots[r][c], rows[r][c]);
      // Buttons are 30 pixels wide on a 31-pixel pitch from (531, 52). Row 2, column 1 is at (562,
      // 114), and its icon comes from the sheet at (0, 150).
      EXPECT_TRUE(ShowsIcon(531 + 31 * c, 52 + 31 * r, 0, tops[r][c])) << r << c;
    }
  for (int c = 0; c < 3; ++c) EXPECT_EQ(g.Form().CommandSlots[3][c], "0");
  // The fourth row, at y = 52 + 3 × 31 = 145, stays unpainted.
  EXPECT_TRUE(Untouched(531, 52 + 93));
}

TEST_F(Panel, SeveralMenOfABandGetTwoButtons) {
  g.Man(okSwordSoldier, 10, 9);
  g.Man(okSwordSoldier, 11, 9);
  g.Form().SelectedMenCount = 2;
  // With SelectedMenCount at 2, the soldiers get two buttons.
  Drawn();
  EXPECT_EQ(g.Form().CommandSlots[0][0], "Stop_Walk");
  EXPECT_EQ(g.Form().CommandSlots[0][1], "Attack_Someone");
  g.Man(okWorker, 12, 9);  // a worker first in the list would give the same count
  g.Form().Men->Items(0)->Selected = false;
  g.Form().Men->Items(1)->Selected = false;
  // The count still says 2, but the first selected man is now the worker. His set is used, and it
  // also has two buttons.
  Drawn();
  EXPECT_EQ(g.Form().CommandSlots[0][0], "Stop_Walk");
  EXPECT_EQ(g.Form().CommandSlots[0][1], "Create_Hut");
  EXPECT_EQ(g.Form().CommandSlots[0][2], "0");
  EXPECT_EQ(g.Form().CommandSlots[1][0], "0");
}

TEST_F(Panel, TheHeldButtonShowsItsPressedIconUntilTheRelease) {
  g.Man(okWorker, 10, 9);
  Drawn();
  // x 570 falls in column 1 (562..591), and y 60 falls in row 0 (52..81).
  g.Down(570, 60);  // row 0, column 1: "Create_Hut"
  Drawn();
  // While the button is held, its icon comes from sheet column x = 30, at the same sheet row.
  EXPECT_TRUE(ShowsIcon(562, 52, 30, 0));
  g.Up(570, 60);
  Drawn();
  EXPECT_TRUE(ShowsIcon(562, 52, 0, 0));
}

TEST_F(Panel, ASlotWithoutACommandKeyEndsTheButtons) {
  TOneMan* worker = g.Man(okWorker, 10, 9);
  TStringList* keys = worker->Commands;
  TStringList changed;
  // Only the third key is replaced; every other key keeps its place.
  for (int i = 0; i < keys->Count(); ++i) changed.Add(i == 2 ? "Bogus" : (*keys)[i]);
  *keys = changed;
  Drawn();
  // The slot still names its command even though its button is not drawn.
  EXPECT_EQ(g.Form().CommandSlots[1][0], "Create_StrongMagicHouse");
  EXPECT_TRUE(ShowsIcon(562, 52, 0, 0));
  // Drawing stops at the slot whose key has no icon. That slot, at (593, 52), and every later one,
  // such as row 1 at (531, 83), stay grey.
  EXPECT_TRUE(Untouched(593, 52));
  EXPECT_TRUE(Untouched(531, 83));
}

}  // namespace
