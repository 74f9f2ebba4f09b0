// Writes a canvas as an uncompressed 24-bit Windows bitmap (bottom-up rows,
// each padded to 4 bytes).
#pragma once
#include <string>
#include <vector>

#include "assets/Canvas.h"

namespace assets {

// keyed: the picture is drawn with black as its transparent colour.
// Transparent pixels become exactly (0, 0, 0); an opaque pixel that would
// turn black in 16-bit RGB 565 is lifted to stay visible. Unkeyed pictures
// are written as they are (transparent pixels, if any, as black).
std::vector<unsigned char> EncodeBmp(const Canvas& canvas, bool keyed);
bool WriteBmp(const std::string& path, const Canvas& canvas, bool keyed);

// The colour an opaque pixel of a keyed picture is stored as.
Rgb KeepVisible(Rgb c);

}  // namespace assets
