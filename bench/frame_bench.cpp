// Whole single-player frames under the test host, weighed against a copy of
// a frame that is in no cache: the start scene, and a crowded frame with the
// 600-man battle in view (blows, deaths, explosions, burning huts, their
// sounds played into the test mixer; the same frames without sounds show
// their part). Also the cost of showing a frame: the texture upload and copy
// through SDL's software renderer, on a 640 x 480 window of the dummy video
// driver. Shows too that the frame's texts are shaped once and then taken
// from the text cache.
#include <SDL.h>
#include <cstdlib>
#include <memory>
#include <vector>
#include "bench/Battle.h"
#include "bench/Ratios.h"
#include "platform/AudioTest.h"
#include "platform/DisplayMode.h"
#include "platform/TextRenderer.h"

namespace {

constexpr DWORD kFrameMs = 17;           // the clock of a 60 Hz display
constexpr int kFramesPerBattle = 600;    // then the battle starts again
// Showing a frame is worth at most this many frame copies: an upload, a
// clear and a converting copy, each about one frame's size.
constexpr double kPresentLimit = 5.0;

// A loaded station in a single-player game.
struct TGame {
  // setup: the new game's world, as the single-player menu starts it, else
  // an empty map; withSound: its waves loaded, played into the test mixer.
  TGame(bool setup, bool withSound) : WithSound(withSound) {
    s.Host->AudioDevice = &audio;
    s.Load();
    if (!withSound) Form().DestroySoundRecords();  // every effect then plays nothing
    s.Host->CaptureFrames = false;  // measure the frame, not the test host's copy
    Form().ViewRect = TRect{0, 0, 512, 480};
    Form().CursorPos = TPoint{256, 240};  // inside the view: no edge scrolling
    Form().MyPlayer = owPlayer0;
    if (setup) Form().SetupSinglePlayerGame();
    Form().GameState = gsSinglePlayerGame;
  }
  virtual ~TGame() = default;
  TFormMain& Form() { return *s.Form; }
  void Frame() {
    s.Host->Clock += kFrameMs;
    s.Pass();
  }
  virtual void Restart() {}
  size_t RenderedLines() { return s.Station->Text().CachedLines(); }

  const bool WithSound;
  TTestAudioDevice audio;
  TScratchDir dir;
  TGameStation s;
};

// The battle, the view on its front and the huts there.
struct TBattleInView : TGame {
  explicit TBattleInView(bool withSound) : TGame(false, withSound), battle(Form()) {
    const int left = (bench::kRightColumn - 6) * kCellSize;
    Form().ViewRect = TRect{left, 0, left + 512, 480};
  }
  void Restart() override {
    battle.Restart();
    audio.ClearPlays();
  }
  bench::TBattle battle;
};

void RunFrames(benchmark::State& state, TGame& game) {
  if (!game.Form().lpDDSMapBit || (game.WithSound && !game.Form().KnifeHitSounds[0])) {
    state.SkipWithError("the bitmaps or waves did not load: build the run_assets target first");
    return;
  }
  game.Frame();  // the first frames shape the texts: the census of the
  game.Frame();  // first one may change the population shown in the second
  const size_t shaped = game.RenderedLines();
  int frames = 0;
  size_t plays = 0;
  for (auto _ : state) {
    game.Frame();
    if (++frames % kFramesPerBattle == 0) {
      state.PauseTiming();
      plays += game.audio.Plays().size();
      game.Restart();
      state.ResumeTiming();
    }
  }
  state.counters["text_lines_shaped_later"] = double(game.RenderedLines() - shaped);
  state.counters["plays_per_frame"] = double(plays + game.audio.Plays().size()) / frames;
}

void BM_StartSceneFrame(benchmark::State& state) {
  TGame game(true, true);
  RunFrames(state, game);
}

void RunBattleFrames(benchmark::State& state, bool withSound) {
  TBattleInView game(withSound);
  state.counters["men"] = game.battle.Men();
  RunFrames(state, game);
}
void BM_BattleFrame(benchmark::State& state) { RunBattleFrames(state, true); }
void BM_BattleFrameSilent(benchmark::State& state) { RunBattleFrames(state, false); }

// What the SDL host does with each shown frame, on a window of the dummy
// video driver: upload the 640 x 480 RGB 565 frame, clear, copy, present.
void BM_PresentFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kDisplayWidth, kDisplayHeight, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  SDL_Texture* texture = renderer
                             ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565,
                                                 SDL_TEXTUREACCESS_STREAMING, kDisplayWidth, kDisplayHeight)
                             : nullptr;
  if (texture) {
    SDL_RenderSetLogicalSize(renderer, kDisplayWidth, kDisplayHeight);
    std::vector<uint16_t> frame(size_t(kDisplayWidth) * kDisplayHeight);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint16_t(i * 2654435761u >> 16);
    for (auto _ : state) {
      SDL_UpdateTexture(texture, nullptr, frame.data(), kDisplayWidth * 2);
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
    }
  } else {
    state.SkipWithError(SDL_GetError());
  }
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

int main(int argc, char** argv) {
  bench::RegisterColdFrameCopy();
  bench::Repeated(benchmark::RegisterBenchmark("BM_StartSceneFrame", BM_StartSceneFrame));
  bench::Repeated(benchmark::RegisterBenchmark("BM_BattleFrame", BM_BattleFrame));
  bench::Repeated(benchmark::RegisterBenchmark("BM_BattleFrameSilent", BM_BattleFrameSilent));
  bench::Repeated(benchmark::RegisterBenchmark("BM_PresentFrame", BM_PresentFrame));
  return bench::RunAndHold(
      argc, argv,
      {bench::Ratio("start_scene_frame/frame_copy", "BM_StartSceneFrame", bench::kFrameCopy, 3.0),
       bench::Ratio("battle_frame/frame_copy", "BM_BattleFrame", bench::kFrameCopy, 5.0),
       bench::Ratio("present_frame/frame_copy", "BM_PresentFrame", bench::kFrameCopy, kPresentLimit)});
}
