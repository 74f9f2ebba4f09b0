// Start-up, the loop, stopping, the message map and the log.
#include <algorithm>
#include <fstream>
#include "tests/Fixture.h"

namespace {

TEST(StartUp, LoadingDrawsYellowTextAndEndsInState1) {
  TScratchDir dir;
  TGameStation s;
  ASSERT_EQ(s.Form->GameState, 0);
  ASSERT_EQ(s.App().PendingPosted(), 1u);  // the loop's start message
  s.Load();
  EXPECT_EQ(s.Form->GameState, 1);
  EXPECT_TRUE(s.Host->Boxes.empty());
  EXPECT_EQ(s.App().Failure(), "");  // the program will exit as it should
  EXPECT_TRUE(s.Host->CursorVisible);  // hidden while loading, shown again after
  // "loading..." in yellow at (270, 240) on the visible surface, black around it.
  int yellow = 0;
  const uint16_t kYellow = PackRGB565(RGB(255, 255, 0));
  for (int y = 240; y < 262; ++y)
    for (int x = 270; x < 360; ++x) yellow += s.Shown(x, y) == kYellow;
  EXPECT_GT(yellow, 20);
  EXPECT_EQ(s.Shown(100, 100), 0);
  EXPECT_EQ(s.Shown(269, 245), 0);
}

TEST(StartUp, DirectDrawFailureShowsBoxAndRunsNoFrame) {
  TScratchDir dir;
  TGameStation s(/*displayFails=*/true);
  ASSERT_EQ(s.Host->Boxes.size(), 1u);
  EXPECT_EQ(s.Host->Boxes[0].Text, "DirectDraw Init FAILED");
  EXPECT_EQ(s.Host->Boxes[0].Caption, "Talvo Game Version 1.0");
  EXPECT_EQ(s.Form->GameLoopRunning, 0);
  EXPECT_EQ(s.App().PendingPosted(), 0u);
  EXPECT_TRUE(s.App().Terminated());
  // The program exits nonzero with one line on stderr that says so.
  EXPECT_EQ(s.App().Failure().rfind("DirectDraw Init FAILED: ", 0), 0u) << s.App().Failure();
  s.App().Run();  // returns at once: no frame
  EXPECT_EQ(s.Form->GameState, 0);
}

class StopKeys : public ::testing::TestWithParam<WORD> {};

TEST_P(StopKeys, StopAfterTheCurrentPassAndWriteTheLog) {
  TScratchDir dir;
  {
    std::ofstream old("log.txt");
    old << "an earlier run\n";
  }
  {
    TGameStation s;
    s.Host->Key(GetParam());
    s.App().Run();  // the real loop: the loading pass, then the key stops it
    EXPECT_EQ(s.Form->GameLoopRunning, 0);
    EXPECT_EQ(s.Form->GameState, 1);
    s.Form->Log->Add("first");
    s.Form->Log->Add("second");
  }
  EXPECT_EQ(ReadFile("log.txt"), "first\r\nsecond\r\n");
}

INSTANTIATE_TEST_SUITE_P(EscAndF12, StopKeys, ::testing::Values(VK_ESCAPE, VK_F12));

TEST(StartUp, EmptyLogGivesEmptyFile) {
  TScratchDir dir;
  {
    std::ofstream old("log.txt");
    old << "an earlier run\n";
  }
  { TGameStation s; }
  EXPECT_TRUE(fs::exists("log.txt"));
  EXPECT_EQ(fs::file_size("log.txt"), 0u);
}

// The lines in memory stop at 1 MB, counted with their line ends; the file
// keeps them and says in one more line how many were left out.
TEST(StartUp, TheLogHoldsAtMostAMegabyteAndSaysHowManyLinesItLeftOut) {
  TScratchDir dir;
  const std::string line(40, 'x');  // 42 bytes in the file
  const int offered = 40000;
  const int kept = (1024 * 1024) / 42;
  {
    TGameStation s;
    for (int i = 0; i < offered; ++i) s.Form->Log->Add(line);
    EXPECT_EQ(s.Form->Log->Count(), kept);
  }
  const std::string file = ReadFile("log.txt");
  const std::string last = std::to_string(offered - kept) + " more lines were left out: the log was full\r\n";
  EXPECT_EQ(file.size(), size_t(kept) * 42 + last.size());
  EXPECT_EQ(file.substr(file.size() - last.size()), last);
  EXPECT_EQ(file.substr(0, 42), line + "\r\n");
}

// Lines that other stations cause stop 64 KB short of the megabyte, so the
// program's own lines still find room after a flood; the last line counts
// the lines left out for each reason apart.
TEST(StartUp, OtherStationsLinesLeaveTheLogRoomForItsOwnAndTheLastLineSaysWhyEachWasLeftOut) {
  TScratchDir dir;
  const std::string line(40, 'x');  // 42 bytes in the file
  const int networkKept = (1024 * 1024 - 64 * 1024) / 42;
  const int ownKept = (1024 * 1024 - networkKept * 42 - 5) / 42;
  {
    TGameStation s;
    for (int i = 0; i < networkKept + 7; ++i) s.Form->Log->Add(line, TGameLog::TSource::Network);
    EXPECT_EQ(s.Form->Log->Count(), networkKept);
    EXPECT_EQ(s.Form->Log->Add("own"), networkKept);
    for (int i = 0; i < ownKept + 3; ++i) s.Form->Log->Add(line);
    EXPECT_EQ(s.Form->Log->Count(), networkKept + 1 + ownKept);
  }
  const std::string file = ReadFile("log.txt");
  const std::string last =
      "3 more lines were left out: the log was full; 7 more lines were left out: the lines other stations caused "
      "had filled their part of the log\r\n";
  EXPECT_EQ(file.size(), size_t(networkKept + ownKept) * 42 + 5 + last.size());
  EXPECT_EQ(file.substr(file.size() - last.size()), last);
  EXPECT_EQ(file.substr(size_t(networkKept) * 42, 5), "own\r\n");
}

// The last `bytes` of log.txt (all of it when it is shorter).
std::string LogTail(size_t bytes) {
  const std::string file = ReadFile("log.txt");
  return file.substr(file.size() - std::min(bytes, file.size()));
}

// The lines a stranger can repeat (a joiner seated or gone) fill 16 KB at
// most, so a line of the game's own events still finds room once other
// stations' lines have filled their part and the stranger has come and gone
// for as long as it likes.
TEST(StartUp, LinesAStrangerCanRepeatFillARoomOfTheirOwnAndTheGamesOwnLinesFindRoom) {
  TScratchDir dir;
  const std::string line(40, 'x');  // 42 bytes in the file
  const int networkKept = (1024 * 1024 - 64 * 1024) / 42;
  const int repeatableKept = 16 * 1024 / 42;
  {
    TGameStation s;
    for (int i = 0; i < networkKept + 7; ++i) s.Form->Log->Add(line, TGameLog::TSource::Network);
    for (int i = 0; i < repeatableKept + 10; ++i) s.Form->Log->Add(line, TGameLog::TSource::Repeatable);
    EXPECT_EQ(s.Form->Log->Count(), networkKept + repeatableKept);
    EXPECT_EQ(s.Form->Log->Add("The connection to the other station is lost"), networkKept + repeatableKept);
  }
  const std::string last =
      "7 more lines were left out: the lines other stations caused had filled their part of the log; 10 more lines "
      "were left out: the lines of the game's events that a stranger can repeat had filled their room\r\n";
  EXPECT_EQ(LogTail(last.size()), last);
}

// Once the program's own lines pass the part that other stations' lines
// may fill, a line of theirs is left out because only the room kept for the
// program's own lines is left, which the last line says as it is; once the
// log is full, a line of any source is left out because the log is full.
TEST(StartUp, TheLastLineCountsEachLineLeftOutUnderItsTrueReason) {
  TScratchDir dir;
  const std::string line(40, 'x');  // 42 bytes in the file
  const int pastTheirPart = (1024 * 1024 - 64 * 1024) / 42 + 1;
  const int kept = 1024 * 1024 / 42;
  {
    TGameStation s;
    for (int i = 0; i < pastTheirPart; ++i) s.Form->Log->Add(line);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.Form->Log->Add(line, TGameLog::TSource::Network), -1);
    for (int i = pastTheirPart; i < kept + 3; ++i) s.Form->Log->Add(line);
    EXPECT_EQ(s.Form->Log->Add(line, TGameLog::TSource::Network), -1);
    EXPECT_EQ(s.Form->Log->Count(), kept);
  }
  const std::string last =
      "4 more lines were left out: the log was full; 5 more lines were left out: the log had room left only for "
      "the program's own lines\r\n";
  EXPECT_EQ(LogTail(last.size()), last);
}

