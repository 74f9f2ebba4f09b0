// Where the 4 x 3 command buttons lie on the side panel.
#pragma once

constexpr int kCommandIconSize = 30;  // a button, and a row of the icon sheet
constexpr int kCommandGridLeft = 531, kCommandGridTop = 52;
constexpr int kCommandPitch = 31;  // a button and its 1-pixel gap
constexpr int kCommandRows = 4, kCommandColumns = 3;
