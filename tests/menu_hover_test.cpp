// Hovering the menu buttons: the boxes with their edges, the one sound per
// change of the hovered button, and clicks that act on the button under the
// pointer, also after a message box or the address dialog held the mouse.
#include "net/Inputform.h"
#include "shell/MenuClicks.h"
#include "shell/MenuScreens.h"
#include "tests/menu_fixture.h"

namespace {

TEST(MenuHover, BoxesIncludeTheirEdgesAndEachNewButtonSoundsOnce) {
  TMenuStation m("127.0.6.21");
  m.Audio().ClearPlays();
  struct {
    int X, Y;
    int32_t Hovered;
    int Sounds;  // hover sounds so far
  } const walk[] = {
      {181, 60, NoIndex, 0},   // right of the column
      {20, 40, 0, 1},          // top-left corner of button 0
      {180, 107, 0, 1},        // its bottom-right corner: same button, no sound
      {100, 80, 0, 1},
      {20, 108, NoIndex, 1},   // the gap below it
      {20, 116, NoIndex, 1},
      {20, 117, 1, 2},         // button 1
      {100, 40, 0, 3},         // straight back to button 0
      {19, 60, NoIndex, 3},
      {100, 40 + 77 * 4 + 67, 4, 4},  // the bottom edge of the last button
      {100, 40 + 77 * 5, NoIndex, 4},
  };
  for (const auto& step : walk) {
    m.Move(step.X, step.Y);
    EXPECT_EQ(m.Form().HoverIndex[miMainMenu], step.Hovered) << step.X << "," << step.Y;
    EXPECT_EQ(m.Hovers(), step.Sounds) << step.X << "," << step.Y;
  }
  for (const TPlayRecord& p : m.Audio().Plays()) EXPECT_EQ(p.Volume, -1000);
}

TEST(MenuHover, OnlyTheShownScreensSlotChanges) {
  TMenuStation m("127.0.6.22");
  m.Move(100, 70);
  m.Form().HoverIndex[miLobby] = 1;
  m.Move(100, 150);
  EXPECT_EQ(m.Form().HoverIndex[miMainMenu], 1);
  EXPECT_EQ(m.Form().HoverIndex[miLobby], 1);
}

TEST(MenuHover, AClickBeforeAnyMoveActsOnTheButtonUnderThePointer) {
  TMenuStation m("127.0.6.23");
  // To the multiplayer menu through main button 1, then back through its button 2.
  m.ClickButton(1);
  ASSERT_EQ(m.Form().GameState, gsMultiPlayerMenu);
  m.ClickButton(2);
  ASSERT_EQ(m.Form().GameState, gsMainMenu);
  // The pointer rests where the back button was: over main button 2 (the
  // name screen), while the main menu's slot last held button 1.
  m.Host().Click(100, 40 + 77 * 2 + 30);
  m.S().App().ProcessMessages();
  EXPECT_EQ(m.Form().GameState, gsPlayerName);
}

TEST(MenuHover, AClickOverNoButtonDoesNothing) {
  TMenuStation m("127.0.6.24");
  m.ClickAt(400, 300);
  m.ClickAt(100, 112);  // between buttons 0 and 1
  EXPECT_EQ(m.Form().GameState, gsMainMenu);
  EXPECT_EQ(m.Clicks(), 5);  // only those of the main menu's entry
}

// Whether the screen shows button i of the shown menu lit: more of the
// pixels where its two halves differ show the highlighted half.
bool ShownLit(TMenuStation& m, int i) {
  IDirectDrawSurface* sheet = m.Form().*MenuScreenOf(m.Form().GameState)->Bitmap;
  const TRect lit = ButtonSource(i, true), normal = ButtonSource(i, false);
  int asLit = 0, asNormal = 0;
  for (int y = 0; y < lit.Height(); ++y)
    for (int x = 0; x < lit.Width(); ++x) {
      const uint16_t l = sheet->Pixel(lit.Left + x, lit.Top + y), n = sheet->Pixel(normal.Left + x, normal.Top + y);
      const uint16_t shown = m.S().Shown(kButtonLeft + x, ButtonTop(i) + y);
      asLit += l != n && shown == l;
      asNormal += l != n && shown == n;
    }
  return asLit > asNormal;
}

// On the games list, a button that opens something modal: the join button
// with no row opens the box "Invalid Server", the address button the
// dialog. While it is open the first time, the player moves the pointer to
// `to` and Return closes it; an opening after that is answered at once.
struct TCover {
  TMenuStation& M;
  TFormInput* Dialog = nullptr;
  int Opened = 0;

  explicit TCover(TMenuStation& m) : M(m) {
    M.S().App().CreateForm(Dialog);
    M.Form().FormInput = Dialog;
    for (int button : {1, 1}) M.ClickButton(button);  // the LAN games list, with no row
  }
  void Open(int32_t button, TPoint to) {
    auto inside = [this, to] {
      if (++Opened > 1) return false;
      M.Host().Move(to.x, to.y);
      M.Host().Key(VK_RETURN);
      return true;
    };
    M.Host().OnBox = [inside](const TTestHost::TBox&) { inside(); };  // the box closes once input runs out
    M.Host().OnWait = [this, inside] {  // the dialog waits for input
      if (!inside()) M.Host().Click(Dialog->Label3.Bounds.Left + 5, Dialog->Label3.Bounds.Top + 5);  // "Cancel"
    };
    M.ClickButton(button);
  }
};

TEST(MenuHover, AfterABoxOrTheDialogClosedByReturnAClickActsOnTheButtonUnderThePointer) {
  const struct {
    int32_t Opener;
    TPoint To;
    uint8_t StateAfterClick;
  } cases[] = {
      {btLanJoin, {200, 450}, gsLanGames},                          // over no button: nothing
      {btLanAddress, {200, 450}, gsLanGames},
      {btLanJoin, {100, ButtonTop(btLanBack) + 30}, gsMultiPlayerMenu},  // over the back button
      {btLanAddress, {100, ButtonTop(btLanBack) + 30}, gsMultiPlayerMenu},
  };
  int station = 26;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "opened by button " << c.Opener << ", pointer at " << c.To.x << "," << c.To.y);
    TMenuStation m("127.0.6." + std::to_string(station++));
    TCover cover(m);
    cover.Open(c.Opener, c.To);
    ASSERT_EQ(cover.Opened, 1);
    EXPECT_EQ(m.Host().Boxes.size(), c.Opener == btLanJoin ? 1u : 0u);
    EXPECT_FALSE(ShownLit(m, c.Opener));
    EXPECT_EQ(ShownLit(m, btLanBack), c.StateAfterClick == gsMultiPlayerMenu);
    m.Host().Click(c.To.x, c.To.y);  // the pointer has not moved since
    m.S().App().ProcessMessages();
    EXPECT_EQ(cover.Opened, 1);
    EXPECT_EQ(m.Form().GameState, c.StateAfterClick);
  }
}

TEST(MenuHover, TheGameStatesLeaveTheMenuButtonsAlone) {
  TMenuStation m("127.0.6.25");
  m.Form().GameState = gsSinglePlayerGame;
  m.Form().ViewRect = Rect(0, 0, 512, 480);
  m.Move(100, 70);
  EXPECT_EQ(m.Form().HoverIndex[miMainMenu], NoIndex);
  EXPECT_EQ(m.Hovers(), 0);
}

}  // namespace
