// The selection panel: the first selected object's title and numbers, and
// its command buttons when it is this station's.
#include <vector>
#include "input/CommandGrid.h"
#include "input/Selection.h"
#include "platform/Text.h"
#include "shell/Talvodraw.h"
#include "world/BuildingTimers.h"
#include "world/Man.h"

namespace {

// What the panel shows of the chosen object.
struct TSelectionInfo {
  // False only in the empty TSelectionInfo that ChooseShown returns when nothing is selected.
  // Every info builder sets it true.
  bool Shown = false;
  std::string Title;
  std::vector<std::string> Lines;
  // Filled through OwnCommands, so another player's object never gets buttons. A tree never has
  // any.
  const TStringList* Commands = nullptr;  // null: no buttons
};

std::string Num(int32_t value) { return std::to_string(value); }
// For example, Steps(3, 10) gives "3/10".
std::string Steps(int32_t progress, int32_t total) { return Num(progress) + "/" + Num(total); }

// Passes the object's command list through only when its owner is this station's player.
const TStringList* OwnCommands(const TStringList* commands, uint8_t owner, uint8_t myPlayer) {
  return owner == myPlayer ? commands : nullptr;
}

TSelectionInfo HutInfo(const THut& hut, uint8_t myPlayer) {
  TSelectionInfo info{true, Thai("กระต๊อบ"), {}, OwnCommands(hut.Commands, hut.Owner, myPlayer)};
  // Another player's hut shows its title alone, with no hit points or progress lines.
  if (hut.Owner != myPlayer) return info;
  if (hut.State == hsTraining)
    info.Lines = {hut.GetHitPointsText(), Thai("สร้างคนงาน"), Steps(hut.Progress, kTrainingSteps)};
  else if (hut.State == hsBuilding)
    info.Lines = {Thai("กำลังสร้าง"), Steps(hut.Progress, kConstructionSteps)};
  else
    info.Lines = {hut.GetHitPointsText()};
  return info;
}

TSelectionInfo LumberHouseInfo(const TLumberHouse& house, uint8_t myPlayer) {
  TSelectionInfo info{true, Thai("โรงเก็บไม้"), {}, OwnCommands(house.Commands, house.Owner, myPlayer)};
  // Unlike a hut, a lumber house shows its lines whoever owns it.
  if (house.State == lsBuilding)
    info.Lines = {Thai("กำลังสร้าง"), Steps(house.Progress, kConstructionSteps)};
  else
    info.Lines = {house.GetHitPointsText(), Thai("ไม้ที่เก็บ : ") + Num(house.StoredLumber)};
  return info;
}

TSelectionInfo ManInfo(const TOneMan& man, uint8_t myPlayer) {
  // Every man gets the hit points line first. A sword soldier adds an attack line as the second.
  TSelectionInfo info{true, "", {man.GetHitPointsText()}, OwnCommands(man.Commands, man.Owner, myPlayer)};
  if (man.Kind == okSwordSoldier) {
    info.Title = Thai("ทหารพลดาบ");
    info.Lines.push_back(man.GetAttackText());
  } else {
    info.Title = Thai("คนงาน");
  }
  return info;
}

TSelectionInfo TreeInfo(const TTree& tree) {
  return TSelectionInfo{true, Thai("ต้นไม้"), {tree.GetLumberText()}, nullptr};
}

TSelectionInfo TrainHouseInfo(const TTrainHouse& house, uint8_t myPlayer) {
  TSelectionInfo info{true, Thai("โรงฝึกทหาร"), {}, OwnCommands(house.Commands, house.Owner, myPlayer)};
  // The early return skips the waiting and training lines while the house is under construction.
  if (house.State == tsBuilding) {
    info.Lines = {Thai("กำลังสร้าง"), Steps(house.Progress, kConstructionSteps)};
    return info;
  }
  const std::string waiting = Thai("รอฝึก ") + Num(house.WaitingCount) + "/" + Num(kMostTrainees) + Thai(" คน");
  // Only while training is a fourth line added, with the progress over kTrainingSteps.
  if (house.State == tsTraining) {
    info.Lines = {house.GetHitPointsText(), waiting, Thai("กำลังฝึก ") + Num(house.TrainingCount) + Thai(" คน"),
                  Steps(house.Progress, kTrainingSteps)};
  } else {
    info.Lines = {house.GetHitPointsText(), waiting,
                  Thai("กำลังฝึก  ") + Num(house.TrainingCount) + Thai(" คน")};
  }
  return info;
}

// The first selected building of a list. A destroyed building loses its
// selection here and is passed over.
template <class T>
T* FirstSelectedBuilding(TList<T>* list) {
  // A destroyed building's Selected flag is cleared here as a side effect of drawing. The loop
  // then goes on to the next selected building.
  if (!list) return nullptr;
  for (T* building : *list) {
    if (!building->Selected) continue;
    if (building->Exists) return building;
    building->Selected = false;
  }
  return nullptr;
}

// The shown object: the first selected one, searching huts, lumber houses,
// men, trees and train houses in this order.
TSelectionInfo ChooseShown(TFormMain& form) {
  // The search order decides which object is shown. For example, with a hut and a man both
  // selected, the hut's info appears.
  if (THut* hut = FirstSelectedBuilding(form.Huts)) return HutInfo(*hut, form.MyPlayer);
  if (TLumberHouse* house = FirstSelectedBuilding(form.LumberHouses))
    return LumberHouseInfo(*house, form.MyPlayer);
  // Men and trees go through FirstSelected, which does not check Exists or clear any flag.
  if (TOneMan* man = FirstSelected(form.Men)) return ManInfo(*man, form.MyPlayer);
  if (TTree* tree = FirstSelected(form.Trees)) return TreeInfo(*tree);
  if (TTrainHouse* house = FirstSelectedBuilding(form.TrainHouses))
    return TrainHouseInfo(*house, form.MyPlayer);
  return {};
}

void DrawSelectionText(TFormMain& form, const TSelectionInfo& info) {
  HDC dc = nullptr;
  // Nothing is drawn without a back surface or a DC. ReleaseDC is reached only after GetDC
  // succeeded.
  if (!form.BackSurface || FAILED(form.BackSurface->GetDC(&dc))) return;
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ previous = SelectObject(dc, form.GameFont);
  SetTextColor(dc, RGB(0, 0, 255));
  // The title goes at y 210. Line n goes at 230 + 20n, so the third line is at y 270.
  TextOutA(dc, 540, 210, info.Title.data(), int(info.Title.size()));
  SetTextColor(dc, RGB(0, 0, 0));
  for (size_t n = 0; n < info.Lines.size(); ++n)
    TextOutA(dc, 540, 230 + 20 * int(n), info.Lines[n].data(), int(info.Lines[n].size()));
  SelectObject(dc, previous);
  form.BackSurface->ReleaseDC(dc);
}

// Copies the keys row by row; with several men picked by one rubber band
// only the first two are offered.
void FillCommandSlots(TFormMain& form, const TStringList& commands) {
  int row = 0, column = 0;
  // Keys beyond the last grid row are ignored.
  for (int i = 0; i < commands.Count() && row < kCommandRows; ++i) {
    // With two or more men selected, the copy ends when column 2 is reached in the first row. For
    // example, three keys fill only columns 0 and 1 of row 0.
    if (form.SelectedMenCount > 1 && column == 2) return;
    form.CommandSlots[row][column] = commands[i];
    if (++column == kCommandColumns) column = 0, ++row;
  }
}

// Blits the buttons row by row, up to the first slot without a command key.
void DrawButtonGrid(TFormMain& form) {
  for (int row = 0; row < kCommandRows; ++row) {
    for (int column = 0; column < kCommandColumns; ++column) {
      TRect icon = form.GetCommandIconRect(form.CommandSlots[row][column]);
      // A slot whose key gives no icon rect ends the drawing of the whole grid. Any slots after it
      // are left undrawn.
      if (icon.Left == NoIndex) return;
      // Each button sits at the grid's corner plus kCommandPitch times its column and row.
      form.BackSurface->BltFast(DWORD(kCommandGridLeft + kCommandPitch * column),
                                DWORD(kCommandGridTop + kCommandPitch * row), form.lpDDSTalvoIcons, &icon,
                                DDBLTFAST_NOCOLORKEY);
    }
  }
}

}  // namespace

