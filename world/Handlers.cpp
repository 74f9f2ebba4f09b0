// The handlers of the economy's messages, run between frames in posting
// order: chopping and delivery, trained men, finished buildings, the start
// of a construction and men entering train houses. Every cell and index
// that arrives in a message is checked before it is used.
#include "Man.h"
#include "Talvodraw.h"
#include "Text.h"

namespace {

constexpr int32_t kLoad = 7;  // lumber in one load

int32_t WParamOf(const TMessage& m) { return int32_t(m.WParam); }
int32_t LParamOf(const TMessage& m) { return int32_t(m.LParam); }

GridCell* CellAtPixel(TFormMain& form, int32_t x, int32_t y) {
  return form.CellAt(x / kCellSize, y / kCellSize);
}

// The first free cell around the 3 x 3 building at (c, r): two rows below,
// the column left, the row above, the column right.
bool FreeCellBeside(TFormMain& form, int c, int r, TPoint& found) {
  const TPoint order[15] = {{c, r + 3},     {c + 1, r + 3}, {c + 2, r + 3}, {c, r + 4},     {c + 1, r + 4},
                            {c + 2, r + 4}, {c - 1, r},     {c - 1, r + 1}, {c - 1, r + 2}, {c, r - 1},
                            {c + 1, r - 1}, {c + 2, r - 1}, {c + 3, r},     {c + 3, r + 1}, {c + 3, r + 2}};
  for (const TPoint& p : order) {
    const GridCell* cell = form.CellAt(p.x, p.y);
    if (cell && cell->Code == okEmpty) {
      found = p;
      return true;
    }
  }
  return false;
}

void PlaceTrainedMan(TFormMain& form, BYTE kind, const TMessage& m) {
  TPoint cell;
  if (!FreeCellBeside(form, WParamOf(m) / kCellSize, LParamOf(m) / kCellSize, cell)) return;
  if (!form.CreateObject(kind, cell.x, cell.y, form.MyPlayer)) return;
  form.SendCreateObject(kind, cell.x, cell.y, form.MyPlayer);
  form.ShowStatus(kind == okWorker ? Thai("สร้างคนงานได้แล้ว") : Thai("สร้างทหารพลดาบได้แล้ว"));
  form.PlayEffect(kind == okWorker ? 105 : 106);
}

// The lumber a building costs at its site; 0 for kinds nobody builds.
int32_t LumberCost(uint8_t kind) {
  switch (kind) {
    case okHut:
    case okLumberHouse: return 100;
    case okTrainHouse: return 150;
    default: return 0;
  }
}

// Starts the construction of the building of this kind made last.
void StartNewestBuilding(TFormMain& form, uint8_t kind) {
  if (kind == okHut) form.Huts->Items(form.Huts->Count() - 1)->StartBuilding();
  if (kind == okLumberHouse) form.LumberHouses->Items(form.LumberHouses->Count() - 1)->StartBuilding();
  if (kind == okTrainHouse) form.TrainHouses->Items(form.TrainHouses->Count() - 1)->StartBuilding();
}

}  // namespace

void TFormMain::ChopTreeAt(TMessage& m) {
  const GridCell* cell = CellAtPixel(*this, WParamOf(m), LParamOf(m));
  if (!cell || cell->Code != okTree) return;
  TTree* tree = Trees->At(cell->Index);
  if (!tree) return;
  const int32_t yield = tree->Chop() ? kLoad : 0;  // a used-up tree gives nothing
  // The load goes to a man whose chop of this tree still waits for its answer.
  const TPoint at{WParamOf(m), LParamOf(m)};
  for (TOneMan* man : *Men) {
    if (!man->LoadPending || man->SavedTarget.x != at.x || man->SavedTarget.y != at.y) continue;
    man->Load = yield;
    man->LoadPending = false;
    return;
  }
}

void TFormMain::StoreLumberAt(TMessage& m) {
  const GridCell* cell = CellAtPixel(*this, WParamOf(m), LParamOf(m));
  if (!cell || cell->Code != okLumberHouse) return;
  TLumberHouse* house = LumberHouses->At(cell->Index);
  if (!house) return;
  house->StoredLumber += kLoad;
  Lumber += kLoad;
}

void TFormMain::OnWorkerTrained(TMessage& m) { PlaceTrainedMan(*this, okWorker, m); }

void TFormMain::OnSoldierTrained(TMessage& m) { PlaceTrainedMan(*this, okSwordSoldier, m); }

void TFormMain::OnHutBuilt(TMessage& m) {
  ShowStatus(Thai("สร้าง 'กระต๊อบ' เสร้จแล้ว"));
  PopulationCap = 7 * Huts->Count();
  SendSignalTellAnotherPlayerWhenCreateObjComplete(okHut, WParamOf(m));
}

void TFormMain::OnLumberHouseBuilt(TMessage& m) {
  ShowStatus(Thai("สร้าง 'โรงเก็บไม้' เสร็จแล้ว"));
  SendSignalTellAnotherPlayerWhenCreateObjComplete(okLumberHouse, WParamOf(m));
}

void TFormMain::OnTrainHouseBuilt(TMessage& m) {
  ShowStatus(Thai("สร้าง 'โรงฝึกทหาร' เสร็จแล้ว"));
  SendSignalTellAnotherPlayerWhenCreateObjComplete(okTrainHouse, WParamOf(m));
}

// The worker named by wParam reached his site: the building he was sent to
// make is made there and paid, if the site is still free.
void TFormMain::OnStartConstruction(TMessage& m) {
  TOneMan* man = Men->At(WParamOf(m));
  if (!man) return;
  const uint8_t kind = man->BuildKind;
  const TPoint site = man->BuildSite;
  man->BuildKind = okEmpty;  // one building per order
  const int32_t cost = LumberCost(kind);
  if (cost == 0) return;
  if (Lumber < cost) {
    ShowStatus(Thai("มีไม้ไม่พอต่อการสร้าง"));
    PlayEffect(112);
    return;
  }
  if (!CreateObject(kind, site.x, site.y, MyPlayer)) return;
  StartNewestBuilding(*this, kind);
  Lumber -= cost;
  if (kind == okTrainHouse) Gold -= 50;  // even below 0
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
  if (WaitingCount >= 4) return false;
  ++WaitingCount;
  return true;
}
