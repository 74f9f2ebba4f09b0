// The reference of scripts/cpu-share.sh: about the least a 640 x 480 game in
// 16-bit colour can do with SDL2 each frame. In a 640 x 480 window with the
// software renderer, 60 times a second: a background copied into the frame,
// 40 moving 40 x 40 sprites copied over it with a colour key, the frame
// streamed into an RGB565 texture and presented; between frames it sleeps.
// usage: cpu_reference SECONDS
#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 640, kHeight = 480, kSprite = 40, kSprites = 40, kRate = 60;

void DrawSprite(std::vector<uint16_t>& frame, const std::vector<uint16_t>& sprite, int x, int y) {
  for (int row = 0; row < kSprite; ++row) {
    uint16_t* d = frame.data() + size_t(y + row) * kWidth + size_t(x);
    const uint16_t* s = sprite.data() + size_t(row) * kSprite;
    for (int col = 0; col < kSprite; ++col)
      if (s[col]) d[col] = s[col];
  }
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  // The software renderer straight onto the window's own pixels, as the game
  // has it: no accelerated framebuffer behind it.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "cpu_reference: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("cpu reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth, kHeight, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565,
                                                      SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                                  : nullptr;
  if (!texture) {
    std::fprintf(stderr, "cpu_reference: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
  std::vector<uint16_t> background(size_t(kWidth) * kHeight), frame(background.size());
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) background[size_t(y) * kWidth + x] = uint16_t((x / 40 + y / 40) % 2 ? 0x2A0 : 0x320);
  std::vector<uint16_t> sprite(size_t(kSprite) * kSprite);
  for (int y = 0; y < kSprite; ++y)
    for (int x = 0; x < kSprite; ++x) {
      const int dx = x - kSprite / 2, dy = y - kSprite / 2;
      sprite[size_t(y) * kSprite + x] = dx * dx + dy * dy < 18 * 18 ? uint16_t(0xF800 | (x << 5)) : 0;
    }

  using TClock = std::chrono::steady_clock;
  const auto period = std::chrono::nanoseconds(1000000000 / kRate);
  const auto end = TClock::now() + std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(seconds));
  auto due = TClock::now();
  int frames = 0;
  for (bool running = true; running && TClock::now() < end; ++frames) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) running = false;
    std::memcpy(frame.data(), background.data(), frame.size() * 2);
    for (int i = 0; i < kSprites; ++i) {
      const int x = (i * 97 + frames * (1 + i % 3)) % (kWidth - kSprite);
      const int y = (i * 53 + frames * (1 + i % 2)) % (kHeight - kSprite);
      DrawSprite(frame, sprite, x, y);
    }
    SDL_UpdateTexture(texture, nullptr, frame.data(), kWidth * 2);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    due += period;
    const auto now = TClock::now();
    if (now < due)
      std::this_thread::sleep_for(due - now);
    else if (now > due + period)
      due = now;
  }
  std::printf("cpu_reference: %d frames in %.1f s\n", frames, seconds);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
