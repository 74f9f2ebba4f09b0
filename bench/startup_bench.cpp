// Start-up and memory of the real game in a real window: the time from the
// start to the main menu fully shown (loading, the slide-in, and the two
// apart), then a single-player game started through the menus and played
// for a while, and the peak resident memory. Each is held to a named fixed
// amount and printed as "ratio NAME VALUE LIMIT"; the program fails when one
// is over. Needs a display: scripts/bench.sh and scripts/measure-startup.sh
// run it under Xvfb.
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include "platform/Application.h"
#include "platform/Host.h"
#include "platform/Station.h"
#include "shell/Talvodraw.h"

namespace {

constexpr double kStartLimitMs = 500;     // start to the main menu, without its slide-in
constexpr double kResidentLimitMb = 100;  // peak resident memory

using TClock = std::chrono::steady_clock;

double MsSince(TClock::time_point start) {
  return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

// The SDL host with scripted input in front of it,
// message boxes answered at once (and counted), and its sleeping timed.
class TMeasuredHost : public THost {
 public:
  explicit TMeasuredHost(std::unique_ptr<THost> sdl) : sdl_(std::move(sdl)) {}

  DWORD GetTickCount() override { return sdl_->GetTickCount(); }
  void Sleep(DWORD ms) override {
    const auto start = TClock::now();
    sdl_->Sleep(ms);
    SleptMs += MsSince(start);
  }
  bool PollInput(TInputEvent& event) override {
    if (!Script.empty()) {
      event = Script.front();
      Script.pop_front();
      return true;
    }
    return sdl_->PollInput(event);
  }
  void WaitIdle(DWORD ms, const std::vector<int>& sockets) override { sdl_->WaitIdle(ms, sockets); }
  bool OpenDisplay() override { return sdl_->OpenDisplay(); }
  void Present(const IDirectDrawSurface& front, bool flip) override {
    sdl_->Present(front, flip);
    ++Presents;
  }
  void SetCursorVisible(bool visible) override { sdl_->SetCursorVisible(visible); }
  int MessageBox(TStation&, const std::string& text, const std::string& caption) override {
    std::printf("  message box: %s: %s\n", caption.c_str(), text.c_str());
    return IDOK;
  }
  TAudioDevice* Audio() override { return sdl_->Audio(); }

  // A left click at (x, y) as the window delivers it.
  void Click(int x, int y) {
    for (TInputEvent::TKind kind : {TInputEvent::MouseMove, TInputEvent::MouseDown, TInputEvent::MouseUp}) {
      TInputEvent e;
      e.Kind = kind;
      e.X = x, e.Y = y;
      Script.push_back(e);
    }
  }

  std::deque<TInputEvent> Script;
  double SleptMs = 0;
  int Presents = 0;

 private:
  std::unique_ptr<THost> sdl_;
};

// Milliseconds since the process was started (the kernel's record, in ticks).
double MsSinceExec() {
  std::FILE* f = std::fopen("/proc/self/stat", "r");
  if (!f) return 0;
  char buffer[1024] = {};
  const size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
  std::fclose(f);
  const char* p = std::strrchr(buffer, ')');
  unsigned long long startTicks = 0;
  for (int field = 2; p && field < 22; ++field) p = std::strchr(p + 1, ' ');
  if (!p || n == 0 || std::sscanf(p + 1, "%llu", &startTicks) != 1) return 0;
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double ticks = double(sysconf(_SC_CLK_TCK));
  return (double(now.tv_sec) + now.tv_nsec / 1e9 - double(startTicks) / ticks) * 1000.0;
}

// The current resident memory in MB, from /proc/self/status.
double ResidentMb() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmRSS: %ld", &kb) == 1) break;
  std::fclose(f);
  return kb / 1024.0;
}

long PeakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  const double beforeMain = MsSinceExec();
  const auto start = TClock::now();
  if (!std::getenv("DISPLAY")) {
    std::printf("startup_bench: needs a display; run scripts/bench.sh or scripts/measure-startup.sh\n");
    return 1;
  }
  const double playSeconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  auto owned = std::make_unique<TMeasuredHost>(MakeSdlHost());
  TMeasuredHost& host = *owned;
  TStation station(std::move(owned));
  station.Activate();
  TFormMain* form = nullptr;
  station.App().CreateForm(form);
  const double residentWindow = ResidentMb();
  station.App().DiscardPosted(WM_GAME_RUN_LOOP);  // the passes run here, not in a handler
  auto pass = [&] {
    form->RunFrame();
    station.App().ProcessMessages();
  };

  pass();  // loading
  const double loaded = MsSince(start);
  const double residentLoaded = ResidentMb();
  const double sleptBefore = host.SleptMs;
  pass();  // the main menu slides in
  const double shown = MsSince(start);
  const double slide = shown - loaded, slept = host.SleptMs - sleptBefore;
  std::printf("process start to main():              %8.1f ms\n", beforeMain);
  std::printf("start to loaded (state 1):            %8.1f ms\n", loaded);
  std::printf("main menu slide-in:                   %8.1f ms (%.1f ms of it asleep)\n", slide, slept);
  std::printf("start to main menu fully shown:       %8.1f ms\n", shown);
  std::printf("  without the slide-in:               %8.1f ms\n", loaded);

  host.Click(100, 70);  // single player
  pass();
  host.Click(100, 70);  // start
  pass();
  if (form->GameState != gsSinglePlayerGame) {
    std::printf("startup_bench: no single-player game started (state %d)\n", form->GameState);
    return 1;
  }
  const auto playStart = TClock::now();
  int frames = 0;
  while (MsSince(playStart) < playSeconds * 1000 && form->GameLoopRunning == 1) {
    pass();
    ++frames;
  }
  std::printf("single-player game: %d frames in %.1f s, %d men\n", frames, playSeconds,
              form->Men->Count());
  std::printf("resident: window open %.1f MB, loaded %.1f MB, in the game %.1f MB\n",
              residentWindow, residentLoaded, ResidentMb());
  const double peakMb = PeakResidentKb() / 1024.0;
  std::printf("peak resident memory:                 %8.1f MB\n", peakMb);
  station.App().DestroyForms();
  const double startRatio = loaded / kStartLimitMs, residentRatio = peakMb / kResidentLimitMb;
  std::printf("ratio start_to_menu_without_slide/%.0fms %.3f 1.000\n", kStartLimitMs, startRatio);
  std::printf("ratio peak_resident/%.0fMB %.3f 1.000\n", kResidentLimitMb, residentRatio);
  return startRatio <= 1 && residentRatio <= 1 ? 0 : 1;
}
