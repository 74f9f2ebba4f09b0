/*
 * Lays out, draws and runs the modal OK box. LayoutMessageBox measures the caption, the wrapped
 * text and the button label with one text style and centres a box that fits the screen, and
 * DrawMessageBox paints that layout with filled panels and the text renderer. RunMessageBox draws
 * the box onto a copy of the front surface and presents that copy. It then pumps background work
 * and polls input until AnswersMessageBox accepts an event, a quit is asked for, or the host says
 * no more input can come. Afterwards it restores the cursor and the front surface and hands the
 * pointer's moves to the form beneath.
 */
#include "platform/MessageBoxView.h"
#include <algorithm>
#include <cstring>
#include "platform/Application.h"
#include "platform/DDraw.h"
#include "platform/DisplayMode.h"
#include "platform/Gdi.h"
#include "platform/Host.h"
#include "platform/ModalPointer.h"
#include "platform/Station.h"
#include "platform/TextLayout.h"

namespace {

constexpr int kMargin = 16;   // between the box and the screen's edges
constexpr int kPadding = 12;  // inside the box, around its texts
constexpr int kMinWidth = 240;
// With the 640 x 480 screen this gives a widest box of 608 and a wrap width of 584, so wrapped
// text plus both paddings fills the widest box exactly.
constexpr int kMaxWidth = kDisplayWidth - 2 * kMargin;
constexpr int kMaxHeight = kDisplayHeight - 2 * kMargin;
constexpr int kWrapWidth = kMaxWidth - 2 * kPadding;
constexpr int kTitleSpace = 6;   // above and below the caption, together
constexpr int kButtonSpace = 8;  // above and below the button's label, together
constexpr int kMinButtonWidth = 80;
constexpr int kFontHeight = 10;
constexpr int kMinLineHeight = 13;  // when no font can be had
const char kOk[] = "OK";

constexpr COLORREF kFace = RGB(58, 44, 30), kBar = RGB(120, 84, 40), kButtonFace = RGB(90, 66, 40),
                   kEdge = RGB(230, 200, 120), kInk = RGB(255, 240, 200);

// The lines of the text: one at least, as many as the box can hold.
std::vector<std::string> BoxLines(const TTextMeasure& measure, const std::string& text, size_t maxLines) {
  // When WrapText gives no lines, one blank line is added so the height sums below always count at
  // least one text line.
  std::vector<std::string> lines = WrapText(measure, text, kWrapWidth, maxLines);
  if (lines.empty()) lines.emplace_back();
  return lines;
}

void Fill(IDirectDrawSurface& s, const TRect& r, COLORREF color) {
  // Clips the rectangle to the surface, so parts off screen are skipped; each row is filled in
  // place as 16-bit RGB565 pixels at offset y * Width + x.
  const uint16_t p = PackRGB565(color);
  for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, s.Height()); ++y)
    std::fill(s.Pixels() + size_t(y) * size_t(s.Width()) + size_t(std::max(r.Left, 0)),
              s.Pixels() + size_t(y) * size_t(s.Width()) + size_t(std::min(r.Right, s.Width())), p);
}

// A filled rectangle with a one-pixel edge.
void Panel(IDirectDrawSurface& s, const TRect& r, COLORREF face) {
  // The whole rectangle takes the edge colour first; the one-pixel inset then covers all but a
  // one-pixel border with the face.
  Fill(s, r, kEdge);
  Fill(s, TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, face);
}

}  // namespace

