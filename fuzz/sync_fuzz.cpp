// Every decoder of another station's messages over arbitrary bytes, against
// the start world of a network game that lives on from input to input.
// Input: byte 0 picks the decoder (and so the kind byte the message gets),
// the rest is the message after its kind byte. No decoder may read past the
// message, reach outside the grid or a list, or crash; the world must stay
// consistent: every man, tree and building cell names an object of its kind.
#include <cstdint>
#include <vector>
#include "fuzz/FuzzStation.h"
#include "net/LanProtocol.h"

namespace {

// The joiner of a network game that began on the start map.
struct TWorld {
  TWorld() : side(false), form(side.form) {
    form->SetupLanMap();
    form->MyPlayer = owPlayer1;
    form->NetRole = nrJoiner;
    form->GameState = gsNetworkGame;
  }
  TFuzzStation side;
  TFormMain* form;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TWorld world;
  if (size < 1 || size > 4096) return 0;
  TFormMain& f = *world.form;
  world.side.station.Activate();
  static const uint8_t kinds[] = {nkGameInfo,        nkArrayPos,          nkPostOfMan,    nkDamage,
                                  nkCreateNewObject, nkCreateObjComplete, nkCreateObject, nkManVisible};
  std::vector<uint8_t> message(data, data + size);
  message[0] = kinds[data[0] % sizeof kinds];
  const uint8_t* m = message.data();
  const int32_t n = int32_t(message.size());
  switch (message[0]) {
    case nkGameInfo: f.AddGameToList(m, n); break;
    case nkArrayPos: f.DecodeArrayPos(m, n); break;
    case nkPostOfMan: f.DecodePostOfMan(m, n); break;
    case nkDamage: f.DecodeDamage(m, n); break;
    case nkCreateNewObject: f.DecodeForCreateNewObject(m, n); break;
    case nkCreateObjComplete: f.DecodeWhenCreateObjComplete(m, n); break;
    case nkCreateObject: f.DecodeCreateObject(m, n); break;
    case nkManVisible: f.DecodeManVisible(m, n); break;
  }
  CheckGrid(f);
  world.side.station.App().DiscardPosted(WM_GAME_MAN_DIED);
  if (f.Log->Count() > 10000) f.Log->Clear();
  if (f.GameListView->ItemCount() >= 512) f.GameListView->ClearItems();
  return 0;
}
