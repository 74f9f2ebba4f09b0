// The one display mode the platform offers: a screen of 640 x 480 pixels of
// 16 bits (RGB 565). The DirectDraw display, the SDL window, the mouse and the
// message box are all of this size.
#pragma once

constexpr int kDisplayWidth = 640;
constexpr int kDisplayHeight = 480;
constexpr int kDisplayBits = 16;
