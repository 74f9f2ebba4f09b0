#include "world/Buildings.h"
#include "shell/Talvodraw.h"

bool BlockOnMap(int col, int row) {
  return col >= 0 && row >= 0 && col <= kMapCells - kBlock && row <= kMapCells - kBlock;
}

TTalvoObject* BuildingOf(TFormMain& form, int32_t kind, int32_t index) {
  switch (kind) {
    case okHut: return form.Huts->At(index);
    case okLumberHouse: return form.LumberHouses->At(index);
    case okTrainHouse: return form.TrainHouses->At(index);
    default: return nullptr;
  }
}

void StartNewestBuilding(TFormMain& form, int32_t kind) {
  switch (kind) {
    case okHut:
      if (THut* hut = form.Huts->Last()) hut->StartBuilding();
      break;
    case okLumberHouse:
      if (TLumberHouse* house = form.LumberHouses->Last()) house->StartBuilding();
      break;
    case okTrainHouse:
      if (TTrainHouse* house = form.TrainHouses->Last()) house->StartBuilding();
      break;
    default: break;
  }
}

void FinishConstruction(TTalvoObject& building) {
  switch (building.ObjectType) {
    case okHut: static_cast<THut&>(building).State = hsIdle; break;
    case okLumberHouse: static_cast<TLumberHouse&>(building).State = lsReady; break;
    case okTrainHouse: static_cast<TTrainHouse&>(building).State = tsIdle; break;
    default: break;
  }
}
