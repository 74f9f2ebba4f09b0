// The four lobby controls: made hidden by the loading step, laid over the
// menu pictures by the screens that show them, and drawn again whenever the
// player changes them.
#include <algorithm>
#include "net/LobbyControls.h"
#include "platform/Controls.h"
#include "platform/Text.h"
#include "shell/Talvodraw.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kOrange = 0x0080FF;  // 0x00BBGGRR
constexpr COLORREF kYellow = 0x00FFFF;
constexpr int kEditHeight = 21;         // an edit line's default height
constexpr int kControlFont = 8;         // the size of the game's own text

void Place(TControl& c, int left, int top, int width, int height) {
  c.Left = left, c.Top = top, c.Width = width, c.Height = height;
  c.Color = kBlack;
  c.FontColor = kOrange;
  c.Enabled = false;
  c.FontHeight = kControlFont;
  c.OnChange = [&c] { c.Invalidate(); };
}

void SetShown(TControl* c, bool show) {
  if (!c) return;
  c->Enabled = show;
  if (show) {
    c->Show();
  } else {
    c->Hide();
  }
  c->Invalidate();
}

}  // namespace

void RepaintIfShown(TControl* control) {
  if (control && control->Visible) control->Invalidate();
}

void TFormMain::CreateLobbyControls() {
  NameEdit = new TEdit(this);
  Place(*NameEdit, 350, 70, 97, kEditHeight);
  NameEdit->Text = "Player";
  GameListView = new TListView(this);
  Place(*GameListView, 216, 48, 370, 361);
  GameListView->Columns = {"Address", "Name", "Map", "Players"};
  GameListView->ColumnWidths = {100, 100, 100, 65};
  MapListBox = new TListBox(this);
  Place(*MapListBox, 216, 72, 393, 289);
  PlayerListBox = new TListBox(this);
  Place(*PlayerListBox, 216, 72, 393, 289);
}

// The label stands left of the edit at its top, ending where the edit begins,
// so that no part of it lies under the edit.
void TFormMain::ShowNameEdit(bool show) {
  HDC dc = nullptr;
  if (show && NameEdit && PrimarySurface && SUCCEEDED(PrimarySurface->GetDC(&dc))) {
    const std::string label = Thai("ชื่อ : ");
    HGDIOBJ previous = SelectObject(dc, GameFont);
    TSize size;
    GetTextExtentPoint32A(dc, label.data(), int(label.size()), &size);
    const int x = std::min(330, NameEdit->Left - 2 - size.cx);
    SetBkColor(dc, kBlack);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kYellow);
    TextOutA(dc, x, 70, label.data(), int(label.size()));
    SelectObject(dc, previous);
    PrimarySurface->ReleaseDC(dc);
  }
  SetShown(NameEdit, show);
}

void TFormMain::ShowGameList(bool show) { SetShown(GameListView, show); }

// A map list that cannot be read is shown empty.
void TFormMain::ShowMapList(bool show) {
  if (!MapListBox) return;
  MapListBox->Items.Clear();
  MapListBox->ItemIndex = -1;
  MapListBox->Items.LoadFromFile(".\\maplist.txt");
  SetShown(MapListBox, show);
}

// Hiding keeps the names: a host gone back to its set-up still has its
// lobby open, and a joiner that comes meanwhile gets the whole list.
void TFormMain::ShowPlayerList(bool show) {
  if (!PlayerListBox) return;
  if (show) {
    PlayerListBox->Items.Clear();
    PlayerListBox->ItemIndex = -1;
    PlayerListBox->Items.Add(Player.Name);
  }
  SetShown(PlayerListBox, show);
}
