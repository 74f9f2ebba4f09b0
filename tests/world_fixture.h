// A station whose world the tests drive directly, without a screen: the
// virtual clock times men and buildings, scripted draws decide the dice, and
// a recording form catches what men and buildings post.
#pragma once
#include <memory>
#include <ostream>
#include <vector>
#include "platform/AudioTest.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "sound/Sound.h"
#include "tests/Fixture.h"
#include "world/Man.h"

namespace world_test {

// A form that keeps every message posted to it.
class TRecorder : public TForm {
 public:
  explicit TRecorder(TStation& station) : TForm(station) {}
  void Dispatch(TMessage& m) override { Got.push_back(m); }
  // How many messages of this kind arrived.
  int Count(UINT msg) const {
    int n = 0;
    for (const TMessage& m : Got) n += m.Msg == msg;
    return n;
  }
  std::vector<TMessage> Got;
};

struct TWorld {
  // withSound: the effects play through a recording audio device.
  explicit TWorld(bool withSound = false) : dir(withSound) {
    s.App().DiscardPosted(WM_GAME_RUN_LOOP);
    s.App().CreateForm(Rec);
    Form().GameState = gsSinglePlayerGame;
    Form().MyPlayer = owPlayer0;
    Form().ViewRect = TRect{0, 0, 512, 480};
    if (withSound) {
      s.Host->AudioDevice = &audio;
      Form().LoadSounds();
    }
  }

  TFormMain& Form() { return *s.Form; }
  TRandom& Dice() { return s.Station->Random(); }
  DWORD& Clock() { return s.Host->Clock; }

  // Handles what was posted, as the game loop does between frames.
  void Handle() { Pump(s); }
  void Post(UINT msg, int32_t w, int32_t l) {
    PostMessageA(Form().Handle(), msg, WPARAM(w), LPARAM(l));
    Handle();
  }

  // A man made as the game makes him; his first frame drawn as `frame`.
  TOneMan* Man(uint8_t kind, int col, int row, uint8_t owner, int frame = 0) {
    Dice().Script(frame);
    EXPECT_TRUE(Form().CreateObject(kind, col, row, owner)) << col << "," << row;
    return Form().Men->Items(Form().Men->Count() - 1);
  }
  void Tree(int col, int row) { EXPECT_TRUE(Form().CreateObject(okTree, col, row, owNone)); }

  // One behaviour tick of a man (the clock moves on 21 ms), drawn on the back buffer.
  void Tick(TOneMan* man, IDirectDrawSurface* sheet = nullptr, DWORD ms = 21) {
    Clock() += ms;
    man->UpdateAndDraw(&Form().BackSurface, sheet, Form().ViewRect, Form().MyPlayer, Form().RaidCount,
                       Form().RaidLimit, Form().GameState, Form().MapGrid);
  }

  const GridCell& Cell(int col, int row) { return Form().MapGrid[row][col]; }

  // Whether an effect's sound record played since the last check.
  bool Played(TDS_BUF* record) {
    bool played = false;
    for (const TPlayRecord& p : audio.Plays()) played |= record && p.Buffer == record->Buffer;
    return played;
  }

  TTestAudioDevice audio;
  TScratchDir dir;
  TGameStation s;
  TRecorder* Rec = nullptr;
};

// What every single-player start holds, whatever the dice say.
inline void ExpectStartFacts(TFormMain& form) {
  ASSERT_EQ(form.LumberHouses->Count(), 1);
  ASSERT_EQ(form.Huts->Count(), 1);
  EXPECT_EQ(form.TrainHouses->Count(), 0);
  ASSERT_EQ(form.Men->Count(), 21);
  EXPECT_EQ(form.Trees->Count(), 30);
  EXPECT_EQ(form.LumberHouses->Items(0)->Tile.x, 3);
  EXPECT_EQ(form.LumberHouses->Items(0)->Tile.y, 3);
  EXPECT_EQ(form.Huts->Items(0)->X, 320);
  EXPECT_EQ(form.Huts->Items(0)->Y, 120);
  EXPECT_EQ(form.Huts->Items(0)->State, hsIdle);
  EXPECT_EQ(form.Population, 2);
  EXPECT_EQ(form.PopulationCap, 7);
  EXPECT_EQ(form.RaidCount, 0);
  EXPECT_EQ(form.RaidLimit, 0);
  const TPoint workers[2] = {{160, 280}, {200, 280}};
  for (int i = 0; i < 21; ++i) {
    const TOneMan* m = form.Men->Items(i);
    const GridCell& cell = form.MapGrid[m->Pos.y / 40][m->Pos.x / 40];
    EXPECT_EQ(cell.Code, m->Kind);
    EXPECT_EQ(cell.Index, i);
    if (i < 2) {
      EXPECT_EQ(m->Kind, okWorker);
      EXPECT_EQ(m->Owner, owPlayer0);
      EXPECT_EQ(m->Pos.x, workers[i].x);
      EXPECT_EQ(m->Pos.y, workers[i].y);
    } else {
      EXPECT_EQ(m->Kind, okSwordSoldier);
      EXPECT_EQ(m->Owner, owPlayer1);
      EXPECT_TRUE(m->Tile.x > 20 || m->Tile.y > 20) << m->Tile.x << "," << m->Tile.y;
    }
  }
  int occupied = 0;
  for (const auto& row : form.MapGrid)
    for (const GridCell& cell : row) occupied += cell.Code != okEmpty;
  EXPECT_EQ(occupied, 69);
}

}  // namespace world_test

// Points compared and printed in the tests' messages.
inline bool operator==(TPoint a, TPoint b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(TPoint a, TPoint b) { return !(a == b); }
inline std::ostream& operator<<(std::ostream& o, TPoint p) { return o << "(" << p.x << ", " << p.y << ")"; }
