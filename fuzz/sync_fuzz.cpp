// Every decoder of another station's messages over arbitrary bytes, against
// the start world of a network game that lives on from input to input.
// Input: byte 0 picks the decoder (and so the kind byte the message gets),
// the rest is the message after its kind byte. No decoder may read past the
// message, reach outside the grid or a list, or crash; the world must stay
// consistent: every man, tree and building cell names an object of its kind.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>
#include "Man.h"
#include "Station.h"
#include "Talvodraw.h"
#include "TestHost.h"

namespace {

struct TWorld {
  TWorld() : station(std::make_unique<TTestHost>()) {
    station.Activate();
    station.App().CreateForm(form);
    form->CreateLobbyControls();
    form->SetupLanMap();
    form->MyPlayer = 1;
    form->NetRole = nrJoiner;
    form->GameState = gsNetworkGame;
  }
  TStation station;
  TFormMain* form = nullptr;
};

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckGrid(TFormMain& f) {
  for (int row = 0; row < kMapCells; ++row)
    for (int col = 0; col < kMapCells; ++col) {
      const GridCell& c = f.MapGrid[row][col];
      switch (c.Code) {
        case okWorker:
        case okSwordSoldier: Check(f.Men->InRange(c.Index)); break;
        case okTree: Check(f.Trees->InRange(c.Index)); break;
        case okHut: Check(f.Huts->InRange(c.Index)); break;
        case okLumberHouse: Check(f.LumberHouses->InRange(c.Index)); break;
        case okTrainHouse: Check(f.TrainHouses->InRange(c.Index)); break;
        case okEmpty: break;
        default: Check(false);
      }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TWorld world;
  if (size < 1 || size > 4096) return 0;
  TFormMain& f = *world.form;
  world.station.Activate();
  static const uint8_t kinds[] = {17, 24, 25, 26, 27, 29, 30, 31};
  std::vector<uint8_t> message(data, data + size);
  message[0] = kinds[data[0] % sizeof kinds];
  const uint8_t* m = message.data();
  const int32_t n = int32_t(message.size());
  switch (message[0]) {
    case 17: f.AddGameToList(m, n); break;
    case 24: f.DecodeArrayPos(m, n); break;
    case 25: f.DecodePostOfMan(m, n); break;
    case 26: f.DecodeDamage(m, n); break;
    case 27: f.DecodeForCreateNewObject(m, n); break;
    case 29: f.DecodeWhenCreateObjComplete(m, n); break;
    case 30: f.DecodeCreateObject(m, n); break;
    case 31: f.DecodeManVisible(m, n); break;
  }
  CheckGrid(f);
  world.station.App().DiscardPosted(WM_GAME_MAN_DIED);
  if (f.Log->Count() > 10000) f.Log->Clear();
  if (f.GameListView->ItemCount() >= 512) f.GameListView->ClearItems();
  return 0;
}
