// The SDL host: a 640 x 480 logical window (full screen on the desktop unless
// TALVO_WINDOWED=1), Windows key codes, clamped mouse, frames paced to the
// display, and our own modal message box.
#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include "Application.h"
#include "Audio.h"
#include "DDraw.h"
#include "Gdi.h"
#include "Host.h"
#include "Station.h"
#include "Text.h"
#include "TextRenderer.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr double kFrameSeconds = 1.0 / 60.0;

WORD VirtualKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return WORD('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return WORD('0' + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return WORD(VK_F1 + (k - SDLK_F1));
  switch (k) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_PERIOD: return 190;
    case SDLK_COMMA: return 188;
    case SDLK_MINUS: return 189;
    case SDLK_EQUALS: return 187;
    case SDLK_SLASH: return 191;
    case SDLK_SEMICOLON: return 186;
    default: return 0;
  }
}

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

class TSdlHost : public THost {
 public:
  TSdlHost() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // One 640 x 480 picture a frame needs no graphics driver: the software
    // renderer keeps the driver's libraries (tens of MB) out of the process.
    // The frame limiter paces it. SDL_RENDER_DRIVER in the environment still wins.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) return;
    videoReady_ = true;
  }
  ~TSdlHost() override {
    audio_.reset();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  DWORD GetTickCount() override { return DWORD(SDL_GetTicks64()); }
  void Sleep(DWORD ms) override { SDL_Delay(ms); }
  void WaitIdle(DWORD ms) override {
    if (pending_.empty()) {
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, int(ms))) Translate(e);
    }
  }

  bool PollInput(TInputEvent& event) override {
    SDL_Event e;
    while (pending_.empty() && SDL_PollEvent(&e)) Translate(e);
    if (pending_.empty()) return false;
    event = pending_.front();
    pending_.pop_front();
    return true;
  }

  bool OpenDisplay() override {
    if (window_) return true;
    if (!videoReady_) return false;
    const char* windowed = std::getenv("TALVO_WINDOWED");
    const bool full = !(windowed && std::strcmp(windowed, "1") == 0);
    // Full screen: the window is made at the desktop's own size, so it covers
    // the screen even where no window manager applies the full-screen state.
    int width = kWidth, height = kHeight;
    SDL_DisplayMode desktop;
    if (full && SDL_GetDesktopDisplayMode(0, &desktop) == 0) width = desktop.w, height = desktop.h;
    window_ = SDL_CreateWindow("Talvo", full ? 0 : SDL_WINDOWPOS_CENTERED, full ? 0 : SDL_WINDOWPOS_CENTERED,
                               width, height, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!window_) return false;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return false;
    SDL_RenderSetLogicalSize(renderer_, kWidth, kHeight);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    SDL_StartTextInput();
    return texture_ != nullptr;
  }

  void Present(const IDirectDrawSurface& front, bool flip) override {
    if (!texture_ || front.Width() != kWidth || front.Height() != kHeight) return;
    if (flip) PaceFrame();
    SDL_UpdateTexture(texture_, nullptr, front.Pixels(), kWidth * 2);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  void SetCursorVisible(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

  int MessageBox(TStation& station, const std::string& text, const std::string& caption) override;

  // Opened on first use; stays null when SDL audio cannot be opened.
  TAudioDevice* Audio() override {
    if (!audioTried_) audio_ = MakeSdlAudioDevice();
    audioTried_ = true;
    return audio_.get();
  }

 private:
  std::unique_ptr<TAudioDevice> audio_;
  bool audioTried_ = false;

  // Keeps game frames at most 60 a second, whatever the display's vsync does.
  void PaceFrame() {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 due = lastFlip_ + Uint64(kFrameSeconds * double(freq));
    Uint64 now = SDL_GetPerformanceCounter();
    if (lastFlip_ && now < due) {
      const Uint32 ms = Uint32((due - now) * 1000 / freq);
      if (ms > 1) SDL_Delay(ms - 1);
      while ((now = SDL_GetPerformanceCounter()) < due) {
      }
    }
    lastFlip_ = now;
  }

  static int Clamp(int v, int hi) { return std::min(std::max(v, 0), hi - 1); }

  void Translate(const SDL_Event& e) {
    TInputEvent ev;
    ev.Shift = ShiftState();
    switch (e.type) {
      case SDL_QUIT:
        ev.Kind = TInputEvent::Quit;
        break;
      case SDL_KEYDOWN:
        ev.Kind = TInputEvent::KeyDown;
        ev.Key = VirtualKey(e.key.keysym.sym);
        if (!ev.Key) return;
        if (ev.Key == VK_BACK || ev.Key == VK_RETURN) {
          pending_.push_back(ev);
          return;
        }
        break;
      case SDL_TEXTINPUT: {
        const std::string bytes = Utf8ToCp874(e.text.text);
        for (char c : bytes) {
          TInputEvent ch;
          ch.Kind = TInputEvent::Char;
          ch.Key = WORD((unsigned char)c);
          pending_.push_back(ch);
        }
        return;
      }
      case SDL_MOUSEMOTION:
        ev.Kind = TInputEvent::MouseMove;
        ev.X = Clamp(e.motion.x, kWidth);
        ev.Y = Clamp(e.motion.y, kHeight);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        ev.Kind = e.type == SDL_MOUSEBUTTONDOWN ? TInputEvent::MouseDown : TInputEvent::MouseUp;
        ev.X = Clamp(e.button.x, kWidth);
        ev.Y = Clamp(e.button.y, kHeight);
        ev.Button = e.button.button == SDL_BUTTON_RIGHT ? mbRight
                    : e.button.button == SDL_BUTTON_MIDDLE ? mbMiddle : mbLeft;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event != SDL_WINDOWEVENT_EXPOSED) return;
        ev.Kind = TInputEvent::Expose;
        break;
      default:
        return;
    }
    pending_.push_back(ev);
  }

  bool videoReady_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::deque<TInputEvent> pending_;
  Uint64 lastFlip_ = 0;
};

