// The keyboard: arrows scroll the view, Esc and F12 quit, F1 tells how to win,
// F4 makes a worker on both stations of a network game, Enter opens and runs
// the console, and every other key types into an open console.
#include "input/Figures.h"
#include "input/ViewScroll.h"
#include "platform/Text.h"
#include "shell/Talvodraw.h"
#include "world/Economy.h"

namespace {

// What F1 puts on the status line: the figures of winning.
constexpr char kWinGoal[] =
    "คุณจะชนะก็ต่อเมื่อ คุณสร้าง ยูนิตได้ {units} และมี อาหาร ทอง ไม้ อย่างล่ะ {food} {gold} และ {lumber} หน่วยตามลำดับ";

// Moves the view by one arrow key; false for any other key.
bool ScrollByArrow(TRect& view, WORD key) {
  switch (key) {
    case VK_LEFT: ScrollView(view, -kScrollStep, 0); return true;
    case VK_UP: ScrollView(view, 0, -kScrollStep); return true;
    case VK_RIGHT: ScrollView(view, kScrollStep, 0); return true;
    case VK_DOWN: ScrollView(view, 0, kScrollStep); return true;
    default: return false;
  }
}

}  // namespace

void TFormMain::FormKeyDown(WORD& key, TShiftState) {
  if (ScrollByArrow(ViewRect, key)) return;
  switch (key) {
    case VK_RETURN:
      if (!IsGameState(GameState)) return;
      if (Console.Open)
        ExecuteCheat();
      else
        Console.Open = true;
      return;
    case VK_ESCAPE:
    case VK_F12: StopProgram(); return;
    case VK_F1:
      ShowStatus(Utf8ToCp874(WithFigures(kWinGoal, {{"units", kWinUnits},
                                                    {"food", kWinStock.Food},
                                                    {"gold", kWinStock.Gold},
                                                    {"lumber", kWinStock.Lumber}})));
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
