// The status line and the game's message box.
#include "Talvodraw.h"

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
  TextOutA(dc, 10, 460, StatusMessage.Text.data(), int(StatusMessage.Text.size()));
  SelectObject(dc, previous);
  BackSurface->ReleaseDC(dc);
  if (!timed) return;
  StatusMessage.Now = GetTickCount();
  if (DWORD(StatusMessage.Now - StatusMessage.StartTick) > 1500) StatusMessage.Visible = false;
}

void ShowGameMessage(TForm* owner, const std::string& text) {
  MessageBoxA(owner ? owner->Handle() : nullptr, text.c_str(), "Talvo Game", MB_OK);
}
