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
    Form().GameState = gsSinglePlayerGame;
    Form().ViewRect = Rect(0, 0, 512, 480);
    Form().MyPlayer = owPlayer0;
    Form().Gold = Form().Lumber = Form().Food = 0;
    Form().StatusMessage = TInformationMessage{};
    audio->ClearPlays();
  }
  TFormMain& Form() { return *s.Form; }
  TApplication& App() { return s.App(); }

  TOneMan* Man(uint8_t kind, int col, int row, uint8_t owner = owPlayer0, bool selected = true) {
    EXPECT_TRUE(Form().CreateObject(kind, col, row, owner));
    TOneMan* man = Form().Men->Items(Form().Men->Count() - 1);
    man->Selected = selected;
    return man;
  }
  THut* Hut(int col, int row, uint8_t owner = owPlayer0) {
    EXPECT_TRUE(Form().CreateObject(okHut, col, row, owner));
    return Form().Huts->Items(Form().Huts->Count() - 1);
  }
  TLumberHouse* LumberHouse(int col, int row, uint8_t owner = owPlayer0) {
    EXPECT_TRUE(Form().CreateObject(okLumberHouse, col, row, owner));
    return Form().LumberHouses->Items(Form().LumberHouses->Count() - 1);
  }
  TTrainHouse* TrainHouse(int col, int row, uint8_t owner = owPlayer0) {
    EXPECT_TRUE(Form().CreateObject(okTrainHouse, col, row, owner));
    return Form().TrainHouses->Items(Form().TrainHouses->Count() - 1);
  }
  TTree* Tree(int col, int row) {
    EXPECT_TRUE(Form().CreateObject(okTree, col, row, owNone));
    return Form().Trees->Items(Form().Trees->Count() - 1);
  }

  // The status text as UTF-8, "" when none was shown.
  std::string Status() {
    return Form().StatusMessage.Visible ? Cp874ToUtf8(Form().StatusMessage.Text) : std::string();
  }
  // The effect of the one voice line played since the last look, 0 for none,
  // -1 for more than one or a sound that is no voice line.
  int Effect() {
    const auto plays = audio->Plays();
    audio->ClearPlays();
    if (plays.empty()) return 0;
    if (plays.size() > 1) return -1;
    for (int effect = 110; effect <= 116; ++effect) {
      const TDS_BUF* record = Form().InfoSounds[effect - 110];
      if (record && plays[0].Buffer == record->Buffer) return effect;
    }
    return -1;
  }

  // Handlers as the form's events call them.
  void Down(int x, int y, TMouseButton button = mbLeft) { Form().FormMouseDown(button, 0, x, y); }
  void Up(int x, int y, TMouseButton button = mbLeft) { Form().FormMouseUp(button, 0, x, y); }
  void Key(WORD key) { Form().FormKeyDown(key, 0); }

  // The mouse as the player works it: the host's events, handled by the
  // message loop. A click is a move there, a press and a release.
  void MoveTo(int x, int y) {
    s.Host->Move(x, y);
    Pump(s);
  }
  void ClickAt(int x, int y, TShiftState shift = 0) {
    s.Host->Move(x, y);
    s.Host->Click(x, y, mbLeft, shift);
    Pump(s);
  }
  // A press at (x1, y1), a move to (x2, y2) with the button held, a release.
  void DragFrom(int x1, int y1, int x2, int y2, TShiftState shift = 0) {
    s.Host->Move(x1, y1);
    s.Host->Press(x1, y1, mbLeft, shift);
    s.Host->Move(x2, y2);
    s.Host->Release(x2, y2, mbLeft, shift);
    Pump(s);
  }
  // One frame of the game, the clock on by more than a man's step interval.
  void Frame() {
    s.Host->Clock += kFrameMs;
    s.Pass();
  }
  static constexpr DWORD kFrameMs = 21;

  TScratchDir dir;
  std::unique_ptr<TTestAudioDevice> audio = std::make_unique<TTestAudioDevice>();
  TGameStation s;
};

}  // namespace input_test
