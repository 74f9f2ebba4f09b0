// The SDL host: a 640 x 480 logical window (full screen on the desktop unless
// TALVO_WINDOWED=1), Windows key codes, clamped mouse, frames paced to the
// display, our own modal message box, and no spinning: idle loops wait on the
// event queue (and on the sockets, whose datagrams end the wait) and the
// frame limiter sleeps.
#include <SDL.h>
#include <poll.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <thread>
#include "platform/Audio.h"
#include "platform/DDraw.h"
#include "platform/DisplayMode.h"
#include "platform/Host.h"
#include "platform/MessageBoxView.h"
#include "platform/SdlInput.h"
#include "platform/Station.h"
#include "platform/Text.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// A longer sleep looks for a quit this often and ends early when one waits.
constexpr DWORD kSleepSliceMs = 20;
// A wait that watches sockets looks at the input this often.
constexpr DWORD kInputSliceMs = 10;
// The shortest wait that a datagram ends: the datagrams that arrive
// meanwhile are taken in with it, in one turn of the loop.
constexpr DWORD kGatherMs = 1;

TShiftState ShiftState() {
  TShiftState s = 0;
  const SDL_Keymod mod = SDL_GetModState();
  if (mod & KMOD_SHIFT) s |= ssShift;
  if (mod & KMOD_CTRL) s |= ssCtrl;
  if (mod & KMOD_ALT) s |= ssAlt;
  const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
  if (buttons & SDL_BUTTON_LMASK) s |= ssLeft;
  if (buttons & SDL_BUTTON_RMASK) s |= ssRight;
  if (buttons & SDL_BUTTON_MMASK) s |= ssMiddle;
  return s;
}

// Whether SDL_VIDEODRIVER (one name or a comma-separated list) names this
// driver: the drivers without a screen run only when asked for.
bool AskedFor(const char* driver) {
  const char* wanted = std::getenv("SDL_VIDEODRIVER");
  std::string list = wanted ? wanted : "";
  for (size_t at = 0; at <= list.size();) {
    const size_t end = std::min(list.find(',', at), list.size());
    if (SDL_strcasecmp(list.substr(at, end - at).c_str(), driver) == 0) return true;
    at = end + 1;
  }
  return false;
}

bool RealDisplay(const char* driver) {
  if (!driver) return false;
  for (const char* screenless : {"offscreen", "dummy"})
    if (SDL_strcasecmp(driver, screenless) == 0) return AskedFor(driver);
  return true;
}

// The value of a desktop variable; null when it is unset or empty.
const char* DesktopVariable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// How a desktop variable that names no display stands: unset or empty.
std::string Unnamed(const char* name) {
  return std::string(name) + (std::getenv(name) ? " is empty" : " is not set");
}

std::string NoDisplay(const std::string& reason) {
  return "no display could be opened (" + reason +
         "); start the game from a desktop session, or set SDL_VIDEODRIVER=offscreen to run it without a screen";
}

