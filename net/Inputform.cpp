#include "net/Inputform.h"
#include <algorithm>
#include <initializer_list>
#include "display/Utility.h"
#include "platform/DDraw.h"
#include "platform/Gdi.h"
#include "platform/Station.h"
#include "platform/TextRenderer.h"
#include "shell/Talvodraw.h"

namespace {

constexpr int kLeft = (kScreenWidth - TFormInput::kWidth) / 2;  // centred on the screen
constexpr int kTop = (kScreenHeight - TFormInput::kHeight) / 2;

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

constexpr int kSmallestFont = -8;  // the smallest font height a fit goes down to

HFONT CaptionFont(int height) {
  return CreateFontA(height, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                     "Lucida Console");
}

// A text and the width a control gives it.
struct TRoom {
  const std::string& Text;
  int Width;
};

// The font height, from `height` one pixel smaller a step, at which each text
// fits its width in this system's face; the smallest height when none does.
// The dialog's sizes were laid out for a narrower face.
int FittedFont(TTextRenderer& text, int height, bool bold, std::initializer_list<TRoom> rooms) {
  for (int h = height; h < kSmallestFont; ++h) {  // negative heights: one pixel smaller a step
    bool fits = true;
    for (const TRoom& room : rooms) fits = fits && text.Measure(room.Text, TTextStyle{h, bold}).cx <= room.Width;
    if (fits) return h;
  }
  return kSmallestFont;
}

// A caption in its label's colour and font, centred upright on the label's
// box; `origin` is where the dialog's corner lies on the device context.
void DrawCaption(HDC dc, const TLabel& label, TPoint origin) {
  const int length = int(label.Caption.size());
  HFONT font = CaptionFont(label.FontHeight);
  HGDIOBJ previous = SelectObject(dc, font);
  TSize size;
  GetTextExtentPoint32A(dc, label.Caption.data(), length, &size);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, label.FontColor);
  const int height = label.Bounds.Height();
  TextOutA(dc, label.Bounds.Left - origin.x, label.Bounds.Top - origin.y + (height - size.cy) / 2,
           label.Caption.data(), length);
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
  // Each font is fitted to the controls that show it: "OK" and "Cancel"
  // share one, so that they stay one size.
  TTextRenderer& text = station.Text();
  Label1.FontHeight = FittedFont(text, Label1.FontHeight, true, {{Label1.Caption, Label1.Bounds.Width()}});
  Label2.FontHeight = Label3.FontHeight = FittedFont(
      text, Label2.FontHeight, true, {{Label2.Caption, Label2.Bounds.Width()}, {Label3.Caption, Label3.Bounds.Width()}});
  IPEdit = new TEdit(this);
  IPEdit->Left = kLeft + 98, IPEdit->Width = 126;
  IPEdit->Color = clOlive;
  IPEdit->FontColor = kEditColor;
  IPEdit->Text = "255.255.255.255";  // the widest address: every typed one fits too
  IPEdit->FontHeight = FittedFont(text, -13, false, {{IPEdit->Text, IPEdit->TextRoom()}});
  // 13 pixels high at (98, 11), grown about its middle to hold a line of its font.
  const int line = text.Measure("Ag", TTextStyle{IPEdit->FontHeight, false}).cy + 2;
  IPEdit->Height = std::max(13, line);
  IPEdit->Top = kTop + 11 + (13 - IPEdit->Height) / 2;
  IPEdit->OnChange = [this] { painted_ = false; };
  OnPaint = [this] { Paint(); };
  OnCovered = [this] {  // the games list behind took a row: the dialog stays on top
    painted_ = false;
    Paint();
  };
  OnMouseMove = [this](TShiftState, int x, int y) {
    pointer_.Saw(x, y);
    MouseMove(x, y);
  };
  OnMouseDown = [this](TMouseButton, TShiftState, int x, int y) {
    pointer_.Saw(x, y);
    press_ = TPoint{x, y};
    IPEdit->SetFocus();  // labels and the panel take no focus from the edit
  };
  OnMouseUp = [this](TMouseButton, TShiftState, int x, int y) { pointer_.Saw(x, y); };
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
  pointer_ = TModalPointer{};
  SaveScreen();
  const int result = ShowModal();
  IPEdit->Hide();
  RestoreScreen();
  if (TForm* main = Station().App().MainForm()) main->PaintControls();  // as they are now, not as saved
  pointer_.HandBack(Station().App());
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
  else if (Panel1.Bounds.Contains(x, y))
    Panel1MouseMove();
}

// Draws the dialog when something changed: the panel with its captions on a
// canvas of the dialog's size (nothing spills outside it), then the edit.
void TFormInput::Paint() {
  IDirectDrawSurface* screen = Station().Front();
  if (!screen || painted_) return;
  auto* canvas = new IDirectDrawSurface(Station(), kWidth, kHeight, DDSCAPS_OFFSCREENPLAIN);
  HDC dc = nullptr;
  if (SUCCEEDED(canvas->GetDC(&dc))) {
    const TPoint origin{Panel1.Bounds.Left, Panel1.Bounds.Top};
    const TRect all{0, 0, kWidth, kHeight};
    HBRUSH panel = CreateSolidBrush(Panel1.Color);
    FillRect(dc, &all, panel);
    DeleteObject(panel);
    for (const TLabel* label : {&Label1, &Label2, &Label3}) DrawCaption(dc, *label, origin);
    canvas->ReleaseDC(dc);
    screen->BltFast(DWORD(origin.x), DWORD(origin.y), canvas, nullptr, DDBLTFAST_NOCOLORKEY);
  }
  canvas->Release();
  IPEdit->Paint(*screen);
  painted_ = true;
}

void TFormInput::SaveScreen() {
  under_.clear();
  IDirectDrawSurface* screen = Station().Front();
  if (!screen || screen->Width() < kScreenWidth || screen->Height() < kScreenHeight) return;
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
