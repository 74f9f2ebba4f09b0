// The command buttons of the side panel: the icon of each command key and
// the press that records which button is held down.
#include "display/Utility.h"
#include "input/CommandGrid.h"
#include "shell/Talvodraw.h"

namespace {

// Each command key and the top of its row of 30 pixels in the icon sheet.
struct TCommandIcon {
  const char* Key;
  int32_t Top;
};

constexpr TCommandIcon kCommandIcons[] = {
    {"Sell_Lumber", 60},          {"Sell_Lumber_get_food", 480},    {"Create_Normal_Man", 90},
    {"Stop_Walk", 300},           {"Attack_Someone", 330},          {"Create_Hut", 0},
    {"Create_LumberHouse", 30},   {"Create_StrongMagicHouse", 270}, {"Create_GoldHouse", 240},
    {"Create_ProduceHouse", 210}, {"Create_TrainHouse", 180},       {"Create_HorseHouse", 150},
    {"Create_FoodHouse", 120},    {"Train_Sward_Soldier", 360},     {"Train_Shotgun_Soldier", 390},
    {"Train_Artilleryman", 420},  {"Train_Cavalryman", 450},
};

}  // namespace

TRect TFormMain::GetCommandIconRect(const std::string& key) {
  for (const TCommandIcon& icon : kCommandIcons)
    if (key == icon.Key) return MakeRect(0, icon.Top, kCommandIconSize, icon.Top + kCommandIconSize);
  return MakeRect(NoIndex, NoIndex, NoIndex, NoIndex);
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
