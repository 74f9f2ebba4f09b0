// SDL's events as the game receives them: the keypad types its characters
// into the console line, and the mouse's side buttons do nothing.
#include "platform/SdlInput.h"
#include "tests/input_fixture.h"
#include "tests/menu_fixture.h"

namespace {

SDL_Event Key(SDL_Keycode k) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  return e;
}

SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y;
  } else {
    e.button.button = button;
    e.button.x = x, e.button.y = y;
  }
  return e;
}

// Translates the events into the test host's queue and handles them.
void Feed(TGameStation& s, std::initializer_list<SDL_Event> events) {
  for (const SDL_Event& e : events) TranslateSdlEvent(e, 0, s.Host->Input);
  s.App().ProcessMessages();
}

TEST(SdlInput, KeypadDigitsAndOperatorsTypeTheirCharactersIntoTheConsole) {
  input_test::TInputGame g;
  Feed(g.s, {Key(SDLK_RETURN)});
  ASSERT_TRUE(g.Form().Console.Open);
  Feed(g.s, {Key(SDLK_KP_0), Key(SDLK_KP_1), Key(SDLK_KP_5), Key(SDLK_KP_9), Key(SDLK_KP_PERIOD),
             Key(SDLK_KP_PLUS), Key(SDLK_KP_MINUS), Key(SDLK_KP_MULTIPLY), Key(SDLK_KP_DIVIDE)});
  EXPECT_EQ(g.Form().Console.Text, "0159.+-*/");
  EXPECT_EQ(g.Form().ViewRect.Left, 0);  // none of them scrolls
  EXPECT_EQ(g.Form().ViewRect.Top, 0);
  Feed(g.s, {Key(SDLK_KP_ENTER)});
  EXPECT_FALSE(g.Form().Console.Open);
}

TEST(SdlInput, SideButtonsDoNothingWhereALeftClickWouldQuit) {
  TMenuStation m("127.0.6.71");
  const int x = 100, y = 40 + 77 * 4 + 30;  // the main menu's quit button
  for (Uint8 side : {Uint8(SDL_BUTTON_X1), Uint8(SDL_BUTTON_X2)})
    Feed(m.S(), {Mouse(SDL_MOUSEMOTION, 0, x, y), Mouse(SDL_MOUSEBUTTONDOWN, side, x, y),
                 Mouse(SDL_MOUSEBUTTONUP, side, x, y)});
  EXPECT_EQ(m.Form().GameLoopRunning, 1);
  Feed(m.S(), {Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y), Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y)});
  EXPECT_EQ(m.Form().GameLoopRunning, 0);
}

TEST(SdlInput, PositionsAreClampedToTheScreenAndAClosedWindowIsAQuit) {
  std::deque<TInputEvent> out;
  TranslateSdlEvent(Mouse(SDL_MOUSEMOTION, 0, -5, 900), 0, out);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  TranslateSdlEvent(quit, 0, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].X, 0);
  EXPECT_EQ(out[0].Y, 479);
  EXPECT_EQ(out[1].Kind, TInputEvent::Quit);
}

}  // namespace
