// A station for the fuzz targets: the test host, the main form made, loaded
// when asked (bitmaps, when the working folder has them, for game frames),
// the lobby controls in place. It lives from input to input until the target
// replaces it.
#pragma once
#include <cstdlib>
#include "net/LanLink.h"
#include "net/UdpDispatch.h"
#include "tests/kit/GameStation.h"
#include "world/Buildings.h"

struct TFuzzStation : TGameStation {
  explicit TFuzzStation(bool load) {
    if (load) Form->RunFrame();  // the loading step: controls, font, bitmaps, sounds
    App().DiscardPosted(WM_GAME_RUN_LOOP);
    if (!Form->GameListView) Form->CreateLobbyControls();
  }
  // Keeps what lives from input to input bounded: drops the game messages
  // handlers posted, empties a long log, and empties the games list with
  // the record of whose its rows were.
  void Bound() {
    for (UINT m = WM_GAME_RUN_LOOP; m <= WM_GAME_PROBE_ADDRESS; ++m) App().DiscardPosted(m);
    if (Form->Log->Count() > kMaxLogLines) Form->Log->Clear();
    ClearGames(*Form);
  }

 private:
  static constexpr int kMaxLogLines = 10000;
};

inline void Check(bool ok) {
  if (!ok) std::abort();
}

// Every cell of the grid names an object of its kind: a man, a tree or a
// building that its kind's list holds, whose block holds the cell; every
// building knows its place in its list.
inline void CheckGrid(TFormMain& form) {
  for (int r = 0; r < kMapCells; ++r)
    for (int col = 0; col < kMapCells; ++col) {
      const GridCell& c = form.MapGrid[r][col];
      if (c.Code == okEmpty) continue;
      if (IsManKind(c.Code)) {
        Check(form.Men->InRange(c.Index));
      } else if (c.Code == okTree) {
        Check(form.Trees->InRange(c.Index));
      } else {
        const TTalvoObject* b = BuildingOf(form, c.Code, c.Index);
        Check(b && col >= b->Tile.x && col < b->Tile.x + kBlock && r >= b->Tile.y && r < b->Tile.y + kBlock);
      }
    }
  for (uint8_t kind : {okHut, okLumberHouse, okTrainHouse})
    for (int i = 0; const TTalvoObject* b = BuildingOf(form, kind, i); ++i) Check(b->ListIndex == i);
}
