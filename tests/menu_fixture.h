// A loaded station on the main menu, with its recording sound device, for the
// menu and mouse tests. Each test uses its own loopback address in
// 127.0.6.0/24, so that screens which open sockets never meet another test's.
#pragma once
#include <cstring>
#include <memory>
#include <string>
#include "platform/AudioTest.h"
#include "tests/Fixture.h"

// The bytes of a wave file's "data" chunk, read straight from the file.
inline std::string WaveData(const fs::path& file) {
  const std::string all = ReadFile(file);
  for (size_t at = 12; at + 8 <= all.size();) {
    uint32_t size = 0;
    std::memcpy(&size, all.data() + at + 4, 4);
    if (all.compare(at, 4, "data") == 0) return all.substr(at + 8, size);
    at += 8 + size + (size & 1);
  }
  return {};
}

class TMenuStation {
 public:
  // Loads the station and slides the main menu in (state 2).
  explicit TMenuStation(const std::string& ip = "127.0.6.1") : station_(false, ip) {
    station_.Load();
    station_.Pass();
  }

  TGameStation& S() { return station_; }
  TFormMain& Form() { return *station_.Form; }
  TTestHost& Host() { return *station_.Host; }
  TTestAudioDevice& Audio() { return static_cast<TTestAudioDevice&>(*Host().AudioDevice); }

  // Moves the mouse to (x, y) and handles the move.
  void Move(int x, int y) {
    Host().Move(x, y);
    station_.App().ProcessMessages();
  }
  // Moves to (x, y) and clicks there: press, click, release.
  void ClickAt(int x, int y) {
    Host().Move(x, y);
    Host().Click(x, y);
    station_.App().ProcessMessages();
  }
  // Clicks button i of the shown menu.
  void ClickButton(int i) { ClickAt(100, 40 + 77 * i + 30); }

  // How many plays of a sound file the device recorded.
  int PlaysOf(const char* file) {
    const std::string data = WaveData(fs::path("Sound/Talvo") / file);
    int n = 0;
    for (const TPlayRecord& p : Audio().Plays())
      n += p.Clip && std::string(p.Clip->Source.begin(), p.Clip->Source.end()) == data;
    return n;
  }
  int Clicks() { return PlaysOf("MenuScroll.wav"); }
  int Hovers() { return PlaysOf("MouseMove.wav"); }

 private:
  TScratchDir dir_;
  TGameStation station_;
};
