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
#include "tests/kit/DecodeByKind.h"

namespace {

// The joiner of a network game that began on the start map.
struct TWorld {
  TWorld() : side(false), form(side.Form) {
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
  TFormMain& form = *world.form;
  world.side.Station->Activate();
  static const uint8_t kinds[] = {nkGameInfo,        nkArrayPos,          nkPostOfMan,    nkDamage,
                                  nkCreateNewObject, nkCreateObjComplete, nkCreateObject, nkManVisible};
  std::vector<uint8_t> message(data, data + size);
  message[0] = kinds[data[0] % sizeof kinds];
  DecodeByKind(form, message.data(), int32_t(message.size()));
  CheckGrid(form);
  world.side.Bound();
  return 0;
}
