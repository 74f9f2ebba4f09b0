// One station with its main form under the test host: virtual clock, scripted
// random draws, queued input, captured frames and boxes. Nothing runs until
// its owner drives it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include "platform/Application.h"
#include "platform/Station.h"
#include "platform/TestHost.h"
#include "shell/Talvodraw.h"

class TGameStation {
 public:
  explicit TGameStation(bool displayFails = false, const std::string& ip = "127.0.0.1");
  ~TGameStation();
  TGameStation(const TGameStation&) = delete;
  TGameStation& operator=(const TGameStation&) = delete;

  TApplication& App() { return Station->App(); }

  // One pass of the game loop, driven by its owner: a frame, then the queue.
  void Pass();
  // The loading pass: bitmaps, sounds; ends in state 1 (or stopped).
  void Load() { Pass(); }
  // The pixel of the visible surface at the last present.
  uint16_t Shown(int x, int y) const;

  TTestHost* Host = nullptr;
  std::unique_ptr<TStation> Station;
  TFormMain* Form = nullptr;
};

// Paints every pixel of a surface in one colour.
void Fill(IDirectDrawSurface* surface, uint16_t colour);

// One sweep of a station's message loop without a frame: sockets, posted
// messages and input (the loop's own start message is kept out).
void Pump(TGameStation& station);
