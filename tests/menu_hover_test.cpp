// Hovering the menu buttons: the boxes with their edges, the one sound per
// change of the hovered button, and clicks that act on the button under the
// pointer.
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

TEST(MenuHover, TheGameStatesLeaveTheMenuButtonsAlone) {
  TMenuStation m("127.0.6.25");
  m.Form().GameState = gsSinglePlayerGame;
  m.Form().ViewRect = Rect(0, 0, 512, 480);
  m.Move(100, 70);
  EXPECT_EQ(m.Form().HoverIndex[miMainMenu], NoIndex);
  EXPECT_EQ(m.Hovers(), 0);
}

}  // namespace
