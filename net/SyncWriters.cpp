// The in-game messages this station sends: every frame the cells and the
// positions of its own men, and on each event the hit it landed, the
// building it started or finished, the man it trained or made by F4, and the
// man who went into a train house.
#include <exception>
#include <vector>
#include "LanProtocol.h"
#include "Man.h"
#include "MessageBuffer.h"
#include "NetSend.h"
#include "Random.h"
#include "Talvodraw.h"

namespace {

void SendDatagram(TFormMain& form, const TMessageWriter& message) {
  if (HasNetRole(form)) form.SendUdp(message.Data(), message.Length());
}

// A stream message built and sent under its writer's error text.
template <class Build>
void SendGuarded(TFormMain& form, const char* errorText, Build build) {
  try {
    const TMessageWriter message = build();
    SendTcp(form, message.Data(), message.Length());
  } catch (const std::exception&) {
    form.ShowStatus(errorText);
    form.Log->Add(errorText);
  }
}

}  // namespace

void TFormMain::SendArrayPos() {
  if (!HasNetRole(*this)) return;
  std::vector<TPoint> places;
  for (int col = 0; col < kMapCells; ++col)
    for (int row = 0; row < kMapCells; ++row) {
      const GridCell& cell = MapGrid[row][col];
      if (cell.Owner == MyPlayer && (cell.Code == okWorker || cell.Code == okSwordSoldier))
        places.push_back(TPoint{col, row});
    }
  TMessageWriter message(nkArrayPos, 1 + 8 * places.size());
  for (const TPoint& place : places) {
    const GridCell& cell = MapGrid[place.y][place.x];
    message.Put(place.x, 8);
    message.Put(place.y, 8);
    message.Put(cell.Code, 8);
    message.Put(cell.Owner, 8);
    message.Put(cell.Index, 32);
  }
  SendDatagram(*this, message);
}

void TFormMain::SendPostOfMan() {
  if (!HasNetRole(*this)) return;
  std::vector<const TOneMan*> own;
  for (const TOneMan* man : *Men)
    if (man->Present && man->Owner == MyPlayer) own.push_back(man);
  TMessageWriter message(nkPostOfMan, 1 + 14 * own.size());
  for (const TOneMan* man : own) {
    message.Put(man->Pos.x, 32);
    message.Put(man->Pos.y, 32);
    message.Put(man->Row, 8);
    message.Put(man->Frame, 8);
    message.Put(man->ListIndex, 32);
  }
  SendDatagram(*this, message);
}

void TFormMain::SendDamage(uint8_t kind, int32_t index, int32_t hitPoints) {
  if (!HasNetRole(*this)) return;
  TMessageWriter message(nkDamage, 10);
  message.Put(kind, 8);
  message.Put(index, 32);
  message.Put(hitPoints < 0 ? 0 : hitPoints, 32);
  SendDatagram(*this, message);
}

void TFormMain::SendSignalTellAnotherForCreateNewObject(uint8_t kind, int32_t col, int32_t row,
                                                        uint8_t owner) {
  SendGuarded(*this, "Error At SendSignalTellAnotherForCreateNewObject", [&] {
    TMessageWriter message(nkCreateNewObject, CreateNewObjectBytes);
    message.Put(kind, 8);
    message.Put(col, 32);
    message.Put(row, 32);
    message.Put(owner, 8);
    return message;
  });
}

void TFormMain::SendSignalTellAnotherPlayerWhenCreateObjComplete(uint8_t kind, int32_t index) {
  SendGuarded(*this, "Error At SendSignalTellAnotherPlayerWhenCreateObjComplete", [&] {
    TMessageWriter message(nkCreateObjComplete, CreateObjCompleteBytes);
    message.Put(kind, 8);
    message.Put(index, 32);
    return message;
  });
}

void TFormMain::SendCreateObject(uint8_t kind, int32_t col, int32_t row, uint8_t owner) {
  TMessageWriter message(nkCreateObject, 5);
  message.Put(kind, 8);
  message.Put(col, 8);
  message.Put(row, 8);
  message.Put(owner, 8);
  SendDatagram(*this, message);
}

void TFormMain::SendManVisible(int32_t manIndex) {
  TMessageWriter message(nkManVisible, 5);
  message.Put(manIndex, 32);
  SendDatagram(*this, message);
}

// A worker of ours at a random cell: made here first, then asked of the other
// station, as a trained man is. Only during a network game, where the other
// station applies the request: made before the start map, he would stand on
// one station only.
void TFormMain::RequestRandomWorker() {
  if (!HasNetRole(*this) || GameState != gsNetworkGame) return;
  const int row = random(kMapCells);
  const int col = random(kMapCells);
  if (CreateObject(okWorker, col, row, MyPlayer)) SendCreateObject(okWorker, col, row, MyPlayer);
}
