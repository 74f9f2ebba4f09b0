// A whole station under the test host: virtual clock, scripted random draws,
// queued input, captured frames and boxes, in a scratch working folder that
// holds the generated bitmaps, waves and map list.
#pragma once
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include "net/Inputform.h"
#include "platform/Application.h"
#include "platform/Station.h"
#include "platform/TestHost.h"
#include "shell/Talvodraw.h"

namespace fs = std::filesystem;

// A scratch working folder, entered for the life of the object.
class TScratchDir {
 public:
  // withAssets: links the generated Bitmap and Sound folders and maplist.txt in.
  explicit TScratchDir(bool withAssets = true) {
    const char* run = std::getenv("TALVO_RUN_DIR");
    char name[] = "/tmp/talvo-test-XXXXXX";
    dir_ = mkdtemp(name);
    old_ = fs::current_path();
    if (withAssets && run) {
      for (const char* entry : {"Bitmap", "Sound", "maplist.txt"})
        if (fs::exists(fs::path(run) / entry)) fs::create_symlink(fs::path(run) / entry, dir_ / entry);
    }
    fs::current_path(dir_);
  }
  ~TScratchDir() {
    std::error_code ec;
    fs::current_path(old_, ec);
    fs::remove_all(dir_, ec);
  }
  const fs::path& Path() const { return dir_; }
  // Copies the generated Bitmap folder in (so a test may delete files from it).
  void CopyBitmaps() {
    const char* run = std::getenv("TALVO_RUN_DIR");
    fs::remove(dir_ / "Bitmap");
    fs::copy(fs::path(run) / "Bitmap", dir_ / "Bitmap", fs::copy_options::recursive);
  }

 private:
  fs::path dir_;
  fs::path old_;
};

// One station with its main form. Nothing runs until the test drives it.
class TGameStation {
 public:
  explicit TGameStation(bool displayFails = false, const std::string& ip = "127.0.0.1") {
    auto host = std::make_unique<TTestHost>();
    Host = host.get();
    Host->DisplayFails = displayFails;
    Station = std::make_unique<TStation>(std::move(host));
    Station->SetLocalIP(ip);
    Station->Activate();
    Station->App().CreateForm(Form);
  }
  ~TGameStation() {
    Station->Activate();
    Station->App().DestroyForms();
  }
  TApplication& App() { return Station->App(); }

  // One pass of the game loop, driven by the test: a frame, then the queue.
  void Pass() {
    Station->Activate();
    App().DiscardPosted(WM_GAME_RUN_LOOP);
    Form->RunFrame();
    App().ProcessMessages();
    App().DiscardPosted(WM_GAME_RUN_LOOP);
  }
  // The loading pass: bitmaps, sounds; ends in state 1 (or stopped).
  void Load() { Pass(); }

  // The pixel of the visible surface at the last present.
  uint16_t Shown(int x, int y) const { return Host->LastFrame[size_t(y) * 640 + size_t(x)]; }

  TTestHost* Host = nullptr;
  std::unique_ptr<TStation> Station;
  TFormMain* Form = nullptr;
};
