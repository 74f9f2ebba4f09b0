#include "Controls.h"
#include <algorithm>
#include "Application.h"

TControl::TControl(TForm* owner) : owner_(owner) {
  if (owner_) owner_->Controls.push_back(this);
}

TControl::~TControl() {
  if (!owner_) return;
  auto& c = owner_->Controls;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
  if (owner_->FocusedControl == this) owner_->FocusedControl = nullptr;
}

void TControl::Hide() {
  Visible = false;
  if (owner_ && owner_->FocusedControl == this) owner_->FocusedControl = nullptr;
}

void TControl::SetFocus() {
  if (owner_) owner_->FocusedControl = this;
}

bool TControl::Focused() const { return owner_ && owner_->FocusedControl == this; }

void TControl::MouseDown(int, int) { SetFocus(); }

void TEdit::KeyDown(WORD& key) {
  if (key == VK_BACK && !Text.empty()) Text.pop_back();
}

void TEdit::KeyPress(char ch) {
  if ((unsigned char)ch < 32) return;
  if (MaxLength > 0 && int(Text.size()) >= MaxLength) return;
  Text += ch;
}

TListView::~TListView() { ClearItems(); }

TListItem* TListView::AddItem() {
  items_.push_back(new TListItem);
  return items_.back();
}

void TListView::ClearItems() {
  for (TListItem* i : items_) delete i;
  items_.clear();
  ItemIndex = -1;
}

TListItem* TListView::Item(int i) const {
  return (i >= 0 && i < int(items_.size())) ? items_[size_t(i)] : nullptr;
}
