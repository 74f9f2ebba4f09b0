/*
 * Turns a canvas into the bytes of a 24-bit bottom-up Windows bitmap and writes them to a file.
 * EncodeBmp sizes one buffer for a 54-byte header plus padded rows, fills the header fields
 * through the little-endian Put16 and Put32 helpers, then copies pixels row by row. For keyed
 * pictures, KeepVisible raises any opaque colour that would reach zero in 565, so only transparent
 * pixels end up as the black key. WriteBmp only adds the file step and reports failure on stderr.
 */
#include "assets/BmpWriter.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>

namespace assets {

namespace {

// Little-endian stores into an already sized buffer; the caller must have allocated at least at +
// 2 (or at + 4) bytes.
void Put16(std::vector<unsigned char>& out, size_t at, uint32_t v) {
  out[at] = uint8_t(v), out[at + 1] = uint8_t(v >> 8);
}

void Put32(std::vector<unsigned char>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
}

}  // namespace

// The shifts drop the bits that RGB 565 loses, so the test is r < 8, g < 4 and b < 8. Such a
// colour would pack to zero and read as the key. Each channel is then raised to at least 10: {5,
// 3, 0} becomes {10, 10, 10}. OutlineColour {22, 18, 14} passes unchanged, since 22 >> 3 is 2.
Rgb KeepVisible(Rgb c) {
  if ((c.r >> 3) == 0 && (c.g >> 2) == 0 && (c.b >> 3) == 0)
    return Rgb{uint8_t(std::max<int>(c.r, 10)), uint8_t(std::max<int>(c.g, 10)),
               uint8_t(std::max<int>(c.b, 10))};
  return c;
}

std::vector<unsigned char> EncodeBmp(const Canvas& canvas, bool keyed) {
  const int w = canvas.Width(), h = canvas.Height();
  // Each row is padded to a multiple of 4 bytes: width 30 gives 90 bytes, and (90 + 3) & ~3 makes
  // 92.
  const uint32_t stride = (uint32_t(w) * 3 + 3) & ~3u;
  const uint32_t dataSize = stride * uint32_t(h);
  std::vector<unsigned char> out(54 + dataSize, 0);
  out[0] = 'B', out[1] = 'M';
  Put32(out, 2, uint32_t(out.size()));
  Put32(out, 10, 54);          // pixel data offset
  Put32(out, 14, 40);          // BITMAPINFOHEADER
  Put32(out, 18, uint32_t(w));
  Put32(out, 22, uint32_t(h)); // positive: bottom-up
  Put16(out, 26, 1);           // planes
  Put16(out, 28, 24);          // bits per pixel
  Put32(out, 30, 0);           // BI_RGB, uncompressed
  Put32(out, 34, dataSize);
  Put32(out, 38, 2835);        // 72 dpi
  Put32(out, 42, 2835);
  for (int y = 0; y < h; ++y) {
    // A positive height in the header means the last file row is the top, so canvas row y goes to
    // file row h - 1 - y.
    size_t row = 54 + size_t(h - 1 - y) * stride;
    for (int x = 0; x < w; ++x) {
      // Transparent pixels are written as (0, 0, 0) whatever colour they still hold.
      Rgb c = canvas.Opaque(x, y) ? canvas.Get(x, y) : Rgb{};
      if (keyed && canvas.Opaque(x, y)) c = KeepVisible(c);
      out[row + 3 * x] = c.b, out[row + 3 * x + 1] = c.g, out[row + 3 * x + 2] = c.r;
    }
  }
  return out;
}

bool WriteBmp(const std::string& path, const Canvas& canvas, bool keyed) {
  const std::vector<unsigned char> bytes = EncodeBmp(canvas, keyed);
  // If opening fails, the write leaves the stream failed too, so the single check covers both open
  // and write errors.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) {
    std::cerr << "cannot write " << path << "\n";
    return false;
  }
  return true;
}

}  // namespace assets
