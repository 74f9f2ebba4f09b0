// The lobby's stream reading over arbitrary bytes: a host that waits for its
// joiner and a joiner in the lobby each take the bytes as they would come
// off their connection, cut into reads of arbitrary sizes. No message may be
// read past its end, no state may be reached out of order, nothing may crash.
// Input: byte 0 picks the side, byte 1 the size of each read; the rest is
// the stream.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include "LanLink.h"
#include "Lobby.h"
#include "Station.h"
#include "Talvodraw.h"
#include "TestHost.h"

namespace {

struct TSide {
  explicit TSide(uint8_t role) : station(std::make_unique<TTestHost>()) {
    station.Activate();
    station.App().CreateForm(form);
    form->CreateLobbyControls();
    form->NetRole = role;
    form->GameState = gsLobby;
    if (role == nrJoiner) form->Lan->Lobby.Welcomed = true;
    if (role == nrHost) form->Lan->Lobby.StartSent = true;
  }
  TStation station;
  TFormMain* form = nullptr;
};

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TSide host(nrHost), joiner(nrJoiner);
  if (size < 2 || size > 8192) return 0;
  TSide& side = data[0] % 2 ? joiner : host;
  side.station.Activate();
  TFormMain& f = *side.form;
  TLobby& lobby = f.Lan->Lobby;
  TStreamFrames& frames = data[0] % 2 ? lobby.FromServer : lobby.FromJoiner;
  const size_t step = 1 + data[1] % 64;
  for (size_t at = 2; at < size; at += step) {
    frames.Append(data + at, std::min(step, size - at));
    if (data[0] % 2)
      TakeJoinerMessages(f);
    else
      TakeHostMessages(f);
    Check(frames.Buffered() <= TStreamFrames::kMaxFrame + step);
  }
  Check(f.PlayerListBox->Items.Count() <= 2 || data[0] % 2);
  side.station.App().DiscardPosted(WM_GAME_MAN_DIED);
  return 0;
}
