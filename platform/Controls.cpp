/*
 * Paints the controls a form holds and handles their input. A TControl adds itself to its owner's
 * Controls when made and takes itself out when destroyed, and focus is the owner's FocusedControl.
 * Paint draws each control on an offscreen surface of its own size, with its font selected and its
 * background filled, lets PaintInside draw the rest and blits the result at Left, Top. Input
 * methods change state and call Changed, which fires OnChange; Invalidate only marks the owner,
 * which paints later.
 */
#include "platform/Controls.h"
#include <algorithm>
#include "platform/Application.h"
#include "platform/DDraw.h"
#include "platform/Gdi.h"
#include "platform/Station.h"
#include "platform/TextLayout.h"

namespace {

constexpr COLORREF kBorder = RGB(112, 112, 112);
constexpr COLORREF kHeader = RGB(48, 48, 48);
constexpr COLORREF kSelection = RGB(0, 0, 128);  // navy, as selected rows are
constexpr COLORREF kSelectedText = RGB(255, 255, 255);
constexpr int kPadding = 3;

// A brush is made and freed on each call.
void Fill(TDC& dc, const TRect& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(&dc, &r, brush);
  DeleteObject(brush);
}

void Frame(TDC& dc, const TRect& r, COLORREF color) {
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ old = SelectObject(&dc, pen);
  // Right and Bottom are exclusive, so the outline lies on the rectangle's outermost pixels; the
  // fifth point closes the box.
  const TPoint box[5] = {{r.Left, r.Top}, {r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1},
                         {r.Left, r.Bottom - 1}, {r.Left, r.Top}};
  Polyline(&dc, box, 5);
  SelectObject(&dc, old);
  DeleteObject(pen);
}

int TextWidth(TDC& dc, const std::string& text) {
  TSize size;
  GetTextExtentPoint32A(&dc, text.data(), int(text.size()), &size);
  return size.cx;
}

void DrawLine(TDC& dc, int x, int y, const std::string& text, COLORREF color) {
  SetBkMode(&dc, TRANSPARENT);
  SetTextColor(&dc, color);
  TextOutA(&dc, x, y, text.data(), int(text.size()));
}

}  // namespace

// --- every control -------------------------------------------------------------

TControl::TControl(TForm* owner) : owner_(owner) {
  // Registration order is the order in which the form paints its controls.
  if (owner_) owner_->Controls.push_back(this);
}

TControl::~TControl() {
  if (!owner_) return;
  auto& c = owner_->Controls;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
  // Leaves no pointer to a destroyed control in the owner.
  if (owner_->FocusedControl == this) owner_->FocusedControl = nullptr;
}

void TControl::Hide() {
  Visible = false;
  if (owner_ && owner_->FocusedControl == this) owner_->FocusedControl = nullptr;
}

void TControl::SetFocus() {
  if (!owner_ || owner_->FocusedControl == this) return;
  // The control losing focus hears it through its OnChange; the one gaining focus is not told
  // here.
  if (owner_->FocusedControl) owner_->FocusedControl->KillFocus();
  owner_->FocusedControl = this;
}

void TControl::KillFocus() {
  if (!Focused()) return;
  owner_->FocusedControl = nullptr;
  Changed();
}

bool TControl::Focused() const { return owner_ && owner_->FocusedControl == this; }

void TControl::MouseDown(int, int) { SetFocus(); }

void TControl::Changed() {
  if (OnChange) OnChange();
}

int TControl::LineHeight() const {
  if (!owner_) return 13;
  // The height is measured once per font height, with "Ag" to take in both ascender and descender,
  // and never less than 8.
  if (lineHeight_ == 0 || lineHeightFont_ != FontHeight) {
    lineHeight_ = std::max(8, owner_->Station().Text().Measure("Ag", TTextStyle{FontHeight, false}).cy);
    lineHeightFont_ = FontHeight;
  }
  return lineHeight_;
}

