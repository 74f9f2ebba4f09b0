// A quit from outside the game (the window closed, SIGTERM, SIGINT) ends the
// program as Esc does, whatever is open: a message box, the address dialog,
// a menu waiting for input, a game. The log is written.
#include "net/Inputform.h"
#include "tests/menu_fixture.h"

namespace {

void QuitDuringEveryBox(TGameStation& s) {
  s.Host->OnBox = [&s](const TTestHost::TBox&) { s.Host->Quit(); };
}

void ExpectStopped(TGameStation& s) {
  EXPECT_EQ(s.Form->GameLoopRunning, 0);
  EXPECT_TRUE(s.App().Terminated());
}

TEST(Quit, DuringTheJoinBoxEndsTheProgram) {
  TMenuStation m("127.0.6.72");
  m.ClickButton(1);  // multiplayer
  m.ClickButton(1);  // LAN games
  ASSERT_EQ(m.Form().GameState, gsLanGames);
  QuitDuringEveryBox(m.S());
  m.ClickButton(1);  // join with no game selected: "Invalid Server"
  ASSERT_EQ(m.Host().Boxes.size(), 1u);
  EXPECT_EQ(m.Host().Boxes[0].Text, "Invalid Server");
  ExpectStopped(m.S());
}

TEST(Quit, DuringAMissingBitmapsBoxOpensNoFurtherBoxAndWritesTheLog) {
  TScratchDir dir;
  dir.CopyBitmaps();
  fs::remove("Bitmap/maze.bmp");
  {
    TGameStation s;
    QuitDuringEveryBox(s);
    s.App().Run();  // the loading pass opens the box; the quit ends the run
    ASSERT_EQ(s.Host->Boxes.size(), 1u);
    EXPECT_EQ(s.Host->Boxes[0].Text, "lpDDSMazeBit");
    ExpectStopped(s);
    s.Form->Log->Add("last words");
  }
  EXPECT_EQ(ReadFile("log.txt"), "last words\r\n");
}

TEST(Quit, DuringTheAddressDialogClosesItAndEndsTheProgram) {
  TScratchDir dir;
  TGameStation s(false, "127.0.6.73");
  s.Load();
  TFormInput* dialog = nullptr;
  s.App().CreateForm(dialog);
  s.Form->FormInput = dialog;
  s.Host->OnWait = [&s] { s.Host->Quit(); };  // comes while the dialog waits for input
  s.Form->ShowAddressDialog();                // returns once the quit came
  EXPECT_FALSE(dialog->Visible);
  ExpectStopped(s);
}

TEST(Quit, WhileTheMainMenuWaitsForInputEndsTheProgram) {
  TScratchDir dir;
  {
    TGameStation s(false, "127.0.6.74");
    int waits = 0;
    int presents = 0;
    s.Host->OnWait = [&] {
      // Each pass of the loop with no frame to run waits once, and draws nothing.
      if (waits++ == 0) presents = s.Host->Presents;
      EXPECT_EQ(s.Host->Presents, presents);
      if (waits == 3) s.Host->Quit();
    };
    s.App().Run();  // loading, the main menu's slide, then passes that wait
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(s.Form->GameState, gsMainMenu);
    ExpectStopped(s);
  }
  EXPECT_TRUE(fs::exists("log.txt"));
}

TEST(Quit, DuringAGameEndsTheProgramAfterTheFrame) {
  TMenuStation m("127.0.6.75");
  m.ClickButton(0);  // single player
  m.ClickButton(0);  // start
  ASSERT_EQ(m.Form().GameState, gsSinglePlayerGame);
  const int flips = m.Host().Flips;
  m.Host().Quit();
  TMessage start{WM_GAME_RUN_LOOP, 0, 0, 0};
  m.Form().Dispatch(start);  // the loop: one frame, then the quit
  EXPECT_EQ(m.Host().Flips, flips + 1);
  EXPECT_TRUE(m.Host().Waits.empty());  // game frames never wait for input
  ExpectStopped(m.S());
}

}  // namespace
