// The host: where a station's time, input, pixels, message boxes and sound
// come from. The SDL host drives the real program; the test host a virtual
// world that tests script and read back.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/WinTypes.h"

class IDirectDrawSurface;
class TAudioDevice;
class TStation;

// One input event as the forms receive it. MouseEnter and MouseLeave: the
// pointer came into or went out of the window (a window on the desktop; a
// full screen one never loses it).
struct TInputEvent {
  enum TKind : uint8_t {
    KeyDown, Char, MouseMove, MouseDown, MouseUp, MouseWheel, MouseEnter, MouseLeave, Quit, Expose
  };
  TKind Kind = MouseMove;
  WORD Key = 0;          // KeyDown: virtual-key code; Char: the typed byte
  int X = 0, Y = 0;      // mouse position in the 640 x 480 screen (not for the wheel)
  int Wheel = 0;         // MouseWheel: notches turned, positive away from the player
  TMouseButton Button = mbLeft;
  TShiftState Shift = 0;
};

class THost {
 public:
  virtual ~THost() = default;

  // Milliseconds, wrapping at 2^32.
  virtual DWORD GetTickCount() = 0;
  // Blocks (or advances the virtual clock) for ms milliseconds.
  virtual void Sleep(DWORD ms) = 0;
  // Takes the next input event; false when none is waiting.
  virtual bool PollInput(TInputEvent& event) = 0;
  // Waits at most ms for input or for one of the sockets to have something
  // to read (SDL); the test host returns at once.
  virtual void WaitIdle(DWORD ms, const std::vector<int>& sockets) = 0;
  // False when no input can come beyond what PollInput has (the test host's
  // queue is all there is): a modal loop then stops waiting.
  virtual bool MoreInputCanCome() { return true; }

  // Whether a 640 x 480 x 16 display can be had (the test host can refuse).
  virtual bool OpenDisplay() = 0;
  // Why OpenDisplay said no; empty when the host cannot tell.
  virtual std::string DisplayError() { return {}; }
  // Shows the visible surface. `flip` marks the end of a game frame: the SDL
  // host paces it to the display (vsync or a 60 Hz limiter).
  virtual void Present(const IDirectDrawSurface& front, bool flip) = 0;
  virtual void SetCursorVisible(bool visible) = 0;

  // A modal message box over the screen (RunMessageBox); posted messages and
  // sockets go on until the player answers it or the program is asked to quit.
  virtual int MessageBox(TStation& station, const std::string& text,
                         const std::string& caption) = 0;

  // The sound output, or null when there is none.
  virtual TAudioDevice* Audio() = 0;
};

// The SDL host, or null with the reason in `error` when no real display can
// be opened (an offscreen or dummy video driver only when SDL_VIDEODRIVER asks for it).
std::unique_ptr<THost> MakeSdlHost(std::string* error = nullptr);
