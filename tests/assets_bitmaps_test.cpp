// The generated bitmaps in the run folder: names, sizes, format, colour-key
// safety and that every cell the game cuts out of a sheet holds a picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include "tests/kit/Scratch.h"

namespace {

// ok is set only when the header was read and every row of pixel data fits inside the bytes.
struct Bmp {
  bool ok = false;
  int width = 0, height = 0, bitsPerPixel = 0, compression = -1;
  std::vector<uint8_t> bytes;
  uint32_t dataOffset = 0;

  // (r, g, b) of the pixel at (x, y), y counted from the top.
  void Pixel(int x, int y, int* r, int* g, int* b) const {
    // 24-bit rows are padded to a multiple of 4 bytes: a width of 30 gives 90 bytes, which rounds
    // up to 92.
    const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    // Rows are stored bottom-up, so y counted from the top is row height-1-y; each pixel is stored
    // as blue, green, red.
    const size_t at = dataOffset + size_t(height - 1 - y) * stride + size_t(x) * 3;
    *b = bytes[at], *g = bytes[at + 1], *r = bytes[at + 2];
  }
  bool Black(int x, int y) const {
    int r, g, b;
    Pixel(x, y, &r, &g, &b);
    return r == 0 && g == 0 && b == 0;
  }
};

// Reads n bytes at `at` as a little-endian number: the bytes 0x36 0x00 0x00 0x00 give 54.
uint32_t Le(const std::vector<uint8_t>& v, size_t at, int n) {
  uint32_t out = 0;
  for (int i = n - 1; i >= 0; --i) out = out << 8 | v[at + i];
  return out;
}

// A file shorter than the 54-byte headers, or one that does not begin with "BM", comes back with
// ok false. The data offset is read at 10, width at 18, height at 22, bit count at 28 and
// compression at 30.
Bmp Load(const std::string& name) {
  Bmp bmp;
  const std::string bytes = ReadFile(RunDir() / "Bitmap" / name);
  bmp.bytes.assign(bytes.begin(), bytes.end());
  if (bmp.bytes.size() < 54 || bmp.bytes[0] != 'B' || bmp.bytes[1] != 'M') return bmp;
  bmp.dataOffset = Le(bmp.bytes, 10, 4);
  // Read through int32_t, a negative width or height stays negative and leaves ok false.
  bmp.width = int32_t(Le(bmp.bytes, 18, 4));
  bmp.height = int32_t(Le(bmp.bytes, 22, 4));
  bmp.bitsPerPixel = int(Le(bmp.bytes, 28, 2));
  bmp.compression = int(Le(bmp.bytes, 30, 4));
  // A non-positive width is clamped to 0 so the stride cannot wrap before ok rejects the file.
  const size_t stride = (size_t(bmp.width > 0 ? bmp.width : 0) * 3 + 3) & ~size_t(3);
  bmp.ok = bmp.width > 0 && bmp.height > 0 &&
           bmp.bytes.size() >= bmp.dataOffset + stride * size_t(bmp.height);
  return bmp;
}

// keyed: black is the sheet's transparent colour, so its other pixels must stay visible.
struct Sheet {
  const char* name;
  int width, height;
  bool keyed;
};

// Sizes that follow from the rectangles the game reads out of each file.
const Sheet kSheets[] = {
    {"MainMenu.bmp", 320, 335, true},         {"SinglePlayerMenu.bmp", 320, 268, true},
    {"MultiPlayerMenu.bmp", 320, 201, true},  {"ConfirmMenu.bmp", 320, 134, true},
    {"LANMenu.bmp", 320, 335, true},          {"WaitForStartMenu.bmp", 320, 134, true},
    {"maze.bmp", 128, 480, false},            {"map02.bmp", 1400, 1400, false},
    {"BG1.bmp", 640, 480, false},             {"Fire1.bmp", 112, 23, true},
    {"Bomp.bmp", 600, 120, true},             {"BompMan.bmp", 440, 40, true},
    {"Hut1.bmp", 720, 120, true},             {"TrainHouse1.bmp", 720, 120, true},
    {"LumberHouse1.bmp", 720, 120, true},     {"Hut2.bmp", 720, 120, true},
    {"TrainHouse2.bmp", 720, 120, true},      {"LumberHouse2.bmp", 720, 120, true},
    {"StrongMagicHouse.bmp", 120, 120, true}, {"GoldHouse.bmp", 120, 120, true},
    {"ProduceHouse.bmp", 120, 120, true},     {"HorseHouse.bmp", 120, 120, true},
    {"man1.bmp", 800, 960, true},             {"man2.bmp", 800, 960, true},
    {"soilder.bmp", 800, 960, true},          {"soilder2.bmp", 800, 960, true},
    {"tree2.bmp", 90, 92, true},              {"MouseCursor.bmp", 2016, 160, true},
    {"UnitSymbol.bmp", 30, 10, true},         {"TalvoIcon.bmp", 60, 510, false},
    {"BgBrush.bmp", 80, 40, true},            {"LittleMap.bmp", 70, 70, false},
    {"PixelLittleMap.bmp", 2, 6, false},
};

TEST(AssetsBitmaps, AllThirtyThreeAreUncompressed24BitOfTheReadSize) {
  // The count ties the table to 33 files, so a sheet added to kSheets means changing this number.
  ASSERT_EQ(std::size(kSheets), 33u);
  for (const Sheet& s : kSheets) {
    SCOPED_TRACE(s.name);
    const Bmp bmp = Load(s.name);
    ASSERT_TRUE(bmp.ok);
    EXPECT_EQ(bmp.width, s.width);
    EXPECT_EQ(bmp.height, s.height);
    EXPECT_EQ(bmp.bitsPerPixel, 24);
    EXPECT_EQ(bmp.compression, 0);
  }
}

TEST(AssetsBitmaps, NoOpaquePixelOfAKeyedSheetTurnsBlackIn565) {
  for (const Sheet& s : kSheets) {
    if (!s.keyed) continue;
    SCOPED_TRACE(s.name);
    const Bmp bmp = Load(s.name);
    ASSERT_TRUE(bmp.ok);
    int bad = 0, opaque = 0;
    for (int y = 0; y < bmp.height; ++y)
      for (int x = 0; x < bmp.width; ++x) {
        int r, g, b;
        bmp.Pixel(x, y, &r, &g, &b);
        // Black is the colour key and counts as transparent, not as a pixel at risk.
        if (r == 0 && g == 0 && b == 0) continue;
        ++opaque;
        // A colour becomes black in 5-6-5 when red and blue are below 8 and green is below 4: (7,
        // 3, 7) would turn transparent, (8, 0, 0) would not.
        if ((r >> 3) == 0 && (g >> 2) == 0 && (b >> 3) == 0) ++bad;
      }
    EXPECT_EQ(bad, 0);
    // An all-black keyed sheet would pass the first check, so at least one opaque pixel is
    // required.
    EXPECT_GT(opaque, 0);
  }
}

// Counts the non-black pixels of a rectangle.
int Drawn(const Bmp& bmp, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) n += !bmp.Black(x, y);
  return n;
}

