// The test host: a virtual clock, queued input, captured frames, recorded
// message boxes. No window, no sound card, no sleeping.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>
#include "Audio.h"
#include "Host.h"

class TTestHost : public THost {
 public:
  struct TBox {
    std::string Caption;
    std::string Text;
  };

  DWORD GetTickCount() override { return Clock; }
  void Sleep(DWORD ms) override;
  bool PollInput(TInputEvent& event) override;
  void WaitIdle(DWORD) override {}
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

  DWORD Clock = 1000;
  bool DisplayFails = false;
  bool CursorVisible = true;
  std::deque<TInputEvent> Input;
  std::vector<DWORD> Sleeps;
  std::vector<TBox> Boxes;
  // Called when a box opens (a test may act there); its result is the answer.
  std::function<int(const TBox&)> OnBox;
  int Flips = 0;
  int Presents = 0;
  std::vector<uint16_t> LastFrame;  // the visible surface at the last present, 640 x 480
  bool CaptureFrames = true;        // benchmarks turn the copy into LastFrame off
  // A recording audio device (AudioTest.h); a test sets AudioDevice to null
  // for a station without sound.
  std::unique_ptr<TAudioDevice> OwnAudio = MakeTestAudioDevice();
  TAudioDevice* AudioDevice = OwnAudio.get();
};
