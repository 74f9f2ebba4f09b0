// The typed console line: its three commands and its drawing.
#include "platform/Text.h"
#include "shell/Talvodraw.h"
#include "world/Economy.h"

namespace {

// Added to each of gold, lumber and food through AddSaturated.
constexpr int32_t kStockBoost = 5000;  // what "stock boost" adds to each stock

// Pushes the form-wide flag onto every building already standing in a list, so a toggle reaches
// them at once; a null list is skipped.
template <class T>
void CopyFastBuild(TList<T>* buildings, bool fast) {
  if (!buildings) return;
  for (T* building : *buildings) building->FastBuild = fast;
}

}  // namespace

// The whole line must match exactly; any other text runs nothing but still clears and closes the
// console below.
void TFormMain::ExecuteCheat() {
  if (Console.Text == "stock boost") {
    AddSaturated(Gold, kStockBoost);
    AddSaturated(Lumber, kStockBoost);
    AddSaturated(Food, kStockBoost);
    ShowStatus(Thai("โกงสูตรสำเร็จ"));
  } else if (Console.Text == "pop not bound to house") {
    // A toggle: entering the same line again turns it back.
    NoUnitLimit = !NoUnitLimit;
    ShowStatus(Thai("โกงสูตรสำเร็จ"));
  } else if (Console.Text == "build quick") {
    FastBuild = !FastBuild;
    CopyFastBuild(Huts, FastBuild);
    CopyFastBuild(LumberHouses, FastBuild);
    CopyFastBuild(TrainHouses, FastBuild);
    ShowStatus(Thai("สำเร็จ"));
  }
  Console.Text.clear();
  Console.Open = false;
}

void TFormMain::DrawConsole() {
  if (!Console.Open || !BackSurface) return;
  HDC dc = nullptr;
  if (FAILED(BackSurface->GetDC(&dc))) return;
  HGDIOBJ previous = SelectObject(dc, GameFont);
  SetBkMode(dc, TRANSPARENT);
  // As a COLORREF (0x00BBGGRR), 0xFFFF has red 0xFF, green 0xFF and blue 0.
  SetTextColor(dc, 0xFFFF);  // yellow
  const std::string line = ":> " + Console.Text;
  TextOutA(dc, 10, 10, line.data(), int(line.size()));
  // The old font goes back into the DC before ReleaseDC hands the DC back.
  SelectObject(dc, previous);
  BackSurface->ReleaseDC(dc);
}
