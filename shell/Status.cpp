// The status line and the game's message box.
#include <algorithm>
#include "display/Utility.h"
#include "shell/Talvodraw.h"

namespace {

constexpr int kStatusX = 10, kStatusY = 460;
// The line keeps the same margin from the map view's right edge as from its left.
constexpr int kStatusWidth = kViewWidth - 2 * kStatusX;

// A text too wide for the view is drawn in several lines that grow upwards:
// the last stands at the status line's place, the first no higher than the
// screen's top.
void DrawStatusText(HDC dc, TWrappedText& wrapped, const std::string& text) {
  const int step = LineHeight(dc);
  const size_t most = size_t(kStatusY / std::max(step, 1) + 1);
  const std::vector<std::string>& lines = wrapped.Of(dc, text, kStatusWidth, most);
  int y = kStatusY - step * (int(lines.size()) - 1);
  for (const std::string& line : lines) {
    TextOutA(dc, kStatusX, y, line.data(), int(line.size()));
    y += step;
  }
}

}  // namespace

void TFormMain::ShowStatus(const std::string& text) {
  StatusMessage.Visible = true;
  StatusMessage.Text = text;
  StatusMessage.Now = GetTickCount();
  StatusMessage.StartTick = StatusMessage.Now;
}

void TFormMain::DrawStatusLine(bool timed) {
  if (!StatusMessage.Visible) return;
  HDC dc = nullptr;
  if (!BackSurface || FAILED(BackSurface->GetDC(&dc))) return;
  HGDIOBJ previous = SelectObject(dc, GameFont);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  DrawStatusText(dc, StatusLines, StatusMessage.Text);
  SelectObject(dc, previous);
  BackSurface->ReleaseDC(dc);
  if (!timed) return;
  StatusMessage.Now = GetTickCount();
  if (DWORD(StatusMessage.Now - StatusMessage.StartTick) > 1500) StatusMessage.Visible = false;
}

void ShowGameMessage(TForm* owner, const std::string& text) {
  MessageBoxA(owner ? owner->Handle() : nullptr, text.c_str(), "Talvo Game", MB_OK);
}
