// BltFast against SDL_BlitSurface and memcpy on RGB 565 surfaces: a keyed
// 40 x 40 and 120 x 120 sprite and the unkeyed 512 x 480 map view, all in
// cache: the blitter against the best the same work can cost.
#include <SDL.h>
#include <cstring>
#include <memory>
#include <string>
#include "bench/Ratios.h"
#include "platform/DDraw.h"
#include "platform/Station.h"
#include "platform/TestHost.h"

namespace {

// Surfaces shared by every benchmark: a 640 x 480 back buffer, a 1400 x 1400 map and a 600 x 120
// sprite strip, all created through the station's DirectDraw layer.
struct TWorld {
  TWorld() : station(std::make_unique<TTestHost>()) {
    station.Activate();
    DirectDrawCreate(nullptr, &draw, nullptr);
    back = Make(640, 480);
    map = Make(1400, 1400);
    sprite = Make(600, 120);
    for (int i = 0; i < 600 * 120; ++i)  // a third of the sprite transparent
      sprite->Pixels()[i] = (i % 3 == 0) ? 0 : uint16_t(i * 2654435761u >> 16);
    // Each map pixel holds its own index truncated to 16 bits.
    for (int i = 0; i < 1400 * 1400; ++i) map->Pixels()[i] = uint16_t(i);
    DDCOLORKEY black;
    sprite->SetColorKey(DDCKEY_SRCBLT, &black);
  }
  // An offscreen plain surface; only the fields named in dwFlags are filled in.
  IDirectDrawSurface* Make(int w, int h) {
    DDSURFACEDESC d;
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    d.dwWidth = DWORD(w), d.dwHeight = DWORD(h);
    IDirectDrawSurface* s = nullptr;
    draw->CreateSurface(&d, &s, nullptr);
    return s;
  }
  // Lends the surface's pixels to SDL as RGB 565 with a pitch of width * 2 bytes, the same row
  // layout BM_MemcpyView indexes by; the SDL surface is freed separately from the DirectDraw one.
  static SDL_Surface* Wrap(IDirectDrawSurface* s) {
    return SDL_CreateRGBSurfaceWithFormatFrom(s->Pixels(), s->Width(), s->Height(), 16, s->Width() * 2,
                                              SDL_PIXELFORMAT_RGB565);
  }
  TStation station;
  IDirectDraw* draw = nullptr;
  IDirectDrawSurface* back = nullptr;
  IDirectDrawSurface* map = nullptr;
  IDirectDrawSurface* sprite = nullptr;
};

// Built on first use, before the timed loop of the first benchmark, and shared by all benchmarks
// after that, so setup is never timed.
TWorld& World() {
  static TWorld world;
  return world;
}

// Copies the top-left size x size corner of the sprite to (100, 100) on the back buffer with
// source colour keying; size is the Arg registered in main, 40 or 120.
void BM_BltFastKeyed(benchmark::State& state) {
  TWorld& w = World();
  const int size = int(state.range(0));
  const TRect src{0, 0, size, size};
  for (auto _ : state) benchmark::DoNotOptimize(w.back->BltFast(100, 100, w.sprite, &src, DDBLTFAST_SRCCOLORKEY));
}

// The same copy through SDL, which keys out pixels equal to 0, the third of the sprite written as
// 0; wrapping and keying happen outside the timed loop.
void BM_SdlBlitKeyed(benchmark::State& state) {
  TWorld& w = World();
  const int size = int(state.range(0));
  SDL_Surface* from = TWorld::Wrap(w.sprite);
  SDL_Surface* to = TWorld::Wrap(w.back);
  SDL_SetColorKey(from, SDL_TRUE, 0);
  SDL_Rect src{0, 0, size, size}, dst{100, 100, size, size};
  for (auto _ : state) benchmark::DoNotOptimize(SDL_BlitSurface(from, &src, to, &dst));
  SDL_FreeSurface(from);
  SDL_FreeSurface(to);
}

// A 512 x 480 window of the map with corners (200, 300) and (712, 780), copied unkeyed to the back
// buffer's top-left.
void BM_BltFastView(benchmark::State& state) {
  TWorld& w = World();
  const TRect view{200, 300, 712, 780};
  for (auto _ : state) benchmark::DoNotOptimize(w.back->BltFast(0, 0, w.map, &view, DDBLTFAST_NOCOLORKEY));
}

void BM_SdlBlitView(benchmark::State& state) {
  TWorld& w = World();
  SDL_Surface* from = TWorld::Wrap(w.map);
  SDL_Surface* to = TWorld::Wrap(w.back);
  // SDL_Rect takes width and height instead of a far corner, hence 512 and 480 for the same
  // window.
  SDL_Rect src{200, 300, 512, 480}, dst{0, 0, 512, 480};
  for (auto _ : state) benchmark::DoNotOptimize(SDL_BlitSurface(from, &src, to, &dst));
  SDL_FreeSurface(from);
  SDL_FreeSurface(to);
}

// The floor for the view copy: one 1024-byte memcpy per row, with a source pitch of 1400 pixels
// and a destination pitch of 640; ClobberMemory stops the copies from being dropped as unused.
void BM_MemcpyView(benchmark::State& state) {
  TWorld& w = World();
  for (auto _ : state) {
    for (int row = 0; row < 480; ++row)
      std::memcpy(w.back->Pixels() + row * 640, w.map->Pixels() + (300 + row) * 1400 + 200, 512 * 2);
    benchmark::ClobberMemory();
  }
}

}  // namespace

// The registered names must match the ones the figures look up, since a missing name gives NaN and
// fails the run; keyed BltFast may be no slower than SDL, and the view copy at most 1.5 times
// memcpy.
int main(int argc, char** argv) {
  for (int size : {40, 120}) {
    bench::Repeated(benchmark::RegisterBenchmark(("BM_BltFastKeyed" + std::to_string(size)).c_str(),
                                                 BM_BltFastKeyed))->Arg(size);
    bench::Repeated(benchmark::RegisterBenchmark(("BM_SdlBlitKeyed" + std::to_string(size)).c_str(),
                                                 BM_SdlBlitKeyed))->Arg(size);
  }
  bench::Repeated(benchmark::RegisterBenchmark("BM_BltFastView", BM_BltFastView));
  bench::Repeated(benchmark::RegisterBenchmark("BM_SdlBlitView", BM_SdlBlitView));
  bench::Repeated(benchmark::RegisterBenchmark("BM_MemcpyView", BM_MemcpyView));
  return bench::RunAndHold(argc, argv,
                           {bench::Ratio("keyed_40x40_bltfast/sdl_blit", "BM_BltFastKeyed40", "BM_SdlBlitKeyed40", 1.0),
                            bench::Ratio("keyed_120x120_bltfast/sdl_blit", "BM_BltFastKeyed120",
                                         "BM_SdlBlitKeyed120", 1.0),
                            bench::Ratio("view_512x480_bltfast/memcpy", "BM_BltFastView", "BM_MemcpyView", 1.5)});
}