class TSdlHost : public THost {
 public:
  // Opens SDL's video; false with the reason when no real display can be had.
  bool Start(std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // One 640 x 480 picture a frame needs no graphics driver: the software
    // renderer keeps the driver's libraries (tens of MB) out of the process.
    // The frame limiter paces it. SDL_RENDER_DRIVER in the environment still wins.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // No desktop to show the window on, and no driver asked for: say so at
    // once, before SDL tries its drivers one by one.
    if (!std::getenv("SDL_VIDEODRIVER") && !DesktopVariable("DISPLAY") && !DesktopVariable("WAYLAND_DISPLAY")) {
      error = NoDisplay(Unnamed("DISPLAY") + " and " + Unnamed("WAYLAND_DISPLAY"));
      return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
      error = NoDisplay(SDL_GetError());
      return false;
    }
    sdlStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!RealDisplay(driver)) {
      const char* display = DesktopVariable("DISPLAY");
      error = NoDisplay(display ? std::string("the display ") + display + " cannot be opened"
                                : Unnamed("DISPLAY") + ", and SDL found only its " + (driver ? driver : "no") +
                                      " video driver");
      return false;
    }
    return true;
  }
  ~TSdlHost() override {
    audio_.reset();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
  }

  DWORD GetTickCount() override { return DWORD(SDL_GetTicks64()); }

  // A long sleep (the menus' pause, the lobby's wait) ends early once a quit
  // waits in the queue: the program is about to end anyway.
  void Sleep(DWORD ms) override {
    if (ms <= kSleepSliceMs) {
      SDL_Delay(ms);
      return;
    }
    const Uint64 end = SDL_GetTicks64() + ms;
    for (Uint64 now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
      SDL_Delay(Uint32(std::min<Uint64>(kSleepSliceMs, end - now)));
      SDL_PumpEvents();
      if (SDL_HasEvent(SDL_QUIT)) return;
    }
  }

  // SDL's wait cannot watch sockets, nor a wait on the sockets SDL's
  // queue: with sockets to watch, the queue is looked at every
  // kInputSliceMs and the sockets are waited on in between. A datagram ends
  // the wait, but not before kGatherMs from its start, so that a stream of
  // datagrams is taken in batches and costs a bounded share of a core.
  void WaitIdle(DWORD ms, const std::vector<int>& sockets) override {
    SDL_Event e;
    if (!pending_.empty()) return;
    if (sockets.empty()) {
      if (SDL_WaitEventTimeout(&e, int(ms))) TranslateSdlEvent(e, ShiftState(), pending_);
      return;
    }
    std::vector<pollfd> watched;
    for (int socket : sockets) watched.push_back(pollfd{socket, POLLIN, 0});
    const Uint64 start = SDL_GetTicks64(), end = start + ms;
    for (Uint64 now = start;; now = SDL_GetTicks64()) {
      if (SDL_PollEvent(&e)) {
        TranslateSdlEvent(e, ShiftState(), pending_);
        return;
      }
      if (now >= end) return;
      const int slice = int(std::min<Uint64>(kInputSliceMs, end - now));
      if (poll(watched.data(), nfds_t(watched.size()), slice) != 0) break;  // input, or a signal
    }
    const Uint64 since = SDL_GetTicks64() - start;
    if (since < kGatherMs) SDL_Delay(Uint32(kGatherMs - since));
  }

  bool PollInput(TInputEvent& event) override {
    SDL_Event e;
    while (pending_.empty() && SDL_PollEvent(&e)) TranslateSdlEvent(e, ShiftState(), pending_);
    if (pending_.empty()) return false;
    event = pending_.front();
    pending_.pop_front();
    return true;
  }

  bool OpenDisplay() override {
    if (window_) return true;
    if (!sdlStarted_) return false;
    const char* windowed = std::getenv("TALVO_WINDOWED");
    const bool full = !(windowed && std::strcmp(windowed, "1") == 0);
    // Full screen: the window is made at the desktop's own size, so it covers
    // the screen even where no window manager applies the full-screen state.
    int width = kDisplayWidth, height = kDisplayHeight;
    SDL_DisplayMode desktop;
    if (full && SDL_GetDesktopDisplayMode(0, &desktop) == 0) width = desktop.w, height = desktop.h;
    window_ = SDL_CreateWindow("Talvo", full ? 0 : SDL_WINDOWPOS_CENTERED, full ? 0 : SDL_WINDOWPOS_CENTERED,
                               width, height, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!window_) return NoWindow("the window");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return NoWindow("the window's renderer");
    SDL_RenderSetLogicalSize(renderer_, kDisplayWidth, kDisplayHeight);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                 kDisplayWidth, kDisplayHeight);
    if (!texture_) return NoWindow("the window's picture");
    SDL_StartTextInput();
    return true;
  }

  std::string DisplayError() override { return displayError_; }

  void Present(const IDirectDrawSurface& front, bool flip) override {
    if (!texture_ || front.Width() != kDisplayWidth || front.Height() != kDisplayHeight) return;
    if (flip) PaceFrame();
    SDL_UpdateTexture(texture_, nullptr, front.Pixels(), kDisplayWidth * (kDisplayBits / 8));
    // The picture covers a window of its own size; a larger one (full
    // screen) has bars beside it to clear.
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || outW != kDisplayWidth ||
        outH != kDisplayHeight)
      SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  void SetCursorVisible(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

  int MessageBox(TStation& station, const std::string& text, const std::string& caption) override {
    if (texture_) return RunMessageBox(station, text, caption);
    // No window to draw on (it could not be made): the system's own box. The
    // program then ends, and its line on stderr says why.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, Cp874ToUtf8(caption).c_str(),
                             Cp874ToUtf8(text).c_str(), window_);
    return IDOK;
  }

  // Opened on first use; stays null when SDL audio cannot be opened.
  TAudioDevice* Audio() override {
    if (!audioTried_) audio_ = MakeSdlAudioDevice();
    audioTried_ = true;
    return audio_.get();
  }

 private:
  // OpenDisplay's failure, with SDL's reason kept for DisplayError.
  bool NoWindow(const char* what) {
    displayError_ = std::string(what) + " could not be made: " + SDL_GetError();
    return false;
  }

  // Keeps game frames at most 60 a second, whatever the display's vsync
  // does: sleeps until the frame is due, then sets the next due time one
  // frame on (from now when the game fell a whole frame behind).
  void PaceFrame() {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 period = Uint64(kFrameSeconds * double(freq));
    Uint64 now = SDL_GetPerformanceCounter();
    if (due_ && now < due_) {
      std::this_thread::sleep_for(std::chrono::nanoseconds((due_ - now) * 1000000000ull / freq));
      now = SDL_GetPerformanceCounter();
    }
    due_ = (due_ && now < due_ + period) ? due_ + period : now + period;
  }

  std::unique_ptr<TAudioDevice> audio_;
  bool audioTried_ = false;
  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::string displayError_;
  std::deque<TInputEvent> pending_;
  Uint64 due_ = 0;  // when the next game frame may be shown
};

}  // namespace

std::unique_ptr<THost> MakeSdlHost(std::string* error) {
  auto host = std::make_unique<TSdlHost>();
  std::string why;
  if (host->Start(why)) return host;
  if (error) *error = why;
  return nullptr;
}
