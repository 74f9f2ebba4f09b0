// TFormInput: the modal address dialog. The player types an address into
// IPEdit; "OK" (or Enter) asks the main form to probe it, "Cancel" closes.
// The dialog draws itself over the screen while it is open and gives the
// pixels under it back when it closes.
#pragma once
#include <string>
#include <vector>
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/ModalPointer.h"

// A caption at a place in the dialog, in its font and colour.
struct TLabel {
  TRect Bounds;  // screen pixels
  std::string Caption;
  int FontHeight = -13;
  COLORREF FontColor = 0;
  bool Contains(int x, int y) const { return Bounds.Contains(x, y); }
};

// The dialog's background panel.
struct TPanel {
  TRect Bounds;
  COLORREF Color = 0;
};

class TFormInput : public TForm {
 public:
  static constexpr int kWidth = 231, kHeight = 63;
  static constexpr COLORREF clOlive = RGB(128, 128, 0);
  static constexpr COLORREF kLabelColor = 0x804000;  // dark blue
  static constexpr COLORREF kHoverColor = 0xFFFF00;  // aqua
  static constexpr COLORREF kEditColor = 0x4080FF;   // orange

  explicit TFormInput(TStation& station);
  ~TFormInput() override;

  // Shows the dialog modally; the screen under it is put back afterwards,
  // and the form under it hears where the pointer went meanwhile.
  int Show();

  // Published event handlers.
  void Label2Click();
  void Label3Click();
  void IPEditKeyDown(WORD& key);
  void Label2MouseMove(TLabel* sender);
  void Panel1MouseMove();

  TPanel Panel1;
  TLabel Label1;
  TEdit* IPEdit = nullptr;
  TLabel Label2;  // "OK"
  TLabel Label3;  // "Cancel"

 private:
  void Paint();
  void MouseMove(int x, int y);
  void SaveScreen();
  void RestoreScreen();

  TPoint press_;
  TModalPointer pointer_;        // where the pointer was seen while the dialog was open
  bool painted_ = false;         // the dialog on the screen shows its current state
  std::vector<uint16_t> under_;  // the screen pixels the dialog covers
};
