// The keyboard: arrows scroll the view, Esc and F12 quit, F1 tells how to win,
// F4 asks the other station for a worker, Enter opens and runs the console,
// and every other key types into an open console.
#include "Talvodraw.h"
#include "Text.h"

namespace {

constexpr int kScrollStep = 20;
constexpr int kViewWidth = 512, kViewHeight = 480;
constexpr int kMaxViewLeft = kMapPixels - kViewWidth;  // 888
constexpr int kMaxViewTop = kMapPixels - kViewHeight;  // 920

void SetView(TRect& view, int left, int top) { view = Rect(left, top, left + kViewWidth, top + kViewHeight); }

// Moves the view by one arrow key; false for any other key.
bool ScrollByArrow(TRect& view, WORD key) {
  int left = view.Left, top = view.Top;
  switch (key) {
    case VK_LEFT: left = left - kScrollStep < 0 ? 0 : left - kScrollStep; break;
    case VK_UP: top = top - kScrollStep < 0 ? 0 : top - kScrollStep; break;
    case VK_RIGHT:
      left += kScrollStep;
      if (left + kViewWidth > kMapPixels) left = kMaxViewLeft;
      break;
    case VK_DOWN:
      top += kScrollStep;
      if (top + kViewHeight > kMapPixels) top = kMaxViewTop;
      break;
    default: return false;
  }
  SetView(view, left, top);
  return true;
}

bool InGame(uint8_t state) { return state == gsSinglePlayerGame || state == gsNetworkGame; }

}  // namespace

void TFormMain::FormKeyDown(WORD& key, TShiftState) {
  if (ScrollByArrow(ViewRect, key)) return;
  switch (key) {
    case VK_RETURN:
      if (!InGame(GameState)) return;
      if (Console.Open)
        ExecuteCheat();
      else
        Console.Open = true;
      return;
    case VK_ESCAPE:
    case VK_F12: StopProgram(); return;
    case VK_F1:
      ShowStatus(
          Thai("คุณจะชนะก็ต่อเมื่อ คุณสร้าง ยูนิตได้ 200 และมี อาหาร ทอง ไม้ อย่างล่ะ 1000 1000 และ 2000 หน่วยตามลำดับ"));
      return;
    case VK_F4: RequestRandomWorker(); return;
    default: break;
  }
  if (!Console.Open) return;
  // Virtual-key codes, not characters: the letter keys give capitals, which
  // the lower-casing turns into a to z.
  Console.Text += char(key & 0xFF);
  CharLowerBuffA(Console.Text.data(), DWORD(Console.Text.size()));
}
