// The single-player start from the menu, and the click that selects the
// object in the clicked map cell during a game.
#include "display/Cursor.h"
#include "tests/menu_fixture.h"
#include "world/Man.h"

namespace {

// A single-player game started from the menus, as a player starts it.
class GameFromMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    m.ClickButton(0);
    ASSERT_EQ(form.GameState, gsSinglePlayerMenu);
    m.ClickButton(0);
    ASSERT_EQ(form.GameState, gsSinglePlayerGame);
    m.Audio().ClearPlays();
  }
  // Points the mouse at the middle of a map cell, scrolling the view there first.
  void PointAt(int col, int row) {
    const int left = std::min(888, std::max(0, col * 40 - 200));
    const int top = std::min(920, std::max(0, row * 40 - 200));
    form.ViewRect = Rect(left, top, left + 512, top + 480);
    m.Move(col * 40 + 20 - left, row * 40 + 20 - top);
  }
  void ClickAtCell(int col, int row, TShiftState shift = 0) {
    PointAt(col, row);
    form.LastShift = shift;
    form.FormClick();
  }
  // The same click as the player gives it: press, click and release.
  void PlayerClickAtCell(int col, int row, TShiftState shift = 0) {
    PointAt(col, row);
    m.Host().Click(form.CursorPos.x, form.CursorPos.y, mbLeft, shift);
    m.S().App().ProcessMessages();
  }
  // The cell of the first man of an owner.
  TPoint CellOfMan(uint8_t owner, int skip = 0) {
    for (TOneMan* man : *form.Men)
      if (man->Owner == owner && skip-- == 0) return TPoint{man->Pos.x / 40, man->Pos.y / 40};
    return TPoint{-1, -1};
  }
  TPoint EmptyCell() {
    for (int row = 0; row < 35; ++row)
      for (int col = 0; col < 35; ++col)
        if (form.MapGrid[row][col].Code == okEmpty) return TPoint{col, row};
    return TPoint{-1, -1};
  }
  int SelectedMen() {
    int n = 0;
    for (TOneMan* man : *form.Men) n += man->Selected;
    return n;
  }

  TMenuStation m{"127.0.6.51"};
  TFormMain& form = m.Form();
};

TEST_F(GameFromMenu, StartsWithTheViewAtTheCornerAndOneFrameDrawnBeforeState15) {
  EXPECT_EQ(form.Men->Count(), 21);
  EXPECT_EQ(form.Huts->Count(), 1);
  EXPECT_EQ(form.Trees->Count(), 30);
  EXPECT_EQ(form.MyPlayer, owPlayer0);
  EXPECT_EQ(form.ViewRect.Left, 0);
  EXPECT_EQ(form.ViewRect.Top, 0);
  EXPECT_EQ(form.ViewRect.Right, 512);
  EXPECT_EQ(form.ViewRect.Bottom, 480);
  EXPECT_EQ(form.DragRect.Right, 0);
  EXPECT_EQ(form.DragRect.Bottom, 0);
  EXPECT_EQ(form.Cursor(), crNone);
  EXPECT_FALSE(m.Host().CursorVisible);
  EXPECT_EQ(m.Host().Flips, 1);
  // That first frame ran in the menu's state: every man still stands on his cell.
  for (int i = 0; i < form.Men->Count(); ++i) {
    const TPoint p = (*form.Men)[i]->Pos;
    EXPECT_EQ(p.x % 40, 0);
    EXPECT_EQ(p.y % 40, 0);
    EXPECT_EQ(form.MapGrid[p.y / 40][p.x / 40].Index, i);
  }
}

TEST_F(GameFromMenu, AClickOnAManSelectsHimAndShiftAddsTheNext) {
  const TPoint first = CellOfMan(owPlayer0), second = CellOfMan(owPlayer0, 1);
  PlayerClickAtCell(first.x, first.y);
  EXPECT_EQ(SelectedMen(), 1);
  EXPECT_EQ(m.Audio().Plays().size(), 1u);  // an own man answers
  EXPECT_EQ(form.MouseCursor->Mode, cmOwnObject);
  PlayerClickAtCell(second.x, second.y, ssShift);
  EXPECT_EQ(SelectedMen(), 2);
  PlayerClickAtCell(first.x, first.y);  // without Shift: him alone
  EXPECT_EQ(SelectedMen(), 1);
  EXPECT_TRUE(form.Men->At(form.MapGrid[first.y][first.x].Index)->Selected);
}

