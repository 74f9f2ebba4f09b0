// Building timers: training and construction steps and what they post.
#include "tests/world_fixture.h"

namespace {

using world_test::TWorld;

// A building of player `owner` whose messages go to the recorder.
template <class T>
T* Building(TWorld& w, TList<T>* list, uint8_t kind, int col, int row, uint8_t owner, bool fast) {
  EXPECT_TRUE(w.Form().CreateObject(kind, col, row, owner));
  T* b = list->Items(list->Count() - 1);
  b->FastBuild = fast;
  b->FormHandle = w.Rec;
  return b;
}

// Ticks once after `ms` more milliseconds, as the frame does for each of the
// building's nine cells.
template <class T>
void TickAfter(TWorld& w, T* b, DWORD ms, int calls = 1) {
  w.Clock() += ms;
  for (int i = 0; i < calls; ++i) b->Tick(w.Form().MyPlayer);
  w.Handle();
}

TEST(Timers, HutTrainsAStepOnlyAfterMoreThanItsInterval) {
  TWorld w;
  w.Clock() = 0xFFFFFF00u;  // the tick count wraps while it trains
  THut* hut = Building(w, w.Form().Huts, okHut, 8, 3, owPlayer0, false);
  ASSERT_TRUE(hut->StartTraining());
  EXPECT_EQ(hut->LastStep, 0xFFFFFF00u);
  TickAfter(w, hut, 130);
  EXPECT_EQ(hut->Progress, 0);
  TickAfter(w, hut, 1);
  EXPECT_EQ(hut->Progress, 1);
  TickAfter(w, hut, 0, 9);  // nine calls in one instant: no step
  EXPECT_EQ(hut->Progress, 1);
  for (int step = 2; step <= 49; ++step) TickAfter(w, hut, 131, 9);
  EXPECT_EQ(hut->Progress, 49);
  EXPECT_EQ(hut->State, hsTraining);
  EXPECT_TRUE(w.Rec->Got.empty());
  TickAfter(w, hut, 131, 9);
  EXPECT_EQ(hut->Progress, 50);
  EXPECT_EQ(hut->State, hsIdle);
  ASSERT_EQ(w.Rec->Got.size(), 1u);
  EXPECT_EQ(w.Rec->Got[0].Msg, UINT(WM_GAME_WORKER_TRAINED));
  EXPECT_EQ(w.Rec->Got[0].WParam, 320u);
  EXPECT_EQ(w.Rec->Got[0].LParam, 120);
  EXPECT_EQ(hut->HitPoints, 600);  // training leaves the hit points alone
}

TEST(Timers, HutUnderConstructionHasItsProgressAsHitPoints) {
  TWorld w;
  THut* hut = Building(w, w.Form().Huts, okHut, 8, 3, owPlayer0, true);
  hut->StartBuilding();
  EXPECT_EQ(hut->State, hsBuilding);
  EXPECT_EQ(hut->HitPoints, 600);
  TickAfter(w, hut, 1);  // fast building: more than 1 ms
  EXPECT_EQ(hut->Progress, 0);
  EXPECT_EQ(hut->HitPoints, 600);
  TickAfter(w, hut, 1, 9);
  EXPECT_EQ(hut->Progress, 1);
  EXPECT_EQ(hut->HitPoints, 1);
  EXPECT_FALSE(hut->StartTraining());  // a hut being built trains nobody
  for (int step = 2; step <= 600; ++step) TickAfter(w, hut, 2, 9);
  EXPECT_EQ(hut->HitPoints, 600);
  EXPECT_EQ(hut->State, hsIdle);
  ASSERT_EQ(w.Rec->Count(WM_GAME_HUT_BUILT), 1);
  EXPECT_EQ(w.Rec->Got[0].WParam, 0u);
  EXPECT_EQ(w.Rec->Got.size(), 1u);
}

struct TConstruction {
  uint8_t kind, owner;
  UINT message;  // 0: nothing posted
  uint8_t stateAfter;
};

// Builds one building of the case for 600 fast steps and five more.
template <class T>
void Construct(const TConstruction& c, TList<T>* (TFormMain::*list)) {
  TWorld w;
  w.Form().CreateObject(okHut, 0, 0, owPlayer0);  // so the building has index 1 in its list
  w.Form().CreateObject(okLumberHouse, 0, 3, owPlayer0);
  w.Form().CreateObject(okTrainHouse, 0, 6, owPlayer0);
  T* b = Building(w, w.Form().*list, c.kind, 10, 10, c.owner, true);
  b->StartBuilding();
  for (int step = 1; step <= 599; ++step) TickAfter(w, b, 2);
  EXPECT_NE(b->State, 0) << int(c.kind);
  EXPECT_TRUE(w.Rec->Got.empty());
  TickAfter(w, b, 2);
  EXPECT_EQ(b->State, c.stateAfter) << int(c.kind) << " owner " << int(c.owner);
  ASSERT_EQ(w.Rec->Got.size(), c.message ? 1u : 0u);
  if (c.message) {
    EXPECT_EQ(w.Rec->Got[0].Msg, c.message);
    EXPECT_EQ(w.Rec->Got[0].WParam, 1u);
    EXPECT_EQ(w.Rec->Got[0].LParam, 0);
  }
  for (int step = 0; step < 5; ++step) TickAfter(w, b, 2);
  EXPECT_EQ(b->Progress, 600) << "the count stops at its steps";
  EXPECT_EQ(w.Rec->Got.size(), c.message ? 1u : 0u);
}

TEST(Timers, ConstructionPostsOnlyForItsOwner) {
  Construct<TLumberHouse>({okLumberHouse, owPlayer0, WM_GAME_LUMBER_HOUSE_BUILT, lsReady},
                          &TFormMain::LumberHouses);
  // The other station's house waits in construction for its owner's word.
  Construct<TLumberHouse>({okLumberHouse, owPlayer1, 0, lsBuilding}, &TFormMain::LumberHouses);
  Construct<TTrainHouse>({okTrainHouse, owPlayer0, WM_GAME_TRAIN_HOUSE_BUILT, tsIdle}, &TFormMain::TrainHouses);
  Construct<TTrainHouse>({okTrainHouse, owPlayer1, 0, tsBuilding}, &TFormMain::TrainHouses);
  // The other station's hut just becomes idle.
  Construct<THut>({okHut, owPlayer1, 0, hsIdle}, &TFormMain::Huts);
}

TEST(Timers, TrainHouseTurnsAWaitingWorkerIntoASoldier) {
  TWorld w;
  TTrainHouse* house = Building(w, w.Form().TrainHouses, okTrainHouse, 10, 10, owPlayer0, false);
  EXPECT_FALSE(house->StartTraining());  // nobody waiting
  house->WaitingCount = 2;
  ASSERT_TRUE(house->StartTraining());
  EXPECT_EQ(house->State, tsTraining);
  EXPECT_EQ(house->WaitingCount, 1);
  EXPECT_EQ(house->TrainingCount, 1);
  EXPECT_FALSE(house->StartTraining());  // already training: nothing changes
  EXPECT_EQ(house->WaitingCount, 1);
  TickAfter(w, house, 150);
  EXPECT_EQ(house->Progress, 0);
  for (int step = 1; step <= 50; ++step) TickAfter(w, house, 151);
  EXPECT_EQ(house->State, tsIdle);
  EXPECT_EQ(house->TrainingCount, 0);
  ASSERT_EQ(w.Rec->Got.size(), 1u);
  EXPECT_EQ(w.Rec->Got[0].Msg, UINT(WM_GAME_SOLDIER_TRAINED));
  EXPECT_EQ(w.Rec->Got[0].WParam, 400u);
  EXPECT_EQ(w.Rec->Got[0].LParam, 400);

  house->StartBuilding();
  house->WaitingCount = 1;
  EXPECT_FALSE(house->StartTraining());  // under construction: nothing changes
  EXPECT_EQ(house->State, tsBuilding);
  EXPECT_EQ(house->WaitingCount, 1);
}

}  // namespace
