// A loaded station in a single-player game over an empty map, with a
// recording sound device: the stage of the keyboard, mouse and panel tests.
#pragma once
#include <memory>
#include "display/Cursor.h"
#include "platform/AudioTest.h"
#include "platform/Text.h"
#include "sound/Sound.h"
#include "tests/Fixture.h"
#include "world/Man.h"

namespace input_test {

struct TInputGame {
  TInputGame() {
    s.Host->AudioDevice = audio.get();
    s.Load();
    F().GameState = gsSinglePlayerGame;
    F().ViewRect = Rect(0, 0, 512, 480);
    F().MyPlayer = owPlayer0;
    F().Gold = F().Lumber = F().Food = 0;
    F().StatusMessage = TInformationMessage{};
    audio->ClearPlays();
  }
  TFormMain& F() { return *s.Form; }
  TApplication& App() { return s.App(); }

  TOneMan* Man(uint8_t kind, int col, int row, uint8_t owner = owPlayer0, bool selected = true) {
    EXPECT_TRUE(F().CreateObject(kind, col, row, owner));
    TOneMan* man = F().Men->Items(F().Men->Count() - 1);
    man->Selected = selected;
    return man;
  }
  THut* Hut(int col, int row, uint8_t owner = owPlayer0) {
    EXPECT_TRUE(F().CreateObject(okHut, col, row, owner));
    return F().Huts->Items(F().Huts->Count() - 1);
  }
  TLumberHouse* LumberHouse(int col, int row, uint8_t owner = owPlayer0) {
    EXPECT_TRUE(F().CreateObject(okLumberHouse, col, row, owner));
    return F().LumberHouses->Items(F().LumberHouses->Count() - 1);
  }
  TTrainHouse* TrainHouse(int col, int row, uint8_t owner = owPlayer0) {
    EXPECT_TRUE(F().CreateObject(okTrainHouse, col, row, owner));
    return F().TrainHouses->Items(F().TrainHouses->Count() - 1);
  }
  TTree* Tree(int col, int row) {
    EXPECT_TRUE(F().CreateObject(okTree, col, row, owNone));
    return F().Trees->Items(F().Trees->Count() - 1);
  }

  // The status text as UTF-8, "" when none was shown.
  std::string Status() {
    return F().StatusMessage.Visible ? Cp874ToUtf8(F().StatusMessage.Text) : std::string();
  }
  // The effect of the one voice line played since the last look, 0 for none,
  // -1 for more than one or a sound that is no voice line.
  int Effect() {
    const auto plays = audio->Plays();
    audio->ClearPlays();
    if (plays.empty()) return 0;
    if (plays.size() > 1) return -1;
    for (int effect = 110; effect <= 116; ++effect) {
      const TDS_BUF* record = F().InfoSounds[effect - 110];
      if (record && plays[0].Buffer == record->Buffer) return effect;
    }
    return -1;
  }

  // Handlers as the form's events call them.
  void Down(int x, int y, TMouseButton button = mbLeft) { F().FormMouseDown(button, 0, x, y); }
  void Up(int x, int y, TMouseButton button = mbLeft) { F().FormMouseUp(button, 0, x, y); }
  void Key(WORD key) { F().FormKeyDown(key, 0); }

  TScratchDir dir;
  std::unique_ptr<TTestAudioDevice> audio = std::make_unique<TTestAudioDevice>();
  TGameStation s;
};

}  // namespace input_test
