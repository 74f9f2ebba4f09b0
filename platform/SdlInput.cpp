/*
 * Turns SDL key, text, mouse and window events into the forms' input events. Key codes map onto
 * Windows virtual keys. Typed text arrives as Windows-874 bytes, one Char event per byte.
 * Positions are kept on the logical screen. Events the forms have no use for are dropped without
 * queueing anything.
 */
#include "platform/SdlInput.h"
#include <algorithm>
#include "platform/DisplayMode.h"
#include "platform/Text.h"

namespace {

// The keypad's printable keys: their characters, which the console line types.
WORD KeypadCharacter(SDL_Keycode k) {
  // This relies on SDL numbering keypad 1 to 9 consecutively: keypad 4 gives '1' + 3, that is '4'.
  // Keypad 0 is not in that run, so it has a case of its own.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return WORD('1' + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_KP_0: return '0';
    case SDLK_KP_PERIOD: return '.';
    case SDLK_KP_PLUS: return '+';
    case SDLK_KP_MINUS: return '-';
    case SDLK_KP_MULTIPLY: return '*';
    case SDLK_KP_DIVIDE: return '/';
    default: return 0;
  }
}

bool MouseButtonOf(Uint8 button, TMouseButton& out) {
  switch (button) {
    case SDL_BUTTON_LEFT: out = mbLeft; return true;
    case SDL_BUTTON_RIGHT: out = mbRight; return true;
    case SDL_BUTTON_MIDDLE: out = mbMiddle; return true;
    default: return false;  // back and forward
  }
}

// This keeps a value within 0..hi-1: Clamp(700, 640) is 639 and Clamp(-5, 480) is 0. It needs hi
// above 0.
int Clamp(int v, int hi) { return std::min(std::max(v, 0), hi - 1); }

void TypedBytes(const char* utf8, std::deque<TInputEvent>& out) {
  for (char c : Utf8ToCp874(utf8)) {
    TInputEvent ch;
    ch.Kind = TInputEvent::Char;
    // The cast through unsigned char keeps bytes above 127 in 128..255. Without it, a byte such as
    // 0xA1 would sign-extend into a large WORD rather than become 161.
    ch.Key = WORD((unsigned char)c);
    out.push_back(ch);
  }
}

}  // namespace

WORD VirtualKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return WORD('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return WORD('0' + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return WORD(VK_F1 + (k - SDLK_F1));
  // The keypad is checked before the switch, so keypad digits give the same codes as the digit
  // row.
  if (WORD c = KeypadCharacter(k)) return c;
  switch (k) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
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

void TranslateSdlEvent(const SDL_Event& e, TShiftState shift, std::deque<TInputEvent>& out) {
  TInputEvent ev;
  // Every event carries the modifier and button state that the caller sampled when it was
  // translated.
  ev.Shift = shift;
  switch (e.type) {
    case SDL_QUIT:
      ev.Kind = TInputEvent::Quit;
      break;
    case SDL_KEYDOWN:
      ev.Kind = TInputEvent::KeyDown;
      ev.Key = VirtualKey(e.key.keysym.sym);
      // A key with no code is dropped rather than queued as key 0.
      if (!ev.Key) return;
      break;
    case SDL_TEXTINPUT:
      // One text event can queue several Char events, or none if the conversion yields no bytes,
      // so it returns instead of reaching the single push below.
      TypedBytes(e.text.text, out);
      return;
    case SDL_MOUSEMOTION:
      ev.Kind = TInputEvent::MouseMove;
      ev.X = Clamp(e.motion.x, kDisplayWidth);
      ev.Y = Clamp(e.motion.y, kDisplayHeight);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (!MouseButtonOf(e.button.button, ev.Button)) return;
      ev.Kind = e.type == SDL_MOUSEBUTTONDOWN ? TInputEvent::MouseDown : TInputEvent::MouseUp;
      ev.X = Clamp(e.button.x, kDisplayWidth);
      ev.Y = Clamp(e.button.y, kDisplayHeight);
      break;
    case SDL_MOUSEWHEEL:
      // A purely horizontal scroll has y of 0 and is dropped.
      if (e.wheel.y == 0) return;
      ev.Kind = TInputEvent::MouseWheel;
      // On a flipped wheel the sign is reversed, so the same physical motion always gives the same
      // Wheel value.
      ev.Wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED: ev.Kind = TInputEvent::Expose; break;
        case SDL_WINDOWEVENT_ENTER: ev.Kind = TInputEvent::MouseEnter; break;
        case SDL_WINDOWEVENT_LEAVE: ev.Kind = TInputEvent::MouseLeave; break;
        // Other window events, such as resizes or focus changes, queue nothing.
        default: return;
      }
      break;
    default:
      return;
  }
  out.push_back(ev);
}
