// The lobby controls as the menus show them: the name edit with its label
// on the name screen, typing into it, and picking rows of the lists.
#include "tests/menu_fixture.h"

namespace {

int CountShown(TGameStation& s, int left, int top, int right, int bottom, uint16_t colour) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) n += s.Shown(x, y) == colour;
  return n;
}

// Pixels of the text's yellow, also where the glyphs' edges blend it in a little.
int CountYellowish(TGameStation& s, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const COLORREF c = UnpackRGB565(s.Shown(x, y));
      n += GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) < 90;
    }
  return n;
}

TEST(MenuControls, TheNameScreenShowsTheEditWithPlayerAndItsLabel) {
  TMenuStation m("127.0.6.41");
  const int yellowBefore = CountYellowish(m.S(), 280, 70, 350, 92);
  m.ClickButton(2);
  ASSERT_EQ(m.Form().GameState, gsPlayerName);
  TEdit& edit = *m.Form().NameEdit;
  EXPECT_TRUE(edit.Visible);
  EXPECT_TRUE(edit.Enabled);
  EXPECT_EQ(edit.Text, "Player");
  EXPECT_EQ(edit.Left, 350);
  EXPECT_EQ(edit.Top, 70);
  EXPECT_EQ(edit.Width, 97);
  // The edit: black inside, its text orange (0x0080FF is red FF, green 80).
  EXPECT_GT(CountShown(m.S(), 351, 71, 446, 90, 0), 500);
  EXPECT_GT(CountShown(m.S(), 351, 71, 446, 90, PackRGB565(RGB(255, 128, 0))), 10);
  // The yellow label left of it, on the top line of the edit.
  EXPECT_GT(CountYellowish(m.S(), 280, 70, 350, 92), yellowBefore + 10);
  EXPECT_EQ(CountYellowish(m.S(), 350, 70, 447, 91), 0);
}

TEST(MenuControls, TypingGoesIntoTheEditOnceItIsClicked) {
  TMenuStation m("127.0.6.42");
  m.ClickButton(2);
  TEdit& edit = *m.Form().NameEdit;
  m.Host().Type('x');  // no focus yet: the form takes the key
  m.S().App().ProcessMessages();
  EXPECT_EQ(edit.Text, "Player");
  m.ClickAt(400, 80);
  EXPECT_EQ(m.Form().GameState, gsPlayerName);  // a press on the edit is no menu click
  m.Host().Key(VK_BACK);
  for (char c : std::string("12")) m.Host().Type(c);
  m.S().App().ProcessMessages();
  EXPECT_EQ(edit.Text, "Playe12");
  // What was typed is on the screen: more orange than before.
  const int orange = CountShown(m.S(), 351, 71, 446, 90, PackRGB565(RGB(255, 128, 0)));
  EXPECT_GT(orange, 10);
  m.ClickButton(1);  // back to the main menu: the edit goes away, the name stays
  EXPECT_EQ(m.Form().GameState, gsMainMenu);
  EXPECT_FALSE(edit.Visible);
  EXPECT_FALSE(edit.Enabled);
  EXPECT_EQ(edit.Text, "Playe12");
}

// The name edit as the screen shows it.
std::vector<uint16_t> ShownEdit(TMenuStation& m) {
  const TEdit& edit = *m.Form().NameEdit;
  std::vector<uint16_t> shown;
  for (int y = edit.Top; y < edit.Top + edit.Height; ++y)
    for (int x = edit.Left; x < edit.Left + edit.Width; ++x) shown.push_back(m.S().Shown(x, y));
  return shown;
}

// The caret shows while the edit takes keys: from a click into it until a
// click on the button above the back button, or on no control.
TEST(MenuControls, TheEditShowsItsCaretOnlyWhileItTakesKeys) {
  TMenuStation m("127.0.6.46");
  m.ClickButton(2);
  ASSERT_EQ(m.Form().GameState, gsPlayerName);
  const std::vector<uint16_t> idle = ShownEdit(m);
  for (const TPoint elsewhere : {TPoint{100, 40 + 30}, TPoint{500, 300}}) {
    SCOPED_TRACE(testing::Message() << "then a click at " << elsewhere.x << "," << elsewhere.y);
    m.ClickAt(400, 80);
    EXPECT_FALSE(ShownEdit(m) == idle) << "no caret while the edit takes keys";
    m.ClickAt(elsewhere.x, elsewhere.y);
    EXPECT_EQ(m.Form().GameState, gsPlayerName);
    EXPECT_TRUE(ShownEdit(m) == idle) << "the caret stays after the edit lost the keys";
    m.Host().Type('x');  // goes nowhere
    m.S().App().ProcessMessages();
    EXPECT_EQ(m.Form().NameEdit->Text, "Player");
  }
}

