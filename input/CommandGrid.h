// Where the 4 x 3 command buttons lie on the side panel.
#pragma once

constexpr int kCommandIconSize = 30;  // a button, and a row of the icon sheet
constexpr int kCommandGridLeft = 531, kCommandGridTop = 52;
constexpr int kCommandPitch = 31;  // a button and its 1-pixel gap
constexpr int kCommandRows = 4, kCommandColumns = 3;
// What a slot of TFormMain::CommandSlots holds when it has no command key.
constexpr const char* kEmptySlot = "0";

// Presses and tooltips answer from x 532 to 620 and y 53 to 173; a gap counts
// to the button on its left or above.
constexpr int kCommandHitRight = 621, kCommandHitBottom = 174;

// The slot (row, column) under a screen point; false outside that box.
inline bool CommandSlotAt(int x, int y, int& row, int& column) {
  if (x <= kCommandGridLeft || x >= kCommandHitRight || y <= kCommandGridTop || y >= kCommandHitBottom)
    return false;
  row = (y - kCommandGridTop) / kCommandPitch;
  column = (x - kCommandGridLeft) / kCommandPitch;
  return true;
}
