#include "Inputform.h"
#include "DDraw.h"
#include "Gdi.h"
#include "Station.h"
#include "Talvodraw.h"

namespace {

constexpr int kLeft = (640 - TFormInput::kWidth) / 2;  // centred on the screen
constexpr int kTop = (480 - TFormInput::kHeight) / 2;

TRect At(int x, int y, int width, int height) {
  return TRect{kLeft + x, kTop + y, kLeft + x + width, kTop + y + height};
}

TLabel MakeLabel(const TRect& bounds, const char* caption, int height, COLORREF color) {
  TLabel label;
  label.Bounds = bounds;
  label.Caption = caption;
  label.FontHeight = height;
  label.FontColor = color;
  return label;
}

void DrawText(HDC dc, const TLabel& label, const std::string& text) {
  HFONT font = CreateFontA(label.FontHeight, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                           "Lucida Console");
  HGDIOBJ previous = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, label.FontColor);
  TextOutA(dc, label.Bounds.Left, label.Bounds.Top, text.data(), int(text.size()));
  SelectObject(dc, previous);
  DeleteObject(font);
}

}  // namespace

TFormInput::TFormInput(TStation& station) : TForm(station) {
  Panel1.Bounds = At(0, 0, kWidth, kHeight);
  Panel1.Color = clOlive;
  Label1 = MakeLabel(At(3, 11, 90, 13), "IP Address", -13, 0);
  Label2 = MakeLabel(At(192, 36, 30, 24), "OK", -24, kLabelColor);
  Label3 = MakeLabel(At(6, 36, 90, 24), "Cancel", -24, kLabelColor);
  IPEdit = new TEdit(this);
  IPEdit->Left = kLeft + 98, IPEdit->Top = kTop + 11, IPEdit->Width = 126, IPEdit->Height = 13;
  IPEdit->Color = clOlive;
  IPEdit->FontColor = kEditColor;
  IPEdit->FontHeight = -13;
  IPEdit->Text = "255.255.255.255";
  IPEdit->OnChange = [this] { painted_ = false; };
  OnPaint = [this] { Paint(); };
  OnMouseMove = [this](TShiftState, int x, int y) { MouseMove(x, y); };
  OnMouseDown = [this](TMouseButton, TShiftState, int x, int y) {
    press_ = TPoint{x, y};
    IPEdit->SetFocus();  // labels and the panel take no focus from the edit
  };
  OnClick = [this] {
    if (Label2.Contains(press_.x, press_.y))
      Label2Click();
    else if (Label3.Contains(press_.x, press_.y))
      Label3Click();
  };
  OnKeyDown = [this](WORD& key, TShiftState) {
    if (IPEdit->Focused()) IPEditKeyDown(key);
  };
}

TFormInput::~TFormInput() { delete IPEdit; }

int TFormInput::Show() {
  IPEdit->Show();
  IPEdit->SetFocus();
  painted_ = false;
  SaveScreen();
  const int result = ShowModal();
  IPEdit->Hide();
  RestoreScreen();
  return result;
}

void TFormInput::Label2Click() {
  if (TForm* main = Station().App().MainForm())
    PostMessageA(main->Handle(), WM_GAME_PROBE_ADDRESS, 0, 0);
  Close();
}

void TFormInput::Label3Click() { Close(); }

void TFormInput::IPEditKeyDown(WORD& key) {
  if (key == VK_RETURN) Label2Click();
}

void TFormInput::Label2MouseMove(TLabel* sender) {
  if (sender->FontColor == kHoverColor) return;
  sender->FontColor = kHoverColor;
  painted_ = false;
}

void TFormInput::Panel1MouseMove() {
  if (Label2.FontColor == kLabelColor && Label3.FontColor == kLabelColor) return;
  Label2.FontColor = kLabelColor;
  Label3.FontColor = kLabelColor;
  painted_ = false;
}

void TFormInput::MouseMove(int x, int y) {
  if (Label2.Contains(x, y))
    Label2MouseMove(&Label2);
  else if (Label3.Contains(x, y))
    Label2MouseMove(&Label3);
  else if (Label1.Contains(x, y) || IPEdit->Contains(x, y))
    return;  // no handler of their own
  else if (x >= Panel1.Bounds.Left && x < Panel1.Bounds.Right && y >= Panel1.Bounds.Top &&
           y < Panel1.Bounds.Bottom)
    Panel1MouseMove();
}

// Draws the panel, the captions and the edit's text when something changed.
void TFormInput::Paint() {
  IDirectDrawSurface* screen = Station().Front();
  if (!screen || painted_) return;
  HDC dc = nullptr;
  if (FAILED(screen->GetDC(&dc))) return;
  HBRUSH panel = CreateSolidBrush(Panel1.Color);
  FillRect(dc, &Panel1.Bounds, panel);
  DeleteObject(panel);
  DrawText(dc, Label1, Label1.Caption);
  DrawText(dc, Label2, Label2.Caption);
  DrawText(dc, Label3, Label3.Caption);
  screen->ReleaseDC(dc);
  IPEdit->Paint(*screen);
  painted_ = true;
}

void TFormInput::SaveScreen() {
  under_.clear();
  IDirectDrawSurface* screen = Station().Front();
  if (!screen || screen->Width() < 640 || screen->Height() < 480) return;
  for (int y = Panel1.Bounds.Top; y < Panel1.Bounds.Bottom; ++y)
    for (int x = Panel1.Bounds.Left; x < Panel1.Bounds.Right; ++x)
      under_.push_back(screen->Pixel(x, y));
}

void TFormInput::RestoreScreen() {
  IDirectDrawSurface* screen = Station().Front();
  if (!screen || under_.empty()) return;
  size_t k = 0;
  for (int y = Panel1.Bounds.Top; y < Panel1.Bounds.Bottom; ++y)
    for (int x = Panel1.Bounds.Left; x < Panel1.Bounds.Right; ++x)
      screen->Pixels()[size_t(y) * size_t(screen->Width()) + size_t(x)] = under_[k++];
  screen->MarkDirty();
  under_.clear();
}

void TFormMain::ShowAddressDialog() {
  if (FormInput) FormInput->Show();
}
