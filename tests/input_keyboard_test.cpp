// The keyboard: arrow scrolling, Enter and the console with its three
// commands, the help key, and the console line on the screen.
#include <limits>
#include "tests/input_fixture.h"

namespace {

using namespace input_test;

// A game state, a view position, an arrow key, and where the view's top-left corner should end up.
struct ArrowCase {
  uint8_t State;
  int Left, Top;
  WORD Key;
  int WantLeft, WantTop;
};
void PrintTo(const ArrowCase& c, std::ostream* os) {
  *os << "state " << int(c.State) << " at " << c.Left << "," << c.Top << " key " << c.Key;
}

class Arrows : public ::testing::TestWithParam<ArrowCase> {};

// The view keeps its 512 by 480 size while the key moves it.
TEST_P(Arrows, MoveTheViewTwentyWithinTheMap) {
  const ArrowCase c = GetParam();
  TInputGame g;
  g.Form().GameState = c.State;
  g.Form().ViewRect = Rect(c.Left, c.Top, c.Left + 512, c.Top + 480);
  // The key goes through the host's message queue, so the form only sees it after ProcessMessages.
  g.s.Host->Key(c.Key);
  g.App().ProcessMessages();
  const TRect v = g.Form().ViewRect;
  EXPECT_EQ(v.Left, c.WantLeft);
  EXPECT_EQ(v.Top, c.WantTop);
  EXPECT_EQ(v.Right, c.WantLeft + 512);
  EXPECT_EQ(v.Bottom, c.WantTop + 480);
}

// Each key moves the view 20 pixels and clamps it to Left 0 to 888 and Top 0 to 920. So 880 plus
// 20 stops at 888, 10 minus 20 stops at 0, 900 plus 20 stops at 920, and 15 minus 20 stops at 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, Arrows,
    ::testing::Values(ArrowCase{15, 880, 0, VK_RIGHT, 888, 0}, ArrowCase{15, 888, 40, VK_RIGHT, 888, 40},
                      ArrowCase{15, 10, 40, VK_LEFT, 0, 40}, ArrowCase{15, 100, 100, VK_LEFT, 80, 100},
                      ArrowCase{15, 100, 15, VK_UP, 100, 0}, ArrowCase{15, 100, 900, VK_DOWN, 100, 920},
                      ArrowCase{15, 100, 920, VK_DOWN, 100, 920}, ArrowCase{15, 0, 0, VK_DOWN, 0, 20},
                      // On a menu screen the arrows move the rectangle too.
                      ArrowCase{2, 0, 0, VK_RIGHT, 20, 0}, ArrowCase{4, 400, 400, VK_UP, 400, 380}));

// The console fixture: a fresh game with its console closed and no text.
struct Console : ::testing::Test {
  // Types a text through the keyboard as virtual-key codes (capitals, space).
  void TypeKeys(const std::string& text) {
    // Letters are sent as their capital codes, the way virtual keys arrive. A space passes
    // unchanged as VK_SPACE.
    for (char ch : text) g.Key(WORD(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch));
  }
  TInputGame g;
};

// Enter opens nothing in states 1, 2, 4 and 14. In a network game it opens the console, and a
// second Enter with nothing typed closes it.
TEST_F(Console, EnterOpensOnlyInTheGameStates) {
  for (uint8_t state : {1, 2, 4, 14}) {
    g.Form().GameState = state;
    g.Key(VK_RETURN);
    EXPECT_FALSE(g.Form().Console.Open) << int(state);
  }
  g.Form().GameState = gsNetworkGame;
  g.Key(VK_RETURN);
  EXPECT_TRUE(g.Form().Console.Open);
  g.Key(VK_RETURN);  // nothing typed: closes again without a message
  EXPECT_FALSE(g.Form().Console.Open);
  EXPECT_EQ(g.Status(), "");
}

// Typing while the console is closed is lost. Once open, each key adds its lower-case character.
TEST_F(Console, KeysTypeLowerCaseOnlyWhileOpen) {
  TypeKeys("abc");
  EXPECT_EQ(g.Form().Console.Text, "");
  g.Key(VK_RETURN);
  TypeKeys("stock boost");
  EXPECT_EQ(g.Form().Console.Text, "stock boost");
  g.Key(VK_BACK);  // appends code 8, it does not delete
  g.Key(113);      // F2: the letter q
  EXPECT_EQ(g.Form().Console.Text, "stock boost\bq");
}

// A Shift press between the words makes the text match no command. Enter then runs nothing, shows
// no status, and still closes the console empty.
TEST_F(Console, ShiftInsideTheCommandSpoilsIt) {
  g.Key(VK_RETURN);
  TypeKeys("stock");
  g.Key(VK_SHIFT);
  TypeKeys(" boost");
  g.Key(VK_RETURN);
  EXPECT_EQ(g.Form().Gold, 0);
  EXPECT_FALSE(g.Form().Console.Open);
  EXPECT_EQ(g.Form().Console.Text, "");
  EXPECT_EQ(g.Status(), "");
}

// A console text, with the stock it should add, the two switches it should leave, and the status
// it should show.
struct CheatCase {
  const char* Text;
  int Stock;  // added to each of gold, lumber and food
  bool NoUnitLimit, FastBuild;
  const char* Status;
};
void PrintTo(const CheatCase& c, std::ostream* os) { *os << '"' << c.Text << '"'; }

class Cheats : public ::testing::TestWithParam<CheatCase> {};