// Draws the box over a copy of the screen: caption bar, text, an OK button.
void DrawBox(TStation& station, IDirectDrawSurface& screen, const std::string& text,
             const std::string& caption, TRect& okButton) {
  HDC dc = nullptr;
  if (FAILED(screen.GetDC(&dc))) return;
  TTextStyle style{8, false};
  const TSize textSize = station.Text().Measure(text, style);
  const int w = std::min(600, std::max(240, textSize.cx + 40)), h = 120;
  const int left = (640 - w) / 2, top = (480 - h) / 2;
  HBRUSH face = CreateSolidBrush(RGB(58, 44, 30)), bar = CreateSolidBrush(RGB(120, 84, 40)),
         button = CreateSolidBrush(RGB(90, 66, 40));
  HPEN edge = CreatePen(PS_SOLID, 1, RGB(230, 200, 120));
  HGDIOBJ oldPen = SelectObject(dc, edge);
  HGDIOBJ oldBrush = SelectObject(dc, face);
  Rectangle(dc, left, top, left + w, top + h);
  TRect title{left + 1, top + 1, left + w - 1, top + 22};
  FillRect(dc, &title, bar);
  okButton = TRect{left + w / 2 - 40, top + h - 36, left + w / 2 + 40, top + h - 10};
  SelectObject(dc, button);
  Rectangle(dc, okButton.Left, okButton.Top, okButton.Right, okButton.Bottom);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 240, 200));
  TextOutA(dc, left + 8, top + 4, caption.c_str(), int(caption.size()));
  TextOutA(dc, left + 20, top + 40, text.c_str(), int(text.size()));
  TextOutA(dc, okButton.Left + 30, okButton.Top + 5, "OK", 2);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(face), DeleteObject(bar), DeleteObject(button), DeleteObject(edge);
  screen.ReleaseDC(dc);
}

int TSdlHost::MessageBox(TStation& station, const std::string& text, const std::string& caption) {
  if (!texture_) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, Cp874ToUtf8(caption).c_str(),
                             Cp874ToUtf8(text).c_str(), window_);
    return IDOK;
  }
  IDirectDrawSurface* front = station.Front();
  auto* screen = new IDirectDrawSurface(station, kWidth, kHeight, DDSCAPS_OFFSCREENPLAIN);
  if (front) std::memcpy(screen->Pixels(), front->Pixels(), size_t(kWidth) * kHeight * 2);
  TRect ok;
  DrawBox(station, *screen, text, caption, ok);
  SDL_ShowCursor(SDL_ENABLE);
  bool open = true;
  while (open) {
    Present(*screen, false);
    station.App().PumpBackground();
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, 10)) continue;
    if (e.type == SDL_KEYDOWN) {
      SDL_Keycode k = e.key.keysym.sym;
      open = !(k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_ESCAPE || k == SDLK_SPACE);
    } else if (e.type == SDL_MOUSEBUTTONUP) {
      open = !(e.button.x >= ok.Left && e.button.x < ok.Right && e.button.y >= ok.Top && e.button.y < ok.Bottom);
    } else if (e.type == SDL_QUIT) {
      open = false;
    }
  }
  screen->Release();
  if (front) Present(*front, false);
  return IDOK;
}

}  // namespace

std::unique_ptr<THost> MakeSdlHost() { return std::make_unique<TSdlHost>(); }
