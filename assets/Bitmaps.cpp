// talvo-assets: writes the game's 33 bitmaps into RUNDIR/Bitmap.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "assets/Art.h"
#include "assets/Assets.h"
#include "assets/BmpWriter.h"

namespace assets {

// Only owner 0 is blue; every other value, negative ones included, gives red. The dark and light
// variants below follow the same test.
Rgb TeamColour(int owner) { return owner == 0 ? Rgb{40, 96, 224} : Rgb{212, 40, 36}; }
Rgb TeamDark(int owner) { return owner == 0 ? Rgb{22, 52, 140} : Rgb{128, 22, 20}; }
Rgb TeamLight(int owner) { return owner == 0 ? Rgb{120, 170, 255} : Rgb{255, 120, 100}; }

namespace {

// The map is drawn once and shrunk into LittleMap before it is moved into the list. Reversing the
// two push_backs would shrink a moved-from canvas. Unkeyed entries keep their colours as drawn,
// with no black lifting.
std::vector<Picture> WorldPictures() {
  std::vector<Picture> out;
  Canvas map = DrawMap();
  out.push_back({"LittleMap.bmp", DrawLittleMap(map), false});
  out.push_back({"map02.bmp", std::move(map), false});
  out.push_back({"maze.bmp", DrawPanel(), false});
  out.push_back({"tree2.bmp", DrawTree(), true});
  out.push_back({"UnitSymbol.bmp", DrawUnitSymbols(), true});
  out.push_back({"BgBrush.bmp", DrawPlacementTiles(), true});
  out.push_back({"PixelLittleMap.bmp", DrawMiniMapDots(), false});
  return out;
}

// Only the hut, lumber house and train house get two sheets, for owners 0 and 1. The other four
// get one 120 x 120 picture for owner 0.
std::vector<Picture> BuildingPictures() {
  std::vector<Picture> out;
  out.push_back({"Hut1.bmp", DrawBuildingSheet(Building::Hut, 0), true});
  out.push_back({"Hut2.bmp", DrawBuildingSheet(Building::Hut, 1), true});
  out.push_back({"LumberHouse1.bmp", DrawBuildingSheet(Building::LumberHouse, 0), true});
  out.push_back({"LumberHouse2.bmp", DrawBuildingSheet(Building::LumberHouse, 1), true});
  out.push_back({"TrainHouse1.bmp", DrawBuildingSheet(Building::TrainHouse, 0), true});
  out.push_back({"TrainHouse2.bmp", DrawBuildingSheet(Building::TrainHouse, 1), true});
  out.push_back({"GoldHouse.bmp", DrawBuilding(Building::GoldHouse, 0), true});
  out.push_back({"HorseHouse.bmp", DrawBuilding(Building::HorseHouse, 0), true});
  out.push_back({"ProduceHouse.bmp", DrawBuilding(Building::ProduceHouse, 0), true});
  out.push_back({"StrongMagicHouse.bmp", DrawBuilding(Building::StrongMagicHouse, 0), true});
  return out;
}

std::vector<Picture> UnitAndEffectPictures() {
  std::vector<Picture> out;
  out.push_back({"man1.bmp", DrawManSheet(false, 0), true});
  out.push_back({"man2.bmp", DrawManSheet(false, 1), true});
  out.push_back({"soilder.bmp", DrawManSheet(true, 0), true});
  out.push_back({"soilder2.bmp", DrawManSheet(true, 1), true});
  out.push_back({"Fire1.bmp", DrawFireStrip(), true});
  out.push_back({"Bomp.bmp", DrawBuildingExplosion(), true});
  out.push_back({"BompMan.bmp", DrawManExplosion(), true});
  out.push_back({"MouseCursor.bmp", DrawCursorSheet(), true});
  out.push_back({"TalvoIcon.bmp", DrawIconSheet(), false});
  return out;
}

// WriteBmp is called before the && test, so one failed file does not stop the rest. The result is
// false if any write failed.
bool WriteAll(const std::string& dir, const std::vector<Picture>& pictures) {
  bool ok = true;
  for (const Picture& p : pictures) ok = WriteBmp(dir + "/" + p.file, p.canvas, p.keyed) && ok;
  return ok;
}

}  // namespace

// Only a failure to create the folder stops the run early. After that, every group is drawn and
// written, even when an earlier group failed.
bool WriteBitmaps(const std::string& runDir) {
  const std::string dir = runDir + "/Bitmap";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::cerr << "cannot create " << dir << ": " << ec.message() << "\n";
    return false;
  }
  bool ok = WriteAll(dir, DrawMenuPictures());
  ok = WriteAll(dir, WorldPictures()) && ok;
  ok = WriteAll(dir, BuildingPictures()) && ok;
  ok = WriteAll(dir, UnitAndEffectPictures()) && ok;
  return ok;
}

}  // namespace assets
