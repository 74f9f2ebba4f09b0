/*
 * Wraps one SDL_ttf font for drawing shaped UTF-8 text into a Canvas. Each instance calls TTF_Init
 * in its constructor and TTF_Quit in its destructor, then opens the first font file in the list
 * that loads. If none loads, Ok() is false, TextWidth returns 0 and DrawCentred draws nothing.
 * DrawCentred measures the text and then calls Blit three times, twice for the shadow and once for
 * the face; Blit renders white glyphs and uses their alpha to blend the chosen colour into the
 * canvas.
 */
#include "assets/ThaiText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <iostream>

namespace assets {

namespace {

// The files are tried in this order: the bold faces first, then the regular ones.
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/tlwg/Loma-Bold.ttf",
    "/usr/share/fonts/truetype/tlwg/Garuda-Bold.ttf",
    "/usr/share/fonts/truetype/tlwg/Norasi-Bold.ttf",
    "/usr/share/fonts/truetype/tlwg/Kinnari-Bold.ttf",
    "/usr/share/fonts/truetype/tlwg/Loma.ttf",
    "/usr/share/fonts/truetype/tlwg/Garuda.ttf",
};

}  // namespace

ThaiText::ThaiText(int points) {
  if (TTF_Init() != 0) {
    std::cerr << "talvo-assets: TTF_Init failed: " << TTF_GetError() << "\n";
    return;
  }
  inited_ = true;
  for (const char* file : kFontFiles) {
    font_ = TTF_OpenFont(file, points);
    if (font_) break;
  }
  if (!font_) {
    std::cerr << "talvo-assets: no Thai font found, menu labels left blank\n";
    return;
  }
  // Sets the script to Thai so SDL_ttf's shaping applies Thai rules when placing vowels and tone
  // marks.
  TTF_SetFontScriptName(font_, "Thai");
  TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
}

ThaiText::~ThaiText() {
  if (font_) TTF_CloseFont(font_);
  // inited_ is set only after TTF_Init succeeds, so TTF_Quit runs only to match an Init that took
  // effect.
  if (inited_) TTF_Quit();
}

int ThaiText::TextWidth(const std::string& utf8) const {
  int w = 0, h = 0;
  if (!font_ || TTF_SizeUTF8(font_, utf8.c_str(), &w, &h) != 0) return 0;
  return w;
}

void ThaiText::DrawCentred(Canvas& canvas, const std::string& utf8, int cx, int cy, Rgb colour,
                           Rgb shadow) const {
  if (!font_) return;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font_, utf8.c_str(), &w, &h) != 0) return;
  // The text's top-left corner comes from its measured size: a 100 x 30 text centred on (80, 33)
  // starts at (30, 18).
  const int x = cx - w / 2, y = cy - h / 2;
  // Two shadow copies at +1 and +2 give a two-pixel-deep shadow, and the face is drawn last so it
  // sits on top.
  Blit(canvas, utf8, x + 1, y + 1, shadow);
  Blit(canvas, utf8, x + 2, y + 2, shadow);
  Blit(canvas, utf8, x, y, colour);
}

void ThaiText::Blit(Canvas& canvas, const std::string& utf8, int x, int y, Rgb colour) const {
  // The text is rendered in white so that only its alpha channel matters. After conversion to
  // ARGB8888, alpha is the top byte of each 32-bit pixel, and rows are stepped by pitch because
  // they may be padded.
  SDL_Surface* text = TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!text) return;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(text);
  if (!argb) return;
  SDL_LockSurface(argb);
  for (int ty = 0; ty < argb->h; ++ty) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        ty * argb->pitch);
    for (int tx = 0; tx < argb->w; ++tx) {
      const float a = float(row[tx] >> 24) / 255.0f;
      // Only pixels the canvas reports as opaque take ink, so text is clipped to the drawn button
      // face.
      if (a > 0 && canvas.Opaque(x + tx, y + ty)) canvas.Blend(x + tx, y + ty, colour, a);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
}

}  // namespace assets