// Each case starts from stock of 1, 2 and 3, so an added amount is easy to see.
TEST_P(Cheats, RunOnceThenTheConsoleClosesEmpty) {
  const CheatCase c = GetParam();
  TInputGame g;
  g.Form().Gold = 1, g.Form().Lumber = 2, g.Form().Food = 3;
  // Opens the console with the text already in it, without typing.
  g.Form().Console = TCommandLine{true, c.Text};
  g.Key(VK_RETURN);
  EXPECT_EQ(g.Form().Gold, 1 + c.Stock);
  EXPECT_EQ(g.Form().Lumber, 2 + c.Stock);
  EXPECT_EQ(g.Form().Food, 3 + c.Stock);
  EXPECT_EQ(g.Form().NoUnitLimit, c.NoUnitLimit);
  EXPECT_EQ(g.Form().FastBuild, c.FastBuild);
  EXPECT_EQ(g.Status(), c.Status);
  EXPECT_FALSE(g.Form().Console.Open);
  EXPECT_EQ(g.Form().Console.Text, "");
}

// "stock boost" adds 5000 to each stock, so gold goes from 1 to 5001. "pop not bound to house"
// sets NoUnitLimit. "build quick" turns FastBuild off from its starting state of on, and shows its
// own status. A trailing space or a partial command runs nothing.
INSTANTIATE_TEST_SUITE_P(Texts, Cheats,
                         ::testing::Values(CheatCase{"stock boost", 5000, false, true, "โกงสูตรสำเร็จ"},
                                           CheatCase{"pop not bound to house", 0, true, true, "โกงสูตรสำเร็จ"},
                                           CheatCase{"build quick", 0, false, false, "สำเร็จ"},
                                           CheatCase{"build quick ", 0, false, true, ""},
                                           CheatCase{"stock", 0, false, true, ""}));

// Running each toggle twice leaves NoUnitLimit off and FastBuild on again.
TEST_F(Console, SecondRunOfTheTogglesRestoresThem) {
  for (const char* text : {"pop not bound to house", "build quick"}) {
    for (int run = 0; run < 2; ++run) {
      g.Form().Console = TCommandLine{true, text};
      g.Form().ExecuteCheat();
    }
  }
  EXPECT_FALSE(g.Form().NoUnitLimit);
  EXPECT_TRUE(g.Form().FastBuild);
}

// The first "build quick" clears FastBuild on every standing building, and the second sets it on
// all of them. This includes the other player's lumber house and the train house that is still
// being built.
TEST_F(Console, BuildingSpeedReachesEveryStandingBuilding) {
  THut* hut = g.Hut(1, 1, owPlayer0);
  TLumberHouse* lumber = g.LumberHouse(5, 1, owPlayer1);
  TTrainHouse* train = g.TrainHouse(9, 1, owPlayer0);
  train->State = tsBuilding;
  g.Form().Console = TCommandLine{true, "build quick"};
  g.Form().ExecuteCheat();
  EXPECT_FALSE(hut->FastBuild);
  EXPECT_FALSE(lumber->FastBuild);
  EXPECT_FALSE(train->FastBuild);
  g.Form().Console = TCommandLine{true, "build quick"};
  g.Form().ExecuteCheat();
  EXPECT_TRUE(hut->FastBuild && lumber->FastBuild && train->FastBuild);
}

// Gold at the maximum minus 100, plus 5000, stops at the int32 maximum, and lumber already at the
// maximum stays there. Food shows that a negative stock simply gains the 5000: -7000 becomes
// -2000.
TEST_F(Console, StockBoostStopsAtTheLargestStock) {
  const int32_t most = std::numeric_limits<int32_t>::max();
  g.Form().Gold = most - 100, g.Form().Lumber = most, g.Form().Food = -7000;
  g.Form().Console = TCommandLine{true, "stock boost"};
  g.Form().ExecuteCheat();
  EXPECT_EQ(g.Form().Gold, most);
  EXPECT_EQ(g.Form().Lumber, most);
  EXPECT_EQ(g.Form().Food, -2000);
}

// The help key works even on the main menu and shows the win-condition text.
TEST_F(Console, F1ShowsTheWinConditionInEveryState) {
  g.Form().GameState = gsMainMenu;
  g.Key(VK_F1);
  EXPECT_EQ(g.Status(), kWinCondition);
}

// Counts the pixels in a rectangle of the back buffer that are not black.
int CountDrawn(const IDirectDrawSurface* back, TRect r) {
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) n += back->Pixel(x, y) != 0;
  return n;
}

// A closed console draws nothing. An open console with no text draws only its prompt, and that
// prompt must match, pixel for pixel, the same text drawn through GDI in the game font.
TEST_F(Console, LineIsDrawnYellowAtTenTenWhileOpen) {
  IDirectDrawSurface* back = g.Form().BackSurface;
  Fill(back, 0);
  g.Form().DrawConsole();
  EXPECT_EQ(CountDrawn(back, Rect(0, 0, 640, 480)), 0);  // closed: nothing
  g.Key(VK_RETURN);
  g.Form().DrawConsole();
  const int prompt = CountDrawn(back, Rect(0, 0, 100, 50));
  EXPECT_GT(prompt, 3);  // ":> " alone
  EXPECT_EQ(CountDrawn(back, Rect(0, 0, 640, 480)), prompt);
  // The same text drawn by hand in yellow at (10, 10) gives the same pixels.
  std::vector<uint16_t> drawn(back->Pixels(), back->Pixels() + 640 * 480);
  Fill(back, 0);
  HDC dc = nullptr;
  ASSERT_EQ(back->GetDC(&dc), DD_OK);
  SelectObject(dc, g.Form().GameFont);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 0));
  // Only the three prompt characters, because nothing has been typed yet.
  TextOutA(dc, 10, 10, ":> ", 3);
  back->ReleaseDC(dc);
  EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), back->Pixels()));
}

}  // namespace