void TControl::Paint(IDirectDrawSurface& surface) {
  if (!owner_ || Width <= 0 || Height <= 0) return;
  // A new canvas every paint, released at the end; if its DC cannot be had, nothing is drawn.
  auto* canvas = new IDirectDrawSurface(owner_->Station(), Width, Height, DDSCAPS_OFFSCREENPLAIN);
  HDC dc = nullptr;
  if (SUCCEEDED(canvas->GetDC(&dc))) {
    TFont font;
    font.Height = FontHeight;
    HGDIOBJ old = SelectObject(dc, &font);
    Fill(*dc, TRect{0, 0, Width, Height}, Color);
    PaintInside(*dc);
    SelectObject(dc, old);
    canvas->ReleaseDC(dc);
    // No colour key, so every pixel of the control, background included, replaces what was under
    // it.
    surface.BltFast(DWORD(Left), DWORD(Top), canvas, nullptr, DDBLTFAST_NOCOLORKEY);
  }
  canvas->Release();
}

void TControl::Invalidate() {
  if (owner_) owner_->InvalidateControls();
}

// --- the edit line ---------------------------------------------------------------

void TEdit::MouseDown(int, int) {
  SetFocus();
  Changed();  // the caret shows where typing goes
}

void TEdit::KeyDown(WORD& key) {
  if (key != VK_BACK || Text.empty()) return;
  Text.pop_back();
  Changed();
}

void TEdit::KeyPress(char ch) {
  // Control characters and DEL are ignored; a MaxLength of 0 or less sets no limit.
  if ((unsigned char)ch < 32 || ch == 127) return;
  if (MaxLength > 0 && int(Text.size()) >= MaxLength) return;
  Text += ch;
  Changed();
}

int TEdit::TextRoom() const { return Width - 2 * kPadding - 2; }

// The end of a text too long for the line stays in sight, where typing goes on.
void TEdit::PaintInside(TDC& dc) {
  const int room = TextRoom();
  const int width = TextWidth(dc, Text);
  // With room 100 and text 130 wide, x is 3 - 30 = -27: the start is cut off and the end stays in
  // sight.
  const int x = kPadding + std::min(0, room - width);
  const int y = (Height - LineHeight()) / 2;
  DrawLine(dc, x, y, Text, FontColor);
  // A caret one pixel wide, just past the text.
  if (Focused()) Fill(dc, TRect{x + width + 1, y + 1, x + width + 2, y + LineHeight() - 1}, FontColor);
  Frame(dc, TRect{0, 0, Width, Height}, kBorder);
}

// --- the list view -----------------------------------------------------------------

TListView::~TListView() { ClearItems(); }

TListItem* TListView::AddItem() {
  items_.push_back(new TListItem);
  return items_.back();
}

void TListView::ClearItems() {
  for (TListItem* i : items_) delete i;
  items_.clear();
  // The old indexes point at deleted items, so the selection and scroll are reset.
  ItemIndex = -1;
  TopIndex = 0;
}

TListItem* TListView::Item(int i) const {
  return (i >= 0 && i < int(items_.size())) ? items_[size_t(i)] : nullptr;
}

namespace {

// The header and the rows of a list view share one line height plus a gap.
int RowHeight(int lineHeight) { return lineHeight + 2; }

// A column without a width of its own is 100 pixels wide.
int ColumnWidth(const std::vector<int>& widths, size_t c) { return c < widths.size() ? widths[c] : 100; }

}  // namespace

int TListView::VisibleRows() const {
  const int h = RowHeight(LineHeight());
  // The rows below the header: Height 100 with line height 13 makes rows 15 high, so (100 - 15) /
  // 15 = 5; never fewer than 1.
  return std::max(1, (Height - h) / h);
}

void TListView::Select(int i) {
  // An index outside the items clears the selection and leaves the scroll where it was.
  ItemIndex = i >= 0 && i < ItemCount() ? i : -1;
  if (ItemIndex < 0) return;
  if (ItemIndex < TopIndex) TopIndex = ItemIndex;
  // Scrolls only as far as needed: with TopIndex 0 and 5 rows, selecting 7 sets TopIndex to 3.
  if (ItemIndex >= TopIndex + VisibleRows()) TopIndex = ItemIndex - VisibleRows() + 1;
}

void TListView::MouseDown(int, int y) {
  SetFocus();
  const int h = RowHeight(LineHeight());
  // A press below the last item gives a row past the end and so clears the selection; the scroll
  // is not moved.
  const int row = y < h ? ItemIndex : TopIndex + (y - h) / h;  // a press on the header keeps the row
  ItemIndex = row >= 0 && row < ItemCount() ? row : -1;
  Changed();
}