TEST_F(GameFromMenu, AnEnemyIsSelectedSilentlyAndABuildingReplacesEverySelection) {
  const TPoint enemy = CellOfMan(owPlayer1);
  ClickAtCell(enemy.x, enemy.y);
  EXPECT_EQ(SelectedMen(), 1);
  EXPECT_TRUE(m.Audio().Plays().empty());
  EXPECT_EQ(form.MouseCursor->Mode, cmOwnObject);  // the click sets 1 for any object

  ClickAtCell(9, 4);  // the hut covers cells 8..10, 3..5
  EXPECT_EQ(SelectedMen(), 0);
  EXPECT_TRUE((*form.Huts)[0]->Selected);
  EXPECT_EQ(m.PlaysOf("Object/Hut.wav"), 1);

  ClickAtCell(4, 4, ssShift);  // the lumber house at 3..5, 3..5; Shift keeps nothing here
  EXPECT_FALSE((*form.Huts)[0]->Selected);
  EXPECT_TRUE((*form.LumberHouses)[0]->Selected);
  EXPECT_EQ(m.PlaysOf("Object/LumberHouse.wav"), 1);

  const TPoint tree{(*form.Trees)[0]->Pos.x / 40, (*form.Trees)[0]->Pos.y / 40};
  ClickAtCell(tree.x, tree.y);
  EXPECT_FALSE((*form.LumberHouses)[0]->Selected);
  EXPECT_TRUE((*form.Trees)[0]->Selected);
  EXPECT_EQ(m.Audio().Plays().size(), 2u);  // a tree answers nothing
}

TEST_F(GameFromMenu, EmptyGroundThePanelAndCellsOffTheMapChangeNoSelection) {
  const TPoint man = CellOfMan(owPlayer0);
  ClickAtCell(man.x, man.y);
  ASSERT_EQ(SelectedMen(), 1);
  const TPoint empty = EmptyCell();
  ClickAtCell(empty.x, empty.y);  // empty ground
  EXPECT_EQ(SelectedMen(), 1);
  EXPECT_EQ(form.MouseCursor->Mode, cmNormal);

  form.MouseCursor->Mode = cmOwnObject;
  m.Move(520, 100);  // over the panel the move resets the mode, the click does nothing
  form.MouseCursor->Mode = cmEnemyObject;
  form.FormClick();
  EXPECT_EQ(form.MouseCursor->Mode, cmEnemyObject);
  form.ViewRect = Rect(1000, 1000, 1512, 1480);  // a view past the map's edge
  m.Move(500, 470);
  form.FormClick();
  EXPECT_EQ(form.MouseCursor->Mode, cmEnemyObject);
  form.ViewRect = Rect(0, 0, 512, 480);
  m.Move(-30, -30);  // a position left of and above the screen
  form.FormClick();
  EXPECT_EQ(form.MouseCursor->Mode, cmEnemyObject);
  EXPECT_EQ(SelectedMen(), 1);
}

TEST_F(GameFromMenu, ACellNamingNoObjectSelectsNothing) {
  const TPoint man = CellOfMan(owPlayer0);
  ClickAtCell(man.x, man.y);
  GridCell& cell = form.MapGrid[1][1];
  for (int32_t index : {1000, -1, NoIndex}) {
    for (uint8_t code : {okWorker, okLumberHouse, okTree, okHut, okTrainHouse}) {
      cell = GridCell{code, owPlayer0, {0, 0}, index, 0, {0, 0, 0}};
      ClickAtCell(1, 1);
      EXPECT_EQ(SelectedMen(), 1) << int(code) << " " << index;
    }
  }
  EXPECT_EQ(m.Audio().Plays().size(), 1u);
}

}  // namespace
