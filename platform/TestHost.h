// The test host: a virtual clock, queued input, captured frames, recorded
// message boxes. No window, no sound card, no sleeping.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>
#include "platform/Audio.h"
#include "platform/Host.h"

class TTestHost : public THost {
 public:
  struct TBox {
    std::string Caption;
    std::string Text;
  };

  DWORD GetTickCount() override { return Clock; }
  void Sleep(DWORD ms) override;
  bool PollInput(TInputEvent& event) override;
  // Records the wait and the sockets it watches, and calls OnWait, which may
  // queue what arrives meanwhile.
  void WaitIdle(DWORD ms, const std::vector<int>& sockets) override;
  bool MoreInputCanCome() override { return false; }
  bool OpenDisplay() override { return !DisplayFails; }
  void Present(const IDirectDrawSurface& front, bool flip) override;
  void SetCursorVisible(bool visible) override { CursorVisible = visible; }
  int MessageBox(TStation& station, const std::string& text, const std::string& caption) override;
  TAudioDevice* Audio() override { return AudioDevice; }

  // Input helpers: each queues the events a real click or key gives.
  void Key(WORD vk, TShiftState shift = 0);
  void Type(char ch);
  void Move(int x, int y);
  void Click(int x, int y, TMouseButton button = mbLeft, TShiftState shift = 0);
  void Press(int x, int y, TMouseButton button = mbLeft, TShiftState shift = 0);
  void Release(int x, int y, TMouseButton button = mbLeft, TShiftState shift = 0);
  // The wheel turned by `notches`, positive away from the player.
  void Wheel(int notches);
  // The pointer went out of the window, or came back into it.
  void MouseLeave();
  void MouseEnter();
  // The window closed, or SIGTERM or SIGINT came.
  void Quit();

  DWORD Clock = 1000;
  bool DisplayFails = false;
  bool CursorVisible = true;
  std::deque<TInputEvent> Input;
  std::vector<DWORD> Sleeps;
  std::vector<DWORD> Waits;
  std::vector<int> WaitSockets;  // what the last wait watched
  std::function<void()> OnWait;
  // Every box that opened. A box runs the real box loop: it gets the input
  // that OnBox queues while it is open, and is answered OK when that runs
  // out; input queued before it opened waits until it has closed.
  std::vector<TBox> Boxes;
  std::function<void(const TBox&)> OnBox;
  int Flips = 0;
  int Presents = 0;
  std::vector<uint16_t> LastFrame;  // the visible surface at the last present, 640 x 480
  bool CaptureFrames = true;        // benchmarks turn the copy into LastFrame off
  // A recording audio device (AudioTest.h); a test sets AudioDevice to null
  // for a station without sound.
  std::unique_ptr<TAudioDevice> OwnAudio = MakeTestAudioDevice();
  TAudioDevice* AudioDevice = OwnAudio.get();

 private:
  void QueueMouse(TInputEvent::TKind kind, int x, int y, TMouseButton button, TShiftState shift);
};
