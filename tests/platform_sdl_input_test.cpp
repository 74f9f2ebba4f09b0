// SDL's events as the game receives them: the keypad types its characters
// into the console line, the mouse's side buttons do nothing, the wheel and
// the page keys scroll a list, and a pointer out of the window scrolls no view.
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

SDL_Event Window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

SDL_Event Wheel(int notches, Uint32 direction) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = notches;
  e.wheel.direction = direction;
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

TEST(SdlInput, TheWheelAndThePageKeysScrollTheGamesList) {
  TMenuStation m("127.0.6.76");
  for (int button : {1, 1}) m.ClickButton(button);
  TListView& games = *m.Form().GameListView;
  const int page = games.VisibleRows();
  for (int i = 0; i < 3 * page; ++i) games.AddItem()->Caption = std::to_string(i);
  Feed(m.S(), {Mouse(SDL_MOUSEMOTION, 0, 400, 200), Wheel(-1, SDL_MOUSEWHEEL_NORMAL)});
  EXPECT_EQ(games.TopIndex, TListView::kWheelRows);
  Feed(m.S(), {Wheel(-1, SDL_MOUSEWHEEL_FLIPPED)});  // the same turn of a flipped wheel goes back up
  EXPECT_EQ(games.TopIndex, 0);
  Feed(m.S(), {Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 200), Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 400, 200)});
  const std::pair<SDL_Keycode, int> keys[] = {
      {SDLK_END, 3 * page - 1}, {SDLK_HOME, 0}, {SDLK_PAGEDOWN, page}, {SDLK_PAGEUP, 0}};
  for (const auto& [key, index] : keys) {
    Feed(m.S(), {Key(key)});
    EXPECT_EQ(games.ItemIndex, index) << key;
  }
}

// Two windows side by side: the pointer goes from the game's right edge on to
// the window beside it (SDL follows it to x 700 before it leaves), and the
// view stays where it was until the pointer is back.
TEST(SdlInput, APointerGoneOutOfTheWindowScrollsNothing) {
  input_test::TInputGame g;
  g.Form().ViewRect = Rect(400, 400, 912, 880);
  Feed(g.s, {Window(SDL_WINDOWEVENT_ENTER), Mouse(SDL_MOUSEMOTION, 0, 630, 200), Mouse(SDL_MOUSEMOTION, 0, 700, 200),
             Window(SDL_WINDOWEVENT_LEAVE)});
  for (int i = 0; i < 3; ++i) g.Frame();
  EXPECT_EQ(g.Form().ViewRect.Left, 400);
  Feed(g.s, {Window(SDL_WINDOWEVENT_ENTER), Mouse(SDL_MOUSEMOTION, 0, 639, 200)});
  g.Frame();
  EXPECT_EQ(g.Form().ViewRect.Left, 420);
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