// A row of count cells, each width × height, with cell i's left edge at left + i × stepX.
struct Cells {
  const char* name;
  int left, top, width, height;  // first cell
  int stepX, count;              // further cells to the right
};

// Every rectangle the drawing code blits from a keyed sheet must show
// something: frames, stages, overlays, marks, buttons, icons and tiles.
const Cells kCells[] = {
    {"Fire1.bmp", 0, 0, 14, 23, 14, 8},
    {"Bomp.bmp", 0, 0, 120, 120, 120, 5},
    {"BompMan.bmp", 0, 0, 40, 40, 40, 11},
    {"Hut1.bmp", 0, 0, 120, 120, 120, 6},
    {"Hut2.bmp", 0, 0, 120, 120, 120, 6},
    {"LumberHouse1.bmp", 0, 0, 120, 120, 120, 6},
    {"LumberHouse2.bmp", 0, 0, 120, 120, 120, 6},
    {"TrainHouse1.bmp", 0, 0, 120, 120, 120, 6},
    {"TrainHouse2.bmp", 0, 0, 120, 120, 120, 6},
    {"GoldHouse.bmp", 0, 0, 120, 120, 120, 1},
    {"HorseHouse.bmp", 0, 0, 120, 120, 120, 1},
    {"ProduceHouse.bmp", 0, 0, 120, 120, 120, 1},
    {"StrongMagicHouse.bmp", 0, 0, 120, 120, 120, 1},
    {"tree2.bmp", 0, 0, 45, 92, 45, 2},
    {"MouseCursor.bmp", 0, 0, 32, 32, 32, 60},
    {"MouseCursor.bmp", 0, 32, 32, 32, 32, 63},
    {"MouseCursor.bmp", 0, 64, 32, 32, 32, 63},
    {"MouseCursor.bmp", 0, 96, 32, 32, 32, 7},
    {"MouseCursor.bmp", 0, 128, 32, 32, 32, 16},
    {"UnitSymbol.bmp", 0, 0, 10, 10, 10, 3},
    {"BgBrush.bmp", 0, 0, 40, 40, 40, 2},
    {"man1.bmp", 283, 642, 40, 40, 40, 2},
    {"man2.bmp", 283, 642, 40, 40, 40, 2},
    {"soilder.bmp", 203, 322, 40, 40, 40, 2},
    {"soilder2.bmp", 203, 322, 40, 40, 40, 2},
};

