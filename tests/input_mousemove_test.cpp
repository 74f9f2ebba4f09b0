// Following the mouse: the cursor mode over the map, the rubber band's
// corner, the command tooltips, and scrolling the view at the screen edges
// while the pointer is in the window.
#include "display/Cursor.h"
#include "platform/Text.h"
#include "tests/input_fixture.h"
#include "tests/menu_fixture.h"

namespace {

// Mouse moves through a menu station with the game state set to a single-player game and the view
// at the map's top-left corner.
class MouseInGame : public ::testing::Test {
 protected:
  void SetUp() override {
    form.GameState = gsSinglePlayerGame;
    form.ViewRect = Rect(0, 0, 512, 480);
  }
  // Writes a grid cell directly, so only its code and owner can affect the cursor mode.
  void Cell(int col, int row, uint8_t code, uint8_t owner) {
    form.MapGrid[row][col] = GridCell{code, owner, {0, 0}, 0, 0, {0, 0, 0}};
  }
  // The cursor mode after one mouse move to the screen point given.
  int32_t ModeAfterMove(int x, int y) {
    m.Move(x, y);
    return form.MouseCursor->Mode;
  }

  TMenuStation m{"127.0.6.61"};
  TFormMain& form = m.Form();
};

// With the view 40 pixels into the map and 40-pixel cells, screen x 20, 60, 100 and 140 fall on
// columns 1 to 4, and y 60 falls on row 1. The own worker and the tree give own-object mode, the
// other player's hut gives enemy-object mode, and the empty cell gives normal mode. Switching
// MyPlayer swaps own and enemy.
TEST_F(MouseInGame, TheCursorModeFollowsWhatLiesUnderTheMouse) {
  Cell(1, 1, okWorker, owPlayer0);
  Cell(2, 1, okTree, owNone);
  Cell(3, 1, okHut, owPlayer1);
  Cell(4, 1, okEmpty, owPlayer1);  // a freed cell keeps its old owner
  form.ViewRect = Rect(40, 0, 552, 480);  // the view one column into the map
  EXPECT_EQ(ModeAfterMove(20, 60), cmOwnObject);
  EXPECT_EQ(ModeAfterMove(60, 60), cmOwnObject);
  EXPECT_EQ(ModeAfterMove(100, 60), cmEnemyObject);
  EXPECT_EQ(ModeAfterMove(140, 60), cmNormal);
  EXPECT_EQ(ModeAfterMove(100, 60), cmEnemyObject);
  EXPECT_EQ(ModeAfterMove(600, 300), cmNormal);  // the panel
  form.MyPlayer = owPlayer1;
  EXPECT_EQ(ModeAfterMove(20, 60), cmEnemyObject);
  EXPECT_EQ(ModeAfterMove(100, 60), cmOwnObject);

  form.MouseCursor->Mode = cmAttack;  // an attack target is pending
  for (TPoint p : {TPoint{20, 60}, TPoint{140, 60}, TPoint{600, 300}, TPoint{540, 60}})
    EXPECT_EQ(ModeAfterMove(p.x, p.y), cmAttack);
}

// Screen (511, 479) in a view at (888, 920) is map (1399, 1399), the last cell (34, 34), which is
// empty, so the mode becomes normal. Points past the map or above or left of the screen keep the
// previous mode, but CursorPos still takes the raw position.
TEST_F(MouseInGame, MovesOffTheMapUseNoCell) {
  form.MouseCursor->Mode = cmEnemyObject;
  form.ViewRect = Rect(888, 920, 1400, 1400);
  Cell(34, 34, okEmpty, owNone);
  EXPECT_EQ(ModeAfterMove(511, 479), cmNormal);  // map (1399, 1399): the last cell
  form.MouseCursor->Mode = cmEnemyObject;
  form.ViewRect = Rect(1000, 1000, 1512, 1480);
  EXPECT_EQ(ModeAfterMove(450, 450), cmEnemyObject);
  form.ViewRect = Rect(0, 0, 512, 480);
  EXPECT_EQ(ModeAfterMove(-1, 5), cmEnemyObject);
  EXPECT_EQ(ModeAfterMove(5, -41), cmEnemyObject);
  EXPECT_EQ(form.CursorPos.x, 5);
  EXPECT_EQ(form.CursorPos.y, -41);
}

// The moving corner of a rubber band is clamped to the view's 512 by 480 size: x 600 becomes 512
// and y 500 becomes 480. The starting corner stays put.
TEST_F(MouseInGame, ARubberBandEndsAtTheViewsEdge) {
  form.Dragging = true;
  form.DragRect = Rect(100, 100, 100, 100);
  m.Move(600, 479);
  EXPECT_EQ(form.DragRect.Right, 512);
  EXPECT_EQ(form.DragRect.Bottom, 479);
  m.Move(300, 500);
  EXPECT_EQ(form.DragRect.Right, 300);
  EXPECT_EQ(form.DragRect.Bottom, 480);
  EXPECT_EQ(form.DragRect.Left, 100);
  EXPECT_EQ(form.DragRect.Top, 100);
}

// Tooltips appear over the same box the press accepts, and only over slots that hold a key. An
// unknown key still sets ShowInfo but gives no lines.
TEST_F(MouseInGame, TheCommandGridShowsTooltipsInsideItsBox) {
  for (auto& row : form.CommandSlots)
    for (std::string& key : row) key = "0";
  form.CommandSlots[0][0] = "Sell_Lumber";
  form.CommandSlots[3][2] = "Create_TrainHouse";
  form.CommandSlots[1][1] = "Stop_Walk";
  struct {
    int X, Y;
    bool Shown;
  } const points[] = {
      {532, 53, true},  {531, 53, false}, {621, 53, false}, {560, 52, false},
      {620, 173, true}, {620, 174, false}, {570, 90, true},  {600, 90, false},  // an empty slot
      {300, 100, false},
  };
  for (const auto& p : points) {
    // ShowInfo is preset to the opposite of the expected value, so the move itself must set it.
    form.ShowInfo = !p.Shown;
    m.Move(p.X, p.Y);
    EXPECT_EQ(form.ShowInfo, p.Shown) << p.X << "," << p.Y;
  }
  m.Move(620, 173);
  ASSERT_EQ(form.InfoLines->Count(), 2);
  EXPECT_EQ((*form.InfoLines)[0], Thai("     สร้างโรงฝึก   "));
  EXPECT_EQ((*form.InfoLines)[1], Thai(" ไม้ ") + "150" + Thai("  ทอง ") + "50");
  m.Move(570, 90);
  ASSERT_EQ(form.InfoLines->Count(), 1);
  EXPECT_EQ((*form.InfoLines)[0], Thai(" หยุดเดิน "));
  form.CommandSlots[1][1] = "No_Such_Key";
  m.Move(571, 90);
  EXPECT_TRUE(form.ShowInfo);
  EXPECT_EQ(form.InfoLines->Count(), 0);
}

// Each key's tooltip, its prices written out as the player reads them.
TEST_F(MouseInGame, EveryCommandKeyShowsItsOwnTooltip) {
  const struct {
    const char* Key;
    std::string Line1, Line2;  // Line2 empty: one line
  } tooltips[] = {
      {"Sell_Lumber", "ขายไม้ได้ทอง     ", "30 หน่วย  "},
      {"Sell_Lumber_get_food", "ขายไม้ได้อาหาร     ", "30 หน่วย  "},
      {"Create_Normal_Man", " สร้างคนงาน    ", "   อาหาร  20"},
      {"Stop_Walk", " หยุดเดิน ", ""},
      {"Attack_Someone", " โจมตี ", ""},
      {"Create_Hut", " สร้างกระต๊อบ  ", "   ไม้ 100"},
      {"Create_LumberHouse", " สร้างโรงเก็บไม้   ", " ไม้ 100"},
      {"Create_StrongMagicHouse", " สร้างโรงขมังเวทย์ ", " ยังสร้างไม่ได้"},
      {"Create_GoldHouse", " สร้างโรงเก็บทอง ", "    ยังสร้างไม่ได้    "},
      {"Create_ProduceHouse", "     สร้างโรงผลิต  ", " ยังสร้างไม่ได้"},
      {"Create_TrainHouse", "     สร้างโรงฝึก   ", " ไม้ 150  ทอง 50"},
      {"Create_HorseHouse", " สร้างโรงเลี้ยงม้า ", " ยังสร้างไม่ได้ "},
      {"Create_FoodHouse", " สร้างโรงเก็บอาหาร ", " [ยังสร้างไม่ได้"},
      {"Train_Sward_Soldier", " ฝึกทหารพลดาบ ", " อาหาร 25"},
      {"Train_Shotgun_Soldier", " ฝึกทหารพลปืนยาว ", " [ทอง 10 อาหาร 20] "},
      {"Train_Artilleryman", " ฝึกทหารพลปืนใหญ่ ", " [ทอง 50 อาหาร 50] "},
      {"Train_Cavalryman", " ฝึกทหารพลม้า ", " [ทอง 50 อาหาร 50] "},
  };
  for (const auto& t : tooltips) {
    form.CommandSlots[0][0] = t.Key;
    m.Move(540, 60);
    ASSERT_TRUE(form.ShowInfo) << t.Key;
    ASSERT_EQ(form.InfoLines->Count(), t.Line2.empty() ? 1 : 2) << t.Key;
    EXPECT_EQ((*form.InfoLines)[0], Thai(t.Line1.c_str())) << t.Key;
    if (!t.Line2.empty()) {
      EXPECT_EQ((*form.InfoLines)[1], Thai(t.Line2.c_str())) << t.Key;
    }
  }
}

// With both sell keys in the first row, the first slot's tooltip is drawn left of the mouse. Its
// left edge sits 6 pixels per character to the left: 540 minus 6 times 17 is 438.
TEST_F(MouseInGame, TheTooltipOfALumberHousesFirstButtonStandsLeftOfTheMouse) {
  for (auto& row : form.CommandSlots)
    for (std::string& key : row) key = "0";
  form.CommandSlots[0][0] = "Sell_Lumber";
  form.CommandSlots[0][1] = "Sell_Lumber_get_food";
  m.Move(540, 60);
  ASSERT_EQ(form.InfoLines->Count(), 2);
  const std::string first = Thai("ขายไม้ได้ทอง     ");
  EXPECT_EQ((*form.InfoLines)[0], first);
  EXPECT_EQ((*form.InfoLines)[1], "30" + Thai(" หน่วย  "));
  ASSERT_EQ(first.size(), 17u);
  // Drawn by the next frame: 6 pixels a character left of the mouse, on a
  // dark blue ground, one line 13 pixels below the other.
  m.S().Pass();
  // The tooltip's ground color, packed the way the screen stores pixels.
  const uint16_t ground = PackRGB565(0xA00000);
  const int left = 540 - 6 * 17;
  // Over rows 60 to 79, column 438 must show the ground more than five times, and column 437
  // never.
  int at = 0, before = 0;
  for (int y = 60; y < 80; ++y) {
    at += m.S().Shown(left, y) == ground;
    before += m.S().Shown(left - 1, y) == ground;
  }
  EXPECT_GT(at, 5);
  EXPECT_EQ(before, 0);
}

// Each call moves the view 20 pixels toward any edge the pointer touches (x 0 or 639, y 0 or 479)
// and clamps it to Left 888 and Top 920 at most. A corner moves both axes, and (1, 478) touches no
// edge.
TEST_F(MouseInGame, EdgesScrollTwentyPixelsAFrameWithinTheMap) {
  struct {
    int Left, Top, X, Y, NewLeft, NewTop;
  } const cases[] = {
      {400, 400, 0, 0, 380, 380},     {400, 400, 639, 479, 420, 420},
      {880, 400, 639, 200, 888, 400}, {888, 400, 639, 200, 888, 400},
      {10, 10, 0, 0, 0, 0},           {0, 910, 300, 479, 0, 920},
      {0, 920, 300, 479, 0, 920},     {400, 400, 1, 478, 400, 400},
      {400, 400, 0, 479, 380, 420},   {400, 400, 639, 0, 420, 380},
  };
  for (const auto& c : cases) {
    form.ViewRect = Rect(c.Left, c.Top, c.Left + 512, c.Top + 480);
    m.Move(c.X, c.Y);
    form.EdgeScroll();
    SCOPED_TRACE(testing::Message() << c.Left << "," << c.Top << " at " << c.X << "," << c.Y);
    EXPECT_EQ(form.ViewRect.Left, c.NewLeft);
    EXPECT_EQ(form.ViewRect.Top, c.NewTop);
    EXPECT_EQ(form.ViewRect.Right, c.NewLeft + 512);
    EXPECT_EQ(form.ViewRect.Bottom, c.NewTop + 480);
  }
  form.ViewRect = Rect(400, 400, 912, 880);
  form.Dragging = true;  // a rubber band holds the view still
  m.Move(0, 0);
  form.EdgeScroll();
  EXPECT_EQ(form.ViewRect.Left, 400);
  EXPECT_EQ(form.ViewRect.Top, 400);
}

// A window on the desktop can lose the pointer: the view then holds still,
// whatever edge the pointer was last seen at, until the pointer is back.
TEST(MouseOutsideTheWindow, TheViewScrollsOnlyWhileThePointerIsInside) {
  input_test::TInputGame g;
  TFormMain& form = g.Form();
  form.ViewRect = Rect(400, 400, 912, 880);
  g.MoveTo(639, 200);  // the right edge
  g.Frame();
  EXPECT_EQ(form.ViewRect.Left, 420);
  g.s.Host->MouseLeave();  // out through it
  Pump(g.s);
  for (int i = 0; i < 3; ++i) g.Frame();
  EXPECT_EQ(form.ViewRect.Left, 420);
  EXPECT_EQ(form.ViewRect.Top, 400);
  g.s.Host->MouseEnter();
  g.MoveTo(300, 0);  // back, at the top edge
  g.Frame();
  EXPECT_EQ(form.ViewRect.Left, 420);
  EXPECT_EQ(form.ViewRect.Top, 380);

  // The pointer leaves while a dialog is over the game: the game hears it too.
  TForm* dialog = nullptr;
  g.App().CreateForm(dialog);
  g.s.Host->MouseLeave();
  // While the modal loop waits, this closes the dialog. The leave event sent under it must still
  // reach the game, so the frame after it does not scroll away from the top edge.
  g.s.Host->OnWait = [dialog] { dialog->ModalResult = mrCancel; };
  dialog->ShowModal();
  g.Frame();
  EXPECT_EQ(form.ViewRect.Top, 380);
}

// On a menu screen a move only records CursorPos. The cursor mode and the tooltip flag stay as
// they were, even over the command grid.
TEST(MouseInMenus, AMenuMoveKeepsTheCursorModeAndTooltip) {
  TMenuStation m("127.0.6.62");
  TFormMain& form = m.Form();
  form.MouseCursor->Mode = cmEnemyObject;
  form.ShowInfo = true;
  form.CommandSlots[0][0] = "0";
  m.Move(540, 60);
  EXPECT_EQ(form.MouseCursor->Mode, cmEnemyObject);
  EXPECT_TRUE(form.ShowInfo);
  EXPECT_EQ(form.CursorPos.x, 540);
  EXPECT_EQ(form.CursorPos.y, 60);
}

}  // namespace