TMessageBoxLayout LayoutMessageBox(TTextRenderer& font, const std::string& text,
                                   const std::string& caption) {
  TMessageBoxLayout box;
  box.Style = TTextStyle{kFontHeight, false};
  const TTextMeasure measure(font, box.Style);
  // Never below 13, even when measuring an empty string gives no height because no font can be
  // had.
  box.LineHeight = std::max(kMinLineHeight, font.Measure("", box.Style).cy);
  const int line = box.LineHeight;

  const int titleHeight = line + kTitleSpace;
  const int buttonHeight = line + kButtonSpace;
  // Example with a line of 13: title 19, button 21, paddings 36, so (448 - 76) / 13 = 28 lines at
  // most; never fewer than 1.
  const int maxLines = std::max(1, (kMaxHeight - titleHeight - buttonHeight - 3 * kPadding) / line);
  const std::vector<std::string> lines = BoxLines(measure, text, size_t(maxLines));

  // The caption stays on one line, shortened to the wrap width rather than wrapped.
  box.Caption.Text = ShortenText(measure, caption, kWrapWidth);
  box.Caption.Width = measure.Width(box.Caption.Text);
  box.Label.Text = kOk;
  box.Label.Width = measure.Width(kOk);
  const int buttonWidth = std::max(kMinButtonWidth, box.Label.Width + 2 * kPadding);
  int widest = std::max(box.Caption.Width, buttonWidth);
  for (const std::string& l : lines) {
    box.Lines.push_back(TMessageBoxLayout::TLine{l, TPoint{}, measure.Width(l)});
    widest = std::max(widest, box.Lines.back().Width);
  }

  // Example: a widest text of 100 gives 124, which is raised to the minimum of 240.
  const int width = std::clamp(widest + 2 * kPadding, kMinWidth, kMaxWidth);
  // The three paddings sit between title and text, between text and button, and below the button;
  // one line of 13 gives 19 + 13 + 21 + 36 = 89, so top = (480 - 89) / 2 = 195.
  const int height = titleHeight + int(lines.size()) * line + buttonHeight + 3 * kPadding;
  const int left = (kDisplayWidth - width) / 2, top = (kDisplayHeight - height) / 2;
  box.Box = TRect{left, top, left + width, top + height};
  // Inset by one pixel so the panel's edge stays visible above and beside the bar.
  box.TitleBar = TRect{left + 1, top + 1, left + width - 1, top + titleHeight};
  box.Caption.At = TPoint{left + kPadding, top + kTitleSpace / 2};
  int y = top + titleHeight + kPadding;
  for (TMessageBoxLayout::TLine& l : box.Lines) {
    l.At = TPoint{left + kPadding, y};
    y += line;
  }
  // The button is centred across the box, one padding below the last text line.
  const int buttonLeft = left + (width - buttonWidth) / 2, buttonTop = y + kPadding;
  box.Button = TRect{buttonLeft, buttonTop, buttonLeft + buttonWidth, buttonTop + buttonHeight};
  box.Label.At = TPoint{buttonLeft + (buttonWidth - box.Label.Width) / 2, buttonTop + kButtonSpace / 2};
  return box;
}

void DrawMessageBox(TTextRenderer& font, IDirectDrawSurface& screen, const TMessageBoxLayout& box) {
  Panel(screen, box.Box, kFace);
  Fill(screen, box.TitleBar, kBar);
  Panel(screen, box.Button, kButtonFace);
  auto draw = [&](const TMessageBoxLayout::TLine& l) {
    font.Draw(screen, l.At.x, l.At.y, l.Text, box.Style, kInk, false, 0);
  };
  draw(box.Caption);
  for (const TMessageBoxLayout::TLine& l : box.Lines) draw(l);
  draw(box.Label);
}

bool AnswersMessageBox(const TInputEvent& event, const TMessageBoxLayout& box) {
  switch (event.Kind) {
    case TInputEvent::KeyDown:
      // Enter, Esc and Space all answer OK; only a left release inside the button does, so a press
      // alone never closes the box.
      return event.Key == VK_RETURN || event.Key == VK_ESCAPE || event.Key == VK_SPACE;
    case TInputEvent::MouseUp:
      return event.Button == mbLeft && box.Button.Contains(event.X, event.Y);
    default:
      return false;
  }
}

int RunMessageBox(TStation& station, const std::string& text, const std::string& caption) {
  THost& host = station.Host();
  TApplication& app = station.App();
  const TMessageBoxLayout box = LayoutMessageBox(station.Text(), text, caption);
  // Pending repaints happen first so that the copy below holds the current screen.
  app.PaintInvalidated();  // the screen under the box as it stands now
  IDirectDrawSurface* front = station.Front();
  // The box is drawn on this copy, never on the front surface, which is presented again afterwards
  // to remove it.
  auto* screen = new IDirectDrawSurface(station, kDisplayWidth, kDisplayHeight, DDSCAPS_OFFSCREENPLAIN);
  if (front && front->Width() == kDisplayWidth && front->Height() == kDisplayHeight)
    std::memcpy(screen->Pixels(), front->Pixels(),
                size_t(kDisplayWidth) * kDisplayHeight * (kDisplayBits / 8));
  DrawMessageBox(station.Text(), *screen, box);
  host.SetCursorVisible(true);
  TModalPointer pointer;
  // The copy is presented on the first pass and after each Expose, not on every pass.
  bool show = true;
  while (!app.QuitRequested()) {
    if (show) host.Present(*screen, false);
    show = false;
    app.PumpBackground();
    TInputEvent event;
    if (!host.PollInput(event)) {
      // When the host can give no more input, the loop ends as if the box had been answered.
      if (!host.MoreInputCanCome()) break;
      station.WaitIdle(kIdleWaitMs);
      continue;
    }
    // Each event is recorded so that HandBack can tell the form beneath where the pointer went.
    pointer.Saw(event);
    if (event.Kind == TInputEvent::Quit) {
      app.RequestQuit();
    } else if (event.Kind == TInputEvent::Expose) {
      show = true;
    } else if (AnswersMessageBox(event, box)) {
      break;
    }
  }
  screen->Release();
  const TForm* main = app.MainForm();
  // The cursor stays visible unless the main form has chosen crNone.
  host.SetCursorVisible(!main || main->Cursor() != crNone);
  if (front) host.Present(*front, false);
  pointer.HandBack(app);
  // IDOK whether the box was answered, a quit was asked for, or input ran out.
  return IDOK;
}
