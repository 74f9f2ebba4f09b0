// Run-time controls drawn by us over the menu picture: an edit line, a
// report-style list view and a list box. A visible control takes the mouse
// presses inside it and, while focused, the keys.
#pragma once
#include <string>
#include <vector>
#include "Classes.h"
#include "WinTypes.h"

class TForm;
class IDirectDrawSurface;

class TControl {
 public:
  explicit TControl(TForm* owner);
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  bool Contains(int x, int y) const {
    return Visible && x >= Left && x < Left + Width && y >= Top && y < Top + Height;
  }
  void Show() { Visible = true; }
  void Hide();
  void SetFocus();
  bool Focused() const;

  virtual void MouseDown(int x, int y);
  virtual void KeyDown(WORD& key) { (void)key; }
  virtual void KeyPress(char ch) { (void)ch; }
  // Draws the control onto a surface (the visible one in the menus).
  virtual void Paint(IDirectDrawSurface& surface) { (void)surface; }

  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = false;
  COLORREF Color = RGB(255, 255, 255);
  COLORREF FontColor = RGB(0, 0, 0);

 protected:
  TForm* owner_;
};

class TEdit : public TControl {
 public:
  using TControl::TControl;
  void KeyDown(WORD& key) override;
  void KeyPress(char ch) override;
  std::string Text;
  int MaxLength = 0;  // 0: no limit
};

class TListItem {
 public:
  std::string Caption;
  TStringList SubItems;
};

class TListView : public TControl {
 public:
  using TControl::TControl;
  ~TListView() override;
  TListItem* AddItem();
  void ClearItems();
  int ItemCount() const { return int(items_.size()); }
  TListItem* Item(int i) const;
  std::vector<std::string> Columns;
  std::vector<int> ColumnWidths;
  int ItemIndex = -1;

 private:
  std::vector<TListItem*> items_;
};

class TListBox : public TControl {
 public:
  using TControl::TControl;
  TStringList Items;
  int ItemIndex = -1;
};
