// Bitmap surfaces: loading, the missing-bitmap path, colour keys, blits, release.
#include <fstream>
#include "display/DirectDrawInit.h"
#include "tests/Fixture.h"

namespace {

// One table row: the bitmap files removed, the surface name and caption expected in the first
// message box, and the file that stderr should name.
struct TMissingCase {
  std::vector<std::string> Removed;  // file names taken away; "*" for all
  std::string Named;
  std::string Caption;
  std::string File;  // the file of the named surface
};

class MissingBitmaps : public ::testing::TestWithParam<TMissingCase> {};

// Loading is expected to stop at the first failed bitmap, so there are exactly two boxes: the
// surface's name, then the general failure message.
TEST_P(MissingBitmaps, NameTheFirstInCheckOrderAndStop) {
  TScratchDir dir;
  dir.CopyBitmaps();
  for (const std::string& f : GetParam().Removed) {
    // Removing the whole folder makes every load fail, so the row's expectation shows which
    // surface is checked first.
    if (f == "*") fs::remove_all("Bitmap");
    else fs::remove(fs::path("Bitmap") / f);
  }
  {
    // The station lives in its own block so that it is destroyed before the log file is checked
    // below.
    TGameStation s;
    s.Load();
    ASSERT_EQ(s.Host->Boxes.size(), 2u);
    EXPECT_EQ(s.Host->Boxes[0].Text, GetParam().Named);
    EXPECT_EQ(s.Host->Boxes[0].Caption, GetParam().Caption);
    EXPECT_EQ(s.Host->Boxes[1].Text, "DirectDraw can't load bitmap");
    EXPECT_EQ(s.Host->Boxes[1].Caption, "Talvo Game");
    EXPECT_EQ(s.Form->GameLoopRunning, 0);
    EXPECT_EQ(s.Form->GameState, 1);  // the loading pass still finishes
    EXPECT_TRUE(s.App().Terminated());
    // The program's line on stderr: that file, and the folder it was looked for in.
    const std::string failure = s.App().Failure();
    // The expected line joins the file name with the absolute Bitmap folder taken from the current
    // directory.
    EXPECT_NE(failure.find(GetParam().File + ": it is not in " + (fs::current_path() / "Bitmap").string()),
              std::string::npos)
        << failure;
  }
  EXPECT_TRUE(fs::exists("log.txt"));  // the stop is clean and writes the log
}

// Prints only the surface name, so a failing row is reported by that name.
void PrintTo(const TMissingCase& c, std::ostream* os) { *os << c.Named; }

// The second row removes both BG1.bmp and maze.bmp but expects only lpDDSBG1Bit, which requires
// BG1 to be checked before maze.
INSTANTIATE_TEST_SUITE_P(
    Table, MissingBitmaps,
    ::testing::Values(TMissingCase{{"*"}, "lpDDSMainMenuBit", "Talvo", "MainMenu.bmp"},
                      TMissingCase{{"BG1.bmp", "maze.bmp"}, "lpDDSBG1Bit", "Talvo", "BG1.bmp"},
                      TMissingCase{{"Fire1.bmp"}, "lpDDSFier1", "Talvo Game", "Fire1.bmp"},
                      TMissingCase{{"TrainHouse2.bmp"}, "lpDDSTrainHouse2Bit", "Talvo Game", "TrainHouse2.bmp"},
                      TMissingCase{{"BgBrush.bmp"}, "lpDDSBgBrush", "Talvo", "BgBrush.bmp"}));

// A file that is there but not a whole bitmap takes the same path.
TEST(BadBitmaps, EmptyTruncatedOrCorruptFilesAreMissing) {
  // The cuts keep 0 bytes, 20 bytes (inside the header) and 3000 bytes (a header with its rows cut
  // short).
  const std::vector<std::pair<std::string, size_t>> cuts = {{"empty", 0}, {"header", 20}, {"rows", 3000}};
  for (const auto& [what, keep] : cuts) {
    // Each cut gets a fresh scratch folder, so earlier cuts do not carry over.
    TScratchDir dir;
    dir.CopyBitmaps();
    fs::resize_file("Bitmap/maze.bmp", keep);
    TGameStation s;
    s.Load();
    ASSERT_FALSE(s.Host->Boxes.empty()) << what;
    EXPECT_EQ(s.Host->Boxes[0].Text, "lpDDSMazeBit") << what;
    // The file is there: the line names it whole and says it cannot be read.
    EXPECT_NE(s.App().Failure().find((fs::current_path() / "Bitmap" / "maze.bmp").string() + ": it is no bitmap"),
              std::string::npos)
        << s.App().Failure();
  }
  TScratchDir dir;
  dir.CopyBitmaps();
  {
    // Opening for both input and output overwrites bytes in place without truncating the file.
    std::fstream f("Bitmap/map02.bmp", std::ios::in | std::ios::out | std::ios::binary);
    // In the BMP layout, the 32-bit width starts at offset 18 and the height follows at 22.
    f.seekp(18);
    const char huge[8] = {'\xff', '\xff', '\xff', '\x7f', '\xff', '\xff', '\xff', '\x7f'};
    f.write(huge, 8);  // width and height near 2^31
  }
  TGameStation s;
  s.Load();
  ASSERT_FALSE(s.Host->Boxes.empty());
  EXPECT_EQ(s.Host->Boxes[0].Text, "lpDDSMapBit");
}

TEST(Surfaces, AllLoadWithTheirKeysAndSizes) {
  TScratchDir dir;
  TGameStation s;
  s.Load();
  // The streamed message indexes Boxes[0], but it is only built when the assertion fails, and then
  // at least one box exists.
  ASSERT_TRUE(s.Host->Boxes.empty()) << s.Host->Boxes[0].Caption << ": " << s.Host->Boxes[0].Text;
  TFormMain& form = *s.Form;
  EXPECT_EQ(form.lpDDSMapBit->Width(), 1400);
  EXPECT_EQ(form.lpDDSMapBit->Height(), 1400);
  EXPECT_EQ(form.lpDDSBG1Bit->Width(), 640);
  EXPECT_TRUE(form.lpDDSMainMenuBit->HasColorKey());
  EXPECT_TRUE(form.lpDDSBgBrush->HasColorKey());
  for (IDirectDrawSurface* unkeyed : {form.lpDDSMazeBit, form.lpDDSMapBit, form.lpDDSBG1Bit,
                                      form.lpDDSTalvoIcons, form.lpDDSLittleMap, form.lpDDSPixelLittleMap})
    EXPECT_FALSE(unkeyed->HasColorKey());
  EXPECT_EQ(MatchSurfaceColor(form.lpDDSHut1Bit, 0x000000), 0u);
}

TEST(Surfaces, ReleaseClearsEveryPointerAndIsSafeTwice) {
  TScratchDir dir;
  TGameStation s;
  s.Load();
  s.Form->ReleaseSurfaces();
  EXPECT_EQ(s.Form->PrimarySurface, nullptr);
  EXPECT_EQ(s.Form->BackSurface, nullptr);
  EXPECT_EQ(s.Form->lpDDSMapBit, nullptr);
  EXPECT_EQ(s.Form->DirectDraw, nullptr);
  // A second release on already-cleared pointers must complete without error.
  s.Form->ReleaseSurfaces();
}

TEST(Surfaces, RestoreBringsBackLostBitmaps) {
  TScratchDir dir;
  TGameStation s;
  s.Load();
  IDirectDrawSurface* hut = s.Form->lpDDSHut1Bit;
  // The pixel is read before it is overwritten, so the later check can tell whether the restore
  // reloaded the file.
  const uint16_t before = hut->Pixel(60, 60);
  hut->Pixels()[60 * hut->Width() + 60] = 0x1234;
  hut->SetLost(true);
  s.Form->PrimarySurface->SetLost(true);
  const TRect cell{0, 0, 120, 120};
  // A blit from a lost source surface reports DDERR_SURFACELOST until it is restored.
  EXPECT_EQ(s.Form->BackSurface->BltFast(0, 0, hut, &cell, DDBLTFAST_SRCCOLORKEY), DDERR_SURFACELOST);
  // Restoring must bring back both the bitmap's pixels and its colour key, so the same keyed blit
  // then succeeds.
  EXPECT_EQ(s.Form->RestoreAll(), DD_OK);
  EXPECT_EQ(hut->Pixel(60, 60), before);
  EXPECT_TRUE(hut->HasColorKey());
  EXPECT_EQ(s.Form->BackSurface->BltFast(0, 0, hut, &cell, DDBLTFAST_SRCCOLORKEY), DD_OK);
}

}  // namespace