TEST(MessageMap, InternalMessagesReachTheirHandlers) {
  const std::pair<UINT, TFormMain::THandler> table[] = {
      {1024, &TFormMain::RunGameLoop},         {1029, &TFormMain::ChopTreeAt},
      {1030, &TFormMain::StoreLumberAt},       {1031, &TFormMain::OnWorkerTrained},
      {1032, &TFormMain::OnHutBuilt},          {1033, &TFormMain::OnLumberHouseBuilt},
      {1034, &TFormMain::OnTrainHouseBuilt},   {1035, &TFormMain::OnStartConstruction},
      {1036, &TFormMain::OnManEntersTrainHouse}, {1037, &TFormMain::OnSoldierTrained},
      {1039, &TFormMain::OnAttackHit},         {1040, &TFormMain::OnManDied},
      {1041, &TFormMain::OnProbeAddress},
  };
  for (const auto& [msg, handler] : table) EXPECT_TRUE(TFormMain::HandlerFor(msg) == handler) << msg;
  for (UINT msg : {0u, 15u, 1023u, 1025u, 1026u, 1027u, 1028u, 1038u, 1042u, 1074u, 2000u})
    EXPECT_EQ(TFormMain::HandlerFor(msg), nullptr) << msg;
}

TEST(GameLoop, OtherStatesRunNoFrameButKeepPumping) {
  TScratchDir dir;
  TGameStation s;
  s.Load();
  s.Form->GameState = gsMainMenu;
  const int presents = s.Host->Presents;
  s.Host->Key(VK_ESCAPE);
  s.Pass();
  EXPECT_EQ(s.Host->Presents, presents);  // nothing drawn
  EXPECT_EQ(s.Form->GameLoopRunning, 0);  // but input was handled
}

TEST(GameLoop, CloseWithoutClearingTheFlagKeepsRunning) {
  TScratchDir dir;
  TGameStation s;
  s.Load();
  s.Form->Close();  // the application will end only once the loop returns
  EXPECT_EQ(s.Form->GameLoopRunning, 1);
  s.Host->Key(VK_ESCAPE);
  TMessage start{WM_GAME_RUN_LOOP, 0, 0, 0};
  s.Form->Dispatch(start);  // returns only after the stop
  EXPECT_EQ(s.Form->GameLoopRunning, 0);
}

}  // namespace
