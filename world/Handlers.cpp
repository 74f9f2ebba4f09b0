// The handlers of the economy's messages, run between frames in posting
// order: chopping and delivery, trained men, finished buildings, the start
// of a construction and men entering train houses. Every cell and index
// that arrives in a message is checked before it is used.
#include "platform/Text.h"
#include "shell/Talvodraw.h"
#include "sound/Sound.h"
#include "world/Buildings.h"
#include "world/Economy.h"
#include "world/Man.h"

namespace {

int32_t WParamOf(const TMessage& m) { return int32_t(m.WParam); }
int32_t LParamOf(const TMessage& m) { return int32_t(m.LParam); }

GridCell* CellAtPixel(TFormMain& form, int32_t x, int32_t y) {
  return form.CellAt(x / kCellSize, y / kCellSize);
}

// The first free cell around the building whose top-left cell is (c, r):
// the two rows below it, the column left, the row above, the column right,
// each from its first cell.
bool FreeCellBeside(TFormMain& form, int c, int r, TPoint& found) {
  const auto freeAt = [&form, &found](int col, int row) {
    const GridCell* cell = form.CellAt(col, row);
    if (!cell || cell->Code != okEmpty) return false;
    found = TPoint{col, row};
    return true;
  };
  for (int below = r + kBlock; below <= r + kBlock + 1; ++below)
    for (int k = 0; k < kBlock; ++k)
      if (freeAt(c + k, below)) return true;
  for (int k = 0; k < kBlock; ++k)
    if (freeAt(c - 1, r + k)) return true;
  for (int k = 0; k < kBlock; ++k)
    if (freeAt(c + k, r - 1)) return true;
  for (int k = 0; k < kBlock; ++k)
    if (freeAt(c + kBlock, r + k)) return true;
  return false;
}

// The standing building whose top-left corner is at map pixel (x, y); null
// when it has fallen.
template <class T>
T* StandingAt(TList<T>* list, int32_t x, int32_t y) {
  return list->FirstThat([x, y](const T* b) { return b->Exists && b->X == x && b->Y == y; });
}

bool Stands(TFormMain& form, uint8_t kind, int32_t index) {
  const TTalvoObject* building = BuildingOf(form, kind, index);
  return building && building->Exists;
}

// A trained man who cannot be placed costs nothing: his price comes back and
// the status line says why.
bool GiveBackTraining(TFormMain& form, BYTE kind, const char* why) {
  GiveBack(form, CostOf(kind));
  form.ShowStatus(Thai(why));
  return false;
}

// Places the man trained in the building at the message's corner on a free
// cell beside it; false, his price given back, when he cannot be placed.
bool PlaceTrainedMan(TFormMain& form, BYTE kind, const TMessage& m) {
  if (form.ListFull(kind)) return GiveBackTraining(form, kind, kListFullText);
  TPoint cell;
  if (!FreeCellBeside(form, WParamOf(m) / kCellSize, LParamOf(m) / kCellSize, cell) ||
      !form.CreateObject(kind, cell.x, cell.y, form.MyPlayer))
    return GiveBackTraining(form, kind, kNoRoomBesideText);
  form.SendCreateObject(kind, cell.x, cell.y, form.MyPlayer);
  form.ShowStatus(kind == okWorker ? Thai("สร้างคนงานได้แล้ว") : Thai("สร้างทหารพลดาบได้แล้ว"));
  form.PlayEffect(kind == okWorker ? sndWorkerReady : sndSwordSoldierReply);
  return true;
}

}  // namespace

void TFormMain::ChopTreeAt(TMessage& m) {
  const GridCell* cell = CellAtPixel(*this, WParamOf(m), LParamOf(m));
  if (!cell || cell->Code != okTree) return;
  TTree* tree = Trees->At(cell->Index);
  if (!tree) return;
  const int32_t yield = tree->Chop() ? kLumberPerLoad : 0;  // a used-up tree gives nothing
  // The load goes to a man whose chop of this tree still waits for its answer.
  const TPoint at{WParamOf(m), LParamOf(m)};
  TOneMan* waiting = Men->FirstThat([at](const TOneMan* man) {
    return man->LoadPending && man->SavedTarget.x == at.x && man->SavedTarget.y == at.y;
  });
  if (!waiting) return;
  waiting->Load = yield;
  waiting->LoadPending = false;
}

