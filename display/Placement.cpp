// The placement ghost: the building being placed, snapped to the map's
// cells under the mouse, over a 3 x 3 grid of free and occupied tiles. It
// decides whether the site is valid for the click that follows.
#include "display/Utility.h"
#include "shell/Talvodraw.h"

namespace {

constexpr int kTile = kCellSize;

// The player-0 pictures serve every station; null for a kind without one.
IDirectDrawSurface* GhostPicture(TFormMain& form, uint8_t kind) {
  switch (kind) {
    case okLumberHouse: return form.lpDDSLumberHouse1Bit;
    case okHut: return form.lpDDSHut1Bit;
    case okGoldHouse: return form.lpDDSGoldHouseBit;
    case okHorseHouse: return form.lpDDSHorseHouseBit;
    case okProduceHouse: return form.lpDDSProduceHouseBit;
    case okStrongMagicHouse: return form.lpDDSStrongMagicHouseBit;
    case okTrainHouse: return form.lpDDSTrainHouse1Bit;
    default: return nullptr;
  }
}

}  // namespace

void TFormMain::DrawBuildPlacement() {
  IDirectDrawSurface* picture = GhostPicture(*this, PlacementType);
  if (!picture) {
    PlacementMode = false;
    return;
  }
  const int gx = CursorPos.x / kTile * kTile, gy = CursorPos.y / kTile * kTile;
  const int x = gx + kTile - ViewRect.Left % kTile, y = gy + kTile - ViewRect.Top % kTile;
  const TPoint site = ScreenToCell(ViewRect, x, y);
  const int col = site.x, row = site.y;
  const TRect whole = MakeRect(0, 0, kBuildingCell, kBuildingCell);
  BackSurface->BltFast(DWORD(x), DWORD(y), picture, &whole, DDBLTFAST_SRCCOLORKEY);
  PlacementValid = true;
  PlacementTile = TPoint{col, row};
  const TRect freeTile = MakeRect(0, 0, kTile, kTile), takenTile = MakeRect(kTile, 0, 2 * kTile, kTile);
  for (int i = 0; i < kBlock; ++i) {
    for (int j = 0; j < kBlock; ++j) {
      // A cell beyond the map's edge counts as occupied.
      const GridCell* cell = CellAt(col + i, row + j);
      const bool free = cell && cell->Code == okEmpty;
      if (!free) PlacementValid = false;
      BackSurface->BltFast(DWORD(x + kTile * i), DWORD(y + kTile * j), lpDDSBgBrush,
                           free ? &freeTile : &takenTile, DDBLTFAST_SRCCOLORKEY);
    }
  }
}
