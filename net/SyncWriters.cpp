// The in-game messages this station sends: every frame the cells and the
// positions of its own men, and on each event the hit it landed (a building's
// fall told a few times more), the building it started or finished, the man
// it trained or made by F4, and the man who went into a train house.
#include <exception>
#include <vector>
#include "net/LanLink.h"
#include "net/LanProtocol.h"
#include "net/MessageBuffer.h"
#include "net/NetSend.h"
#include "platform/Random.h"
#include "shell/Talvodraw.h"
#include "world/Buildings.h"
#include "world/Man.h"

namespace {

template <class Layout>
void SendDatagram(TFormMain& form, const TMessageWriter<Layout>& message) {
  if (HasNetRole(form)) form.SendUdp(message.Data(), message.Length());
}

// A stream message built and sent under its writer's error text.
template <class Build>
void SendGuarded(TFormMain& form, const char* errorText, Build build) {
  try {
    const auto message = build();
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
      if (cell.Owner == MyPlayer && IsManKind(cell.Code))
        places.push_back(TPoint{col, row});
    }
  TMessageWriter message(nkArrayPos, ArrayPosEntry, places.size());
  for (const TPoint& place : places) {
    const GridCell& cell = MapGrid[place.y][place.x];
    message.Put(place.x, place.y, cell.Code, cell.Owner, cell.Index);
  }
  SendDatagram(*this, message);
}

void TFormMain::SendPostOfMan() {
  if (!HasNetRole(*this)) return;
  std::vector<const TOneMan*> own;
  for (const TOneMan* man : *Men)
    if (man->Present && man->Owner == MyPlayer) own.push_back(man);
  TMessageWriter message(nkPostOfMan, PostOfManEntry, own.size());
  for (const TOneMan* man : own) message.Put(man->Pos.x, man->Pos.y, man->Row, man->Frame, man->ListIndex);
  SendDatagram(*this, message);
}

void SendDamageDatagram(TFormMain& form, uint8_t kind, int32_t index, int32_t hitPoints) {
  TMessageWriter message(nkDamage, DamageLayout);
  message.Put(kind, index, hitPoints < 0 ? 0 : hitPoints);
  SendDatagram(form, message);
}

// A building's place goes out as the other station knows it; while that
// cannot be told, the message waits (BuildingOrder.h).
void TFormMain::SendDamage(uint8_t kind, int32_t index, int32_t hitPoints) {
  if (!HasNetRole(*this)) return;
  int32_t place;
  if (!Lan->Buildings.PlaceToSend(*this, kind, index, false, hitPoints, place)) return;
  SendDamageDatagram(*this, kind, place, hitPoints);
  if (IsBuildingKind(kind) && hitPoints <= 0) Lan->Falls.Felled(kind, place, GetTickCount());
}

void TFormMain::SendSignalTellAnotherForCreateNewObject(uint8_t kind, int32_t col, int32_t row,
                                                        uint8_t owner) {
  SendGuarded(*this, "Error At SendSignalTellAnotherForCreateNewObject", [&] {
    TMessageWriter message(nkCreateNewObject, CreateNewObjectLayout);
    message.Put(kind, col, row, owner);
    return message;
  });
  Lan->Buildings.OwnStarted(*this, kind);
}

void TFormMain::SendSignalTellAnotherPlayerWhenCreateObjComplete(uint8_t kind, int32_t index) {
  int32_t place;
  if (!Lan->Buildings.PlaceToSend(*this, kind, index, true, 0, place)) return;
  SendGuarded(*this, "Error At SendSignalTellAnotherPlayerWhenCreateObjComplete", [&] {
    TMessageWriter message(nkCreateObjComplete, CreateObjCompleteLayout);
    message.Put(kind, place);
    return message;
  });
}

void TFormMain::SendCreateObject(uint8_t kind, int32_t col, int32_t row, uint8_t owner) {
  TMessageWriter message(nkCreateObject, CreateObjectEntry);
  message.Put(kind, col, row, owner);
  SendDatagram(*this, message);
}

void TFormMain::SendManVisible(int32_t manIndex) {
  TMessageWriter message(nkManVisible, ManVisibleLayout);
  message.Put(manIndex);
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