void TFormMain::StoreLumberAt(TMessage& m) {
  const GridCell* cell = CellAtPixel(*this, WParamOf(m), LParamOf(m));
  if (!cell || cell->Code != okLumberHouse) return;
  TLumberHouse* house = LumberHouses->At(cell->Index);
  if (!house) return;
  AddSaturated(house->StoredLumber, kLumberPerLoad);
  AddSaturated(Lumber, kLumberPerLoad);
}

// A building felled in the frame of its timer's last step (the blow is handled
// first) trains nobody and announces nothing.
void TFormMain::OnWorkerTrained(TMessage& m) {
  if (!StandingAt(Huts, WParamOf(m), LParamOf(m))) return;
  PlaceTrainedMan(*this, okWorker, m);
}

void TFormMain::OnSoldierTrained(TMessage& m) {
  TTrainHouse* house = StandingAt(TrainHouses, WParamOf(m), LParamOf(m));
  if (!house) return;
  if (!PlaceTrainedMan(*this, okSwordSoldier, m)) ++house->WaitingCount;  // the trainee waits inside again
}

void TFormMain::OnHutBuilt(TMessage& m) {
  if (!Stands(*this, okHut, WParamOf(m))) return;
  ShowStatus(Thai("สร้าง 'กระต๊อบ' เสร้จแล้ว"));
  PopulationCap = kRoomPerHut * Huts->Count();
  SendSignalTellAnotherPlayerWhenCreateObjComplete(okHut, WParamOf(m));
}

void TFormMain::OnLumberHouseBuilt(TMessage& m) {
  if (!Stands(*this, okLumberHouse, WParamOf(m))) return;
  ShowStatus(Thai("สร้าง 'โรงเก็บไม้' เสร็จแล้ว"));
  SendSignalTellAnotherPlayerWhenCreateObjComplete(okLumberHouse, WParamOf(m));
}

void TFormMain::OnTrainHouseBuilt(TMessage& m) {
  if (!Stands(*this, okTrainHouse, WParamOf(m))) return;
  ShowStatus(Thai("สร้าง 'โรงฝึกทหาร' เสร็จแล้ว"));
  SendSignalTellAnotherPlayerWhenCreateObjComplete(okTrainHouse, WParamOf(m));
}

// The worker named by wParam reached his site: the building he was sent to
// make is made there and paid, if the site is still free and its list not
// full; otherwise the status line says why.
void TFormMain::OnStartConstruction(TMessage& m) {
  TOneMan* man = Men->At(WParamOf(m));
  if (!man) return;
  const uint8_t kind = man->BuildKind;
  const TPoint site = man->BuildSite;
  man->BuildKind = okEmpty;  // one building per order
  if (!IsBuildingKind(kind)) return;
  const TCost cost = CostOf(kind);
  if (Lumber < cost.Lumber) {  // only the lumber is asked for here
    ShowStatus(Thai("มีไม้ไม่พอต่อการสร้าง"));
    PlayEffect(sndNoLumber);
    return;
  }
  if (!CreateObject(kind, site.x, site.y, MyPlayer)) {  // nothing is paid
    ShowStatus(Thai(ListFull(kind) ? kListFullText : kCannotBuildHereText));
    return;
  }
  StartNewestBuilding(*this, kind);
  Charge(*this, cost);
  SendSignalTellAnotherForCreateNewObject(kind, site.x, site.y, MyPlayer);
}

void TFormMain::OnManEntersTrainHouse(TMessage& m) {
  TOneMan* man = Men->At(WParamOf(m));
  TTrainHouse* house = TrainHouses->At(LParamOf(m));
  // A man already inside (or dead) and a destroyed house take no part.
  if (!man || !man->Present || !house || !house->Exists) return;
  if (!house->AddTrainee()) {
    ShowStatus(Thai("จำนวนคนที่ฝึกเต็มแล้ว"));
    return;
  }
  man->SetPresent(false);
  SendManVisible(WParamOf(m));
}

bool TTrainHouse::AddTrainee() {
  if (WaitingCount >= kMostTrainees) return false;
  ++WaitingCount;
  return true;
}
