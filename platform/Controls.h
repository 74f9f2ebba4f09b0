// Run-time controls drawn by us over the menu picture: an edit line, a
// report-style list view and a list box. A visible, enabled control takes the
// mouse presses inside it and, while focused, the keys. A control is drawn
// only when asked: Paint draws it at once; Invalidate marks its form's
// controls to be drawn, which the application does once it has taken in what
// was waiting, so that any number of changes in one sweep of its queue cost
// one drawing. The screens under the controls belong to the game, which
// decides when the controls are laid over them. The lists keep the texts they
// measured while their texts and font stay the same.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "platform/Classes.h"
#include "platform/TextLayout.h"
#include "platform/WinTypes.h"

class TForm;
class IDirectDrawSurface;
class TDC;

class TControl {
 public:
  explicit TControl(TForm* owner);
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  bool Contains(int x, int y) const {
    return Visible && Enabled && x >= Left && x < Left + Width && y >= Top && y < Top + Height;
  }
  void Show() { Visible = true; }
  void Hide();
  // Gives the control the focus; the control that had it loses it (KillFocus).
  void SetFocus();
  // Takes the focus from the control, if it has it, and raises OnChange: what
  // it shows of the focus (the edit's caret) goes.
  void KillFocus();
  bool Focused() const;

  // A press at (x, y) inside the control, in its own coordinates.
  virtual void MouseDown(int x, int y);
  virtual void KeyDown(WORD& key) { (void)key; }
  // The wheel turned by `notches` (positive away from the player) over the control.
  virtual void MouseWheel(int notches) { (void)notches; }
  virtual void KeyPress(char ch) { (void)ch; }
  // Draws the control at its place on a surface, clipped to its rectangle.
  void Paint(IDirectDrawSurface& surface);
  // Marks the control to be drawn: the owner's visible controls are drawn
  // again, in creation order (later ones lie on top), over its visible
  // surface at the end of the sweep of the queue (TForm::InvalidateControls).
  void Invalidate();

  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = false;
  bool Enabled = true;
  COLORREF Color = RGB(255, 255, 255);
  COLORREF FontColor = RGB(0, 0, 0);
  int FontHeight = -11;  // as for CreateFontA: negative means the character height
  // Raised when what the control shows changed through the mouse or keys:
  // its text, its selection, or whether it has the focus.
  std::function<void()> OnChange;

 protected:
  // Draws the inside on a device context whose (0, 0) is the control's corner.
  virtual void PaintInside(TDC& dc) { (void)dc; }
  void Changed();
  // The height of one line of text in the control's font.
  int LineHeight() const;

  TForm* owner_;

 private:
  // The line height as measured for the font height it was measured in;
  // 0 before the first measuring.
  mutable int lineHeight_ = 0;
  mutable int lineHeightFont_ = 0;
};

class TEdit : public TControl {
 public:
  using TControl::TControl;
  void MouseDown(int x, int y) override;
  void KeyDown(WORD& key) override;
  void KeyPress(char ch) override;
  // The width the line gives its text, inside the frame and the margins.
  int TextRoom() const;
  std::string Text;
  int MaxLength = 0;  // 0: no limit

 protected:
  void PaintInside(TDC& dc) override;
};

class TListItem {
 public:
  std::string Caption;
  TStringList SubItems;

 private:
  friend class TListView;
  std::vector<TFittedText> fitted_;  // the cells as last drawn, column by column
};

// A list view in report style: a header of column captions, then one row per
// item (its caption, then its sub-items), the whole selected row highlighted.
// When it holds more rows than it shows, the wheel scrolls it, and the arrow
// keys, Page Up, Page Down, Home and End move the selection and scroll the
// selected row into sight.
class TListView : public TControl {
 public:
  static constexpr int kWheelRows = 3;  // rows scrolled by one notch of the wheel

  using TControl::TControl;
  ~TListView() override;
  TListItem* AddItem();
  void ClearItems();
  int ItemCount() const { return int(items_.size()); }
  TListItem* Item(int i) const;
  // Selects the row under the press; a press below the rows selects none.
  void MouseDown(int x, int y) override;
  void KeyDown(WORD& key) override;
  void MouseWheel(int notches) override;
  // Selects row i (none when i names no row) and scrolls it into sight.
  void Select(int i);
  // The rows that fit whole under the header.
  int VisibleRows() const;
  std::vector<std::string> Columns;
  std::vector<int> ColumnWidths;
  int ItemIndex = -1;
  int TopIndex = 0;  // the first row shown

 protected:
  void PaintInside(TDC& dc) override;

 private:
  std::vector<TListItem*> items_;
  std::vector<TFittedText> header_;  // the column captions as last drawn
};

class TListBox : public TControl {
 public:
  using TControl::TControl;
  // Selects the line under the press; a press below the lines changes nothing.
  void MouseDown(int x, int y) override;
  TStringList Items;
  int ItemIndex = -1;

 protected:
  void PaintInside(TDC& dc) override;

 private:
  std::vector<TFittedText> fitted_;  // the lines as last drawn
};