TEST(AssetsBitmaps, EveryCellTheGameCutsOutShowsAPicture) {
  for (const Cells& c : kCells) {
    const Bmp bmp = Load(c.name);
    ASSERT_TRUE(bmp.ok) << c.name;
    // Every cell is checked even after a failure, and each failure names its cell and top edge.
    for (int i = 0; i < c.count; ++i)
      EXPECT_GT(Drawn(bmp, c.left + i * c.stepX, c.top, c.width, c.height), 0)
          << c.name << " cell " << i << " at top " << c.top;
  }
}

TEST(AssetsBitmaps, MenSheetsHoldEveryFrameOfEveryRowInEightFacings) {
  for (const char* name : {"man1.bmp", "man2.bmp", "soilder.bmp", "soilder2.bmp"}) {
    const bool soldier = name[0] == 's';
    const Bmp bmp = Load(name);
    ASSERT_TRUE(bmp.ok) << name;
    for (int row = 0; row < 24; ++row) {
      // Walking 20 frames; carrying (workers) 20 or striking (soldiers) 5;
      // chopping 7.
      const int frames = row < 8 ? 20 : row < 16 ? (soldier ? 5 : 20) : (soldier ? 0 : 7);
      for (int f = 0; f < frames; ++f)
        EXPECT_GT(Drawn(bmp, f * 40, row * 40, 40, 40), 0) << name << " row " << row << " frame " << f;
    }
  }
}

TEST(AssetsBitmaps, MenuSheetsHoldANormalAndAHighlightedHalfPerButton) {
  const std::pair<const char*, int> menus[] = {{"MainMenu.bmp", 5},    {"SinglePlayerMenu.bmp", 4},
                                               {"MultiPlayerMenu.bmp", 3}, {"ConfirmMenu.bmp", 2},
                                               {"LANMenu.bmp", 5},     {"WaitForStartMenu.bmp", 2}};
  for (const auto& [name, buttons] : menus) {
    const Bmp bmp = Load(name);
    ASSERT_TRUE(bmp.ok) << name;
    for (int i = 0; i < buttons; ++i) {
      // Each button is a band 67 pixels high. The normal half spans x 0–159 and the highlighted
      // half starts at x 161 and is 159 wide, so column 160 goes unchecked; more than half of each
      // half must be non-black.
      EXPECT_GT(Drawn(bmp, 0, 67 * i, 160, 67), 160 * 67 / 2) << name << " button " << i;
      EXPECT_GT(Drawn(bmp, 161, 67 * i, 159, 67), 159 * 67 / 2) << name << " highlight " << i;
    }
  }
}

TEST(AssetsBitmaps, FacingsOfAManDiffer) {
  // The eight walk rows must not be copies of one another: a player reads
  // the facing from the picture.
  const Bmp bmp = Load("man1.bmp");
  ASSERT_TRUE(bmp.ok);
  // Compares frame 0 of every pair of the eight walk rows once, 28 pairs in all; more than 20 of
  // the 1600 pixels must differ.
  for (int a = 0; a < 8; ++a)
    for (int b = a + 1; b < 8; ++b) {
      int differ = 0;
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
          int r1, g1, b1, r2, g2, b2;
          bmp.Pixel(x, a * 40 + y, &r1, &g1, &b1);
          bmp.Pixel(x, b * 40 + y, &r2, &g2, &b2);
          differ += r1 != r2 || g1 != g2 || b1 != b2;
        }
      EXPECT_GT(differ, 20) << "rows " << a << " and " << b;
    }
}

TEST(AssetsBitmaps, MiniMapDotsAreOtherSideTreeAndOwnSide) {
  const Bmp bmp = Load("PixelLittleMap.bmp");
  ASSERT_TRUE(bmp.ok);
  int r, g, b;
  // The 2 × 6 sheet holds three 2 × 2 dots at y 0, 2 and 4; each dot's four pixels must match its
  // top-left pixel.
  for (int y = 0; y < 6; y += 2)
    for (int i = 0; i < 4; ++i) {
      int r2, g2, b2;
      bmp.Pixel(0, y, &r, &g, &b);
      bmp.Pixel(i % 2, y + i / 2, &r2, &g2, &b2);
      EXPECT_TRUE(r == r2 && g == g2 && b == b2) << "dot at y " << y << " is one colour";
    }
  bmp.Pixel(0, 0, &r, &g, &b);
  // The first dot's red must exceed its green by more than 100.
  EXPECT_GT(r, g + 100);  // the other side: red
  bmp.Pixel(0, 2, &r, &g, &b);
  EXPECT_GT(g, r);  // a tree: green
  EXPECT_GT(g, b);
}

}  // namespace
