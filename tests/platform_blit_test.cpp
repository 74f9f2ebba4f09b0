// Surfaces of the layer: keyed and unkeyed blits, the rectangle rule, flips.
#include <gtest/gtest.h>
#include "platform/Application.h"
#include "platform/DDraw.h"
#include "platform/Station.h"
#include "platform/TestHost.h"

namespace {

struct BlitTest : ::testing::Test {
  // Builds a 100 x 80 target filled with 0xABCD and a 4 x 2 sprite keyed on black, both offscreen
  // surfaces from one DirectDraw object that each test then blits between.
  BlitTest() : station(std::make_unique<TTestHost>()) {
    station.Activate();
    IDirectDraw* dd = nullptr;
    DirectDrawCreate(nullptr, &dd, nullptr);
    draw = dd;
    DDSURFACEDESC d;
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    d.dwWidth = 100, d.dwHeight = 80;
    dd->CreateSurface(&d, &target, nullptr);
    // The same descriptor is reused, so only the size changes and the sprite is offscreen too.
    d.dwWidth = 4, d.dwHeight = 2;
    dd->CreateSurface(&d, &sprite, nullptr);
    // Sprite: a black pixel at (1, 0), colours elsewhere.
    const uint16_t pixels[8] = {0xF800, 0x0000, 0x07E0, 0x001F, 0x1111, 0x2222, 0x3333, 0x4444};
    // Row-major, 4 pixels wide: index 1 is (1, 0), the black pixel, and index 7 is (3, 1), holding
    // 0x4444.
    std::copy(pixels, pixels + 8, sprite->Pixels());
    // 0xABCD marks pixels no blit has reached; TargetUntouched checks all 8000 of them against it.
    std::fill(target->Pixels(), target->Pixels() + 100 * 80, uint16_t(0xABCD));
    DDCOLORKEY black;
    sprite->SetColorKey(DDCKEY_SRCBLT, &black);
  }
  // The surfaces are released before the DirectDraw object that created them.
  ~BlitTest() override {
    target->Release();
    sprite->Release();
    draw->Release();
  }
  bool TargetUntouched() const {
    for (int i = 0; i < 100 * 80; ++i)
      if (target->Pixels()[i] != 0xABCD) return false;
    return true;
  }
  TStation station;
  IDirectDraw* draw = nullptr;
  IDirectDrawSurface* target = nullptr;
  IDirectDrawSurface* sprite = nullptr;
};

// Sprite pixel (x, y) lands at (10 + x, 20 + y): (1, 0) goes to (11, 20) and (3, 1) to (13, 21).
TEST_F(BlitTest, KeyedBlitLeavesBlackOut) {
  ASSERT_EQ(target->BltFast(10, 20, sprite, nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK);
  EXPECT_EQ(target->Pixel(10, 20), 0xF800);
  EXPECT_EQ(target->Pixel(11, 20), 0xABCD);  // black was left out
  EXPECT_EQ(target->Pixel(13, 21), 0x4444);
  // A second blit to the same spot without the key overwrites what the first left out.
  ASSERT_EQ(target->BltFast(10, 20, sprite, nullptr, DDBLTFAST_NOCOLORKEY), DD_OK);
  EXPECT_EQ(target->Pixel(11, 20), 0x0000);  // unkeyed: black copied
}

// The 21-pixel row has black at x = 3, 7, 11, 15 and 19, so the key must hold across a row several
// times the sprite's width.
TEST_F(BlitTest, KeyedBlitOfAWideRowLeavesEveryBlackPixelOut) {
  DDSURFACEDESC d;
  d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  d.dwWidth = 21, d.dwHeight = 1;
  IDirectDrawSurface* row = nullptr;
  ASSERT_EQ(draw->CreateSurface(&d, &row, nullptr), DD_OK);
  // 0x100 + x keeps every other pixel distinct and non-black, so each column can be checked on its
  // own.
  for (int x = 0; x < 21; ++x) row->Pixels()[x] = (x % 4 == 3) ? 0 : uint16_t(0x100 + x);
  DDCOLORKEY black;
  row->SetColorKey(DDCKEY_SRCBLT, &black);
  ASSERT_EQ(target->BltFast(5, 7, row, nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK);
  for (int x = 0; x < 21; ++x)
    EXPECT_EQ(target->Pixel(5 + x, 7), (x % 4 == 3) ? 0xABCD : 0x100 + x) << x;
  row->Release();
}

TEST_F(BlitTest, RectangleNotWhollyInsideFailsAndDrawsNothing) {
  const struct {
    DWORD x, y;
    TRect source;
  } cases[] = {
      {0, 0, {0, 0, 0, 2}},       // empty
      {0, 0, {2, 0, 1, 2}},       // inverted
      {0, 0, {0, 0, 5, 2}},       // past the source's right edge
      {0, 0, {-1, 0, 2, 2}},      // before the source's left edge
      {97, 0, {0, 0, 4, 2}},      // one column past the target's right edge
      {0, 79, {0, 0, 4, 2}},      // one row past the target's bottom
      {0xFFFFFFFEu, 0, {0, 0, 4, 2}},  // a negative position seen unsigned
  };
  for (const auto& c : cases) {
    // Every case must fail with DDERR_INVALIDRECT and leave all 8000 pixels at 0xABCD.
    EXPECT_EQ(target->BltFast(c.x, c.y, sprite, &c.source, DDBLTFAST_SRCCOLORKEY), DDERR_INVALIDRECT);
    EXPECT_TRUE(TargetUntouched());
  }
  const TRect whole{0, 0, 4, 2};
  // 96 + 4 = 100 and 78 + 2 = 80, so the sprite ends exactly on the target's last column and row
  // and succeeds.
  EXPECT_EQ(target->BltFast(96, 78, sprite, &whole, 0), DD_OK);  // exactly at the corner
}

TEST_F(BlitTest, StillDrawingAndLostAreReported) {
  // With a count of 2, the next two blits report still drawing and the third goes through.
  target->SetStillDrawing(2);
  EXPECT_EQ(target->BltFast(0, 0, sprite, nullptr, 0), DDERR_WASSTILLDRAWING);
  EXPECT_EQ(target->BltFast(0, 0, sprite, nullptr, 0), DDERR_WASSTILLDRAWING);
  EXPECT_EQ(target->BltFast(0, 0, sprite, nullptr, 0), DD_OK);
  // A lost source fails the blit until Restore is called.
  sprite->SetLost(true);
  EXPECT_EQ(target->BltFast(0, 0, sprite, nullptr, 0), DDERR_SURFACELOST);
  sprite->Restore();
  EXPECT_EQ(target->BltFast(0, 0, sprite, nullptr, 0), DD_OK);
}

// SetDisplayMode fails before exclusive full-screen cooperation; after it only 640 x 480 at 16
// bits is accepted.
TEST(DisplayMode, OnlyExclusive640x480x16) {
  TStation station(std::make_unique<TTestHost>());
  station.Activate();
  IDirectDraw* dd = nullptr;
  ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
  TForm window(station);
  EXPECT_NE(dd->SetDisplayMode(640, 480, 16), DD_OK);  // not exclusive yet
  dd->SetCooperativeLevel(&window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
  EXPECT_EQ(dd->SetDisplayMode(800, 600, 16), DDERR_UNSUPPORTEDMODE);
  EXPECT_EQ(dd->SetDisplayMode(640, 480, 32), DDERR_UNSUPPORTEDMODE);
  EXPECT_EQ(dd->SetDisplayMode(640, 480, 16), DD_OK);
  DDSURFACEDESC d;
  d.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  d.dwBackBufferCount = 1;
  IDirectDrawSurface* primary = nullptr;
  ASSERT_EQ(dd->CreateSurface(&d, &primary, nullptr), DD_OK);
  DDSCAPS caps;
  caps.dwCaps = DDSCAPS_BACKBUFFER;
  IDirectDrawSurface* back = nullptr;
  ASSERT_EQ(primary->GetAttachedSurface(&caps, &back), DD_OK);
  back->Pixels()[0] = 0x1234;
  // After the flip the primary shows the back buffer's pixels, and the test host counts the flip
  // and keeps the frame it was shown.
  ASSERT_EQ(primary->Flip(nullptr, 0), DD_OK);
  EXPECT_EQ(primary->Pixel(0, 0), 0x1234);  // the back buffer is now shown
  auto* host = static_cast<TTestHost*>(&station.Host());
  EXPECT_EQ(host->Flips, 1);
  EXPECT_EQ(host->LastFrame[0], 0x1234);
  primary->Release();
  dd->Release();
}

}  // namespace