void TFormMain::ClearCommandButtons() {
  // The reset is needed because FillCommandSlots only overwrites the slots it reaches. Keys of an
  // earlier selection would otherwise stay.
  for (auto& row : CommandSlots)
    for (std::string& slot : row) slot = kEmptySlot;
}

void TFormMain::DrawCommandButtons() {
  // Both surfaces are checked here because DrawButtonGrid uses them without checking.
  if (!BackSurface || !lpDDSTalvoIcons) return;
  DrawButtonGrid(*this);
  // The pressed icon is blitted after the grid so that it covers the button beneath it.
  if (!PressedIcon.CommandPressed) return;
  TRect pressed = PressedIcon.PressedIconRect;
  BackSurface->BltFast(DWORD(PressedIcon.PressedButtonPos.x), DWORD(PressedIcon.PressedButtonPos.y),
                       lpDDSTalvoIcons, &pressed, DDBLTFAST_NOCOLORKEY);
}

void TFormMain::DrawSelectionPanel() {
  const TSelectionInfo info = ChooseShown(*this);
  if (info.Shown) DrawSelectionText(*this, info);
  // Clearing runs even when nothing is selected, so the grid empties as soon as the selection
  // does.
  ClearCommandButtons();
  // With null commands (another player's object, a tree, or nothing selected), neither the buttons
  // nor the pressed icon are drawn.
  if (!info.Commands) return;
  FillCommandSlots(*this, *info.Commands);
  DrawCommandButtons();
}
