// The command buttons of the side panel: the icon of each command key and
// the press that records which button is held down.
#include "display/Utility.h"
#include "input/CommandGrid.h"
#include "input/CommandTable.h"
#include "shell/Talvodraw.h"

TRect TFormMain::GetCommandIconRect(const std::string& key) {
  const TCommand* command = FindCommand(key);
  if (!command) return MakeRect(NoIndex, NoIndex, NoIndex, NoIndex);
  return MakeRect(0, command->IconTop, kCommandIconSize, command->IconTop + kCommandIconSize);
}

void TFormMain::PressCommandButton(int x, int y) {
  int row, column;
  if (!CommandSlotAt(x, y, row, column)) return;
  TRect icon = GetCommandIconRect(CommandSlots[row][column]);
  PressedIcon.PressedIconRect = icon;
  if (icon.Left == NoIndex) {
    PressedIcon.CommandPressed = false;
    return;
  }
  icon.Left += kCommandIconSize;  // the pressed icon lies right of the normal one
  icon.Right += kCommandIconSize;
  PressedIcon.PressedIconRect = icon;
  PressedIcon.PressedButtonPos =
      Point(kCommandGridLeft + kCommandPitch * column, kCommandGridTop + kCommandPitch * row);
  PressedIcon.PressedCommand = CommandSlots[row][column];
  PressedIcon.CommandPressed = true;
}
