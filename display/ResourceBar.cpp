// The stock along the top of the map view: an icon left of each number, the
// numbers in red, and the population over its cap. Each number has a black
// outline one pixel wide, so that the red reads on grass and trees alike.
#include <string>
#include "display/Blit.h"
#include "display/Utility.h"
#include "shell/Talvodraw.h"

namespace {

struct TIcon {
  int SourceLeft;
  int X;
};
// Gold, food, lumber: 10 x 10 icons side by side on the symbol sheet.
const TIcon kIcons[] = {{0, 287}, {10, 337}, {20, 387}};

constexpr COLORREF kFigureColour = 0x0000FF;  // red
constexpr COLORREF kOutlineColour = 0x000000;

void Figure(HDC dc, int x, int y, const std::string& text) {
  SetTextColor(dc, kOutlineColour);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx || dy) TextOutA(dc, x + dx, y + dy, text.data(), int(text.size()));
  SetTextColor(dc, kFigureColour);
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
  Figure(dc, 300, 2, std::to_string(Gold));
  Figure(dc, 350, 2, std::to_string(Food));
  Figure(dc, 400, 2, std::to_string(Lumber));
  Figure(dc, 467, 2, std::to_string(Population) + "/" + std::to_string(PopulationCap));
  SelectObject(dc, previous);
  BackSurface->ReleaseDC(dc);
}
