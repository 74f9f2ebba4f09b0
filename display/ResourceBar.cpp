// The stock along the top of the map view: an icon left of each number, the
// numbers in red, and the population over its cap.
#include <string>
#include "Blit.h"
#include "Talvodraw.h"
#include "Utility.h"

namespace {

struct TIcon {
  int SourceLeft;
  int X;
};
// Gold, food, lumber: 10 x 10 icons side by side on the symbol sheet.
const TIcon kIcons[] = {{0, 287}, {10, 337}, {20, 387}};

void Text(HDC dc, int x, int y, const std::string& text) {
  TextOutA(dc, x, y, text.data(), int(text.size()));
}

}  // namespace

void TFormMain::DrawResourceBar() {
  for (const TIcon& icon : kIcons) {
    const TRect source = MakeRect(icon.SourceLeft, 0, icon.SourceLeft + 10, 10);
    if (!FrameBlt(*this, icon.X, 3, lpDDSUnitSymbol, source, DDBLTFAST_SRCCOLORKEY)) return;
  }
  HDC dc = nullptr;
  if (FAILED(BackSurface->GetDC(&dc))) return;
  HGDIOBJ previous = SelectObject(dc, GameFont);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, 0x0000FF);
  Text(dc, 300, 2, std::to_string(Gold));
  Text(dc, 350, 2, std::to_string(Food));
  Text(dc, 400, 2, std::to_string(Lumber));
  Text(dc, 467, 2, std::to_string(Population) + "/" + std::to_string(PopulationCap));
  SelectObject(dc, previous);
  BackSurface->ReleaseDC(dc);
}