void TListView::KeyDown(WORD& key) {
  if (ItemCount() == 0) return;
  const int page = VisibleRows();
  const int last = ItemCount() - 1;
  int to = ItemIndex;
  switch (key) {
    case VK_UP: to = ItemIndex - 1; break;
    case VK_DOWN: to = ItemIndex + 1; break;
    case VK_PRIOR: to = ItemIndex - page; break;
    case VK_NEXT: to = ItemIndex + page; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = last; break;
    default: return;
  }
  // Clamped to the items: with nothing selected (-1), both VK_UP and VK_DOWN land on item 0.
  Select(std::min(std::max(to, 0), last));
  Changed();
}

void TListView::MouseWheel(int notches) {
  const int most = std::max(0, ItemCount() - VisibleRows());
  // A positive notch count scrolls towards the top, kWheelRows rows per notch, kept between 0 and
  // the last full page.
  const int top = std::min(std::max(TopIndex - notches * kWheelRows, 0), most);
  if (top == TopIndex) return;
  TopIndex = top;
  Changed();
}

void TListView::PaintInside(TDC& dc) {
  const int h = RowHeight(LineHeight());
  Fill(dc, TRect{0, 0, Width, h}, kHeader);
  // One fitted header text per column, each fitted to the column's width less its padding.
  header_.resize(Columns.size());
  int x = 0;
  for (size_t c = 0; c < Columns.size(); ++c) {
    const int w = ColumnWidth(ColumnWidths, c);
    DrawLine(dc, x + kPadding, 1, header_[c].Of(&dc, Columns[c], w - 2 * kPadding), FontColor);
    Fill(dc, TRect{x + w - 1, 0, x + w, h}, kBorder);
    x += w;
  }
  // Rows are drawn while their top lies above Height; the last may be cut off by the canvas edge.
  for (int i = std::max(TopIndex, 0); i < ItemCount() && h * (i - TopIndex + 1) < Height; ++i) {
    const int top = h * (i - TopIndex + 1);
    const bool selected = i == ItemIndex;
    if (selected) Fill(dc, TRect{0, top, Width, top + h}, kSelection);
    TListItem& item = *items_[size_t(i)];
    item.fitted_.resize(Columns.size());
    x = 0;
    for (size_t c = 0; c < Columns.size(); ++c) {
      const int w = ColumnWidth(ColumnWidths, c);
      // Column 0 shows the caption, column c shows sub-item c - 1, and a missing sub-item shows
      // empty.
      const std::string& cell = c == 0 ? item.Caption
                                : int(c) - 1 < item.SubItems.Count() ? item.SubItems[int(c) - 1]
                                                                     : std::string();
      DrawLine(dc, x + kPadding, top + 1, item.fitted_[c].Of(&dc, cell, w - 2 * kPadding),
           selected ? kSelectedText : FontColor);
      x += w;
    }
  }
  Frame(dc, TRect{0, 0, Width, Height}, kBorder);
}

// --- the list box ---------------------------------------------------------------------

void TListBox::MouseDown(int, int y) {
  SetFocus();
  // Rows start one pixel below the top frame; the list box does not scroll, so row 0 is always
  // item 0.
  const int row = (y - 1) / RowHeight(LineHeight());
  // A press on the top frame or below the last row keeps the selection, but OnChange still fires.
  if (y >= 1 && row < Items.Count()) ItemIndex = row;
  Changed();
}

void TListBox::PaintInside(TDC& dc) {
  const int h = RowHeight(LineHeight());
  // One fitted text per item, each fitted to the box's width less its padding.
  fitted_.resize(size_t(Items.Count()));
  for (int i = 0; i < Items.Count() && 1 + h * i < Height; ++i) {
    const int top = 1 + h * i;
    const bool selected = i == ItemIndex;
    if (selected) Fill(dc, TRect{1, top, Width - 1, top + h}, kSelection);
    DrawLine(dc, kPadding, top + 1, fitted_[size_t(i)].Of(&dc, Items[i], Width - 2 * kPadding),
         selected ? kSelectedText : FontColor);
  }
  Frame(dc, TRect{0, 0, Width, Height}, kBorder);
}
