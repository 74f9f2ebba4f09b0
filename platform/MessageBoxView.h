// The modal message box: laid out and drawn with one font, long lines
// wrapped, the whole box inside the 640 x 480 screen; and its loop, which
// answers OK (Enter, Esc, Space, a click on the button) or a quit, and then
// tells the form beneath where the pointer went meanwhile (ModalPointer.h).
#pragma once
#include <string>
#include <vector>
#include "platform/TextRenderer.h"
#include "platform/WinTypes.h"

class IDirectDrawSurface;
class TStation;
struct TInputEvent;

struct TMessageBoxLayout {
  struct TLine {
    std::string Text;  // Windows-874 bytes
    TPoint At;         // top-left of the text
    int Width = 0;     // measured with the box's font
  };
  TTextStyle Style;  // the one font every text of the box is measured and drawn with
  int LineHeight = 0;
  TRect Box, TitleBar, Button;
  TLine Caption, Label;
  std::vector<TLine> Lines;
};

TMessageBoxLayout LayoutMessageBox(TTextRenderer& font, const std::string& text,
                                   const std::string& caption);
void DrawMessageBox(TTextRenderer& font, IDirectDrawSurface& screen, const TMessageBoxLayout& box);
// Whether an input event answers the box (its OK).
bool AnswersMessageBox(const TInputEvent& event, const TMessageBoxLayout& box);

// Shows the box over the visible surface until it is answered or the program
// is asked to quit; posted messages and sockets go on meanwhile.
int RunMessageBox(TStation& station, const std::string& text, const std::string& caption);