TEST(MenuControls, TheGamesListHasItsColumnsAndARowIsPickedByAPress) {
  TMenuStation m("127.0.6.43");
  for (int button : {1, 1}) m.ClickButton(button);
  TListView& games = *m.Form().GameListView;
  EXPECT_EQ(games.Columns, (std::vector<std::string>{"Address", "Name", "Map", "Players"}));
  EXPECT_EQ(games.ColumnWidths, (std::vector<int>{100, 100, 100, 65}));
  EXPECT_EQ(games.Left, 216);
  EXPECT_EQ(games.Top, 48);
  EXPECT_EQ(games.Width, 370);
  EXPECT_EQ(games.Height, 361);
  games.ClearItems();
  for (const char* address : {"127.0.6.50", "127.0.6.51"}) {
    TListItem* row = games.AddItem();
    row->Caption = address;
    row->SubItems.Add("Host");
    row->SubItems.Add("Basic Train");
    row->SubItems.Add("?\?/?\?");
  }
  games.Invalidate();
  // The rows lie under the header, one line apart; a press picks one.
  int picked = -1;
  for (int y = 50; y < 200 && picked != 1; y += 2) {
    m.ClickAt(300, y);
    if (games.ItemIndex == 0 && picked < 0) picked = 0;
    if (games.ItemIndex == 1) picked = 1;
  }
  EXPECT_EQ(picked, 1);
  EXPECT_EQ(m.Form().GameState, gsLanGames);
  m.ClickAt(300, 400);  // below the rows
  EXPECT_EQ(games.ItemIndex, -1);
}

// A games list with more rows than it shows scrolls by the wheel over it and
// by the keys once it has the focus, and draws the rows from the first shown.
TEST(MenuControls, TheGamesListScrollsByTheWheelAndTheKeys) {
  TMenuStation m("127.0.6.45");
  for (int button : {1, 1}) m.ClickButton(button);
  TListView& games = *m.Form().GameListView;
  games.ClearItems();
  const int page = games.VisibleRows();
  const int rows = page + 10;
  for (int i = 0; i < rows; ++i) games.AddItem()->Caption = "127.0.6." + std::to_string(i);
  games.Invalidate();
  auto wheel = [&](int notches) {
    m.Host().Wheel(notches);
    m.S().App().ProcessMessages();
    return games.TopIndex;
  };
  m.Move(100, 200);  // off the list: the wheel turns nothing
  EXPECT_EQ(wheel(-1), 0);
  m.Move(400, 200);
  EXPECT_EQ(wheel(-1), 3);   // towards the player: down the list
  EXPECT_EQ(wheel(-10), 10);  // no further than the last row at the bottom
  EXPECT_EQ(wheel(1), 7);
  EXPECT_EQ(wheel(5), 0);

  m.ClickAt(400, 200);  // picks a row shown, and takes the keys
  EXPECT_GE(games.ItemIndex, 0);
  EXPECT_LT(games.ItemIndex, page);
  struct Step {
    WORD key;
    int index, top;
  };
  const Step steps[] = {{VK_END, rows - 1, rows - page}, {VK_HOME, 0, 0},   {VK_NEXT, page, 1},
                        {VK_DOWN, page + 1, 2},          {VK_UP, page, 2},  {VK_PRIOR, 0, 0},
                        {VK_UP, 0, 0}};
  for (const Step& s : steps) {
    m.Host().Key(s.key);
    m.S().App().ProcessMessages();
    EXPECT_EQ(games.ItemIndex, s.index) << s.key;
    EXPECT_EQ(games.TopIndex, s.top) << s.key;
  }
  // The selected row is drawn where it stands among the rows shown: the last
  // of them after Page Down from the top.
  m.Host().Key(VK_NEXT);
  m.S().App().ProcessMessages();
  const uint16_t navy = PackRGB565(RGB(0, 0, 128));
  int first = -1, last = -1;
  for (int y = games.Top; y < games.Top + games.Height; ++y)
    if (m.S().Shown(games.Left + games.Width - 3, y) == navy) last = y, first = first < 0 ? y : first;
  ASSERT_GT(first, 0);
  const int h = last - first + 1;
  EXPECT_EQ(first, games.Top + h * page);
}

TEST(MenuControls, TheMapAndPlayerListsShareTheirPlaceAndHiddenOnesTakeNoPress) {
  TMenuStation m("127.0.6.44");
  TFormMain& form = m.Form();
  for (TListBox* list : {form.MapListBox, form.PlayerListBox}) {
    EXPECT_EQ(list->Left, 216);
    EXPECT_EQ(list->Top, 72);
    EXPECT_EQ(list->Width, 393);
    EXPECT_EQ(list->Height, 289);
    EXPECT_FALSE(list->Visible);
    EXPECT_FALSE(list->Contains(300, 100));
  }
  EXPECT_EQ(form.NameEdit->Color, RGB(0, 0, 0));
  EXPECT_EQ(form.GameListView->FontColor, RGB(255, 128, 0));
}

}  // namespace
