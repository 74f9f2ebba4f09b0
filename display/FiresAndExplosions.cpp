// Explosions where men died and buildings fell, under every object; fires on
// damaged buildings, over them. Both are drawn only when the whole cell lies
// inside the view, with one pixel to spare on the right and at the bottom.
#include "display/FiresAndExplosions.h"
#include <vector>
#include "display/Blit.h"
#include "display/Utility.h"
#include "platform/Application.h"
#include "platform/Random.h"
#include "shell/Talvodraw.h"

TFireObject::TFireObject(int32_t frameCount, int32_t frameWidth, int32_t frameHeight, DWORD interval,
                         int32_t x, int32_t y)
    : FrameCount(frameCount), FrameWidth(frameWidth), FrameHeight(frameHeight), Pos{x, y},
      Interval(interval), Now(GetTickCount()), LastTick(Now) {}

void TFireObject::NextFrame() {
  Now = GetTickCount();
  if (DWORD(Now - LastTick) <= Interval) return;
  LastTick = Now;
  if (++Frame >= FrameCount) Frame = 0;
}

namespace {

// The frames, the square cell and the interval of an explosion of each kind.
struct TBompLook {
  int32_t Frames, Cell;
  DWORD Interval;
};
TBompLook LookOf(uint8_t kind) { return kind == bkBuilding ? TBompLook{5, 120, 120} : TBompLook{11, 40, 80}; }

}  // namespace

TTalvoBomp::TTalvoBomp(int32_t x, int32_t y, uint8_t kind)
    : FrameCount(LookOf(kind).Frames), FrameWidth(LookOf(kind).Cell), FrameHeight(LookOf(kind).Cell),
      Pos{x, y}, Interval(LookOf(kind).Interval), Now(GetTickCount()), LastTick(Now), Kind(kind) {}

void TTalvoBomp::NextFrame() {
  Now = GetTickCount();
  if (DWORD(Now - LastTick) <= Interval) return;
  LastTick = Now;
  if (++Frame >= FrameCount) Active = false;
}

bool TTalvoBomp::GetFrameRect(TRect& rect) {
  if (!Active) return false;
  rect = TRect{Frame * FrameWidth, 0, Frame * FrameWidth + FrameWidth, FrameHeight};
  NextFrame();
  return true;
}

namespace {

bool InsideView(const TRect& view, TPoint pos, int width, int height, int& sx, int& sy) {
  const TPoint screen = MapToScreen(view, pos);
  sx = screen.x;
  sy = screen.y;
  return sx >= 0 && sx + width < kViewWidth && sy >= 0 && sy + height < kViewHeight;
}

constexpr int kMostFires = 7;

// More fires the lower the hit points: none above seven eighths, seven below
// one eighth. A building with fewer than eight hit points at most counts in
// steps of one.
int WantedFires(const TTalvoObject& building) {
  const int32_t step = building.MaxHitPoints / 8 > 0 ? building.MaxHitPoints / 8 : 1;
  const int32_t hitPoints = building.HitPoints > 0 ? building.HitPoints : 0;
  const int32_t wanted = kMostFires - hitPoints / step;
  return wanted > kMostFires ? kMostFires : int(wanted);
}

// One new fire a frame while fewer burn than the damage asks for; then every
// fire inside the view is drawn and advanced. False when a blit failed.
bool BurnBuilding(TFormMain& form, TTalvoObject& building) {
  TList<TFireObject>& fires = *building.Fires;
  if (fires.Count() < WantedFires(building) && form.FireOffsets->Count() > 0) {
    const TPoint offset = *(*form.FireOffsets)[random(form.FireOffsets->Count())];
    fires.Add(new TFireObject(kFireFrames, kFireWidth, kFireHeight, kFireInterval, building.X + offset.x,
                              building.Y + offset.y));
  }
  for (TFireObject* fire : fires) {
    int sx, sy;
    if (!InsideView(form.ViewRect, fire->Pos, fire->FrameWidth, fire->FrameHeight, sx, sy)) continue;
    const int left = fire->Frame * fire->FrameWidth;
    const TRect cell = MakeRect(left, 0, left + fire->FrameWidth, fire->FrameHeight);
    if (FAILED(GuardedBlt(form.BackSurface, sx, sy, form.lpDDSFier1, cell, DDBLTFAST_SRCCOLORKEY)))
      return false;
    fire->NextFrame();
  }
  return true;
}

// Runs over one list of buildings; one under construction does not burn.
template <class T>
bool BurnAll(TFormMain& form, TList<T>& buildings, uint8_t constructing) {
  for (T* building : buildings)
    if (building->Exists && building->State != constructing && !BurnBuilding(form, *building)) return false;
  return true;
}

}  // namespace

void TFormMain::DrawExplosions() {
  std::vector<int> ended;
  for (int i = 0; i < Explosions->Count(); ++i) {
    TTalvoBomp* bomp = (*Explosions)[i];
    TRect cell;
    if (!bomp->GetFrameRect(cell)) {
      ended.push_back(i);
      continue;
    }
    int sx, sy;
    if (!InsideView(ViewRect, bomp->Pos, bomp->FrameWidth, bomp->FrameHeight, sx, sy)) continue;
    IDirectDrawSurface* sheet = bomp->Kind == bkBuilding ? lpDDSBomp : lpDDSBompMan;
    if (FAILED(GuardedBlt(BackSurface, sx, sy, sheet, cell, DDBLTFAST_SRCCOLORKEY))) return;
  }
  for (auto it = ended.rbegin(); it != ended.rend(); ++it) {
    delete (*Explosions)[*it];
    Explosions->Delete(*it);
  }
}

void TFormMain::DrawBuildingFires() {
  if (!BurnAll(*this, *Huts, hsBuilding)) return;
  if (!BurnAll(*this, *LumberHouses, lsBuilding)) return;
  BurnAll(*this, *TrainHouses, tsBuilding);
}
