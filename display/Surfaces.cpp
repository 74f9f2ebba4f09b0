// The 33 bitmap surfaces: loading, checking, colour keys, release, restore.
#include <filesystem>
#include <iterator>
#include <string>
#include "display/DirectDrawInit.h"
#include "shell/Talvodraw.h"

namespace {

namespace fs = std::filesystem;

using TSurfaceField = IDirectDrawSurface* TFormMain::*;

// One bitmap surface: the form member it fills, its file relative to the start folder, and whether
// it gets the black colour key; load, failure messages and restore all read this table.
struct TBitmapFile {
  TSurfaceField Field;
  const char* Path;
  bool Keyed;
};

// In load order.
const TBitmapFile kFiles[] = {
    {&TFormMain::lpDDSMainMenuBit, ".\\Bitmap\\MainMenu.bmp", true},
    {&TFormMain::lpDDSSinglePlayerMenuBit, ".\\Bitmap\\SinglePlayerMenu.bmp", true},
    {&TFormMain::lpDDSMultiPlayerMenuBit, ".\\Bitmap\\MultiPlayerMenu.bmp", true},
    {&TFormMain::lpDDSConfirmMenuBit, ".\\Bitmap\\ConfirmMenu.bmp", true},
    {&TFormMain::lpDDSLANMenuBit, ".\\Bitmap\\LANMenu.bmp", true},
    {&TFormMain::lpDDSWaitForStartMenuBit, ".\\Bitmap\\WaitForStartMenu.bmp", true},
    {&TFormMain::lpDDSMazeBit, ".\\Bitmap\\maze.bmp", false},
    {&TFormMain::lpDDSMapBit, ".\\Bitmap\\map02.bmp", false},
    {&TFormMain::lpDDSBG1Bit, ".\\Bitmap\\BG1.bmp", false},
    {&TFormMain::lpDDSHut1Bit, ".\\Bitmap\\Hut1.bmp", true},
    {&TFormMain::lpDDSFier1, ".\\Bitmap\\Fire1.bmp", true},
    {&TFormMain::lpDDSBomp, ".\\Bitmap\\Bomp.bmp", true},
    {&TFormMain::lpDDSBompMan, ".\\Bitmap\\BompMan.bmp", true},
    {&TFormMain::lpDDSHut2Bit, ".\\Bitmap\\Hut2.bmp", true},
    {&TFormMain::lpDDSStrongMagicHouseBit, ".\\Bitmap\\StrongMagicHouse.bmp", true},
    {&TFormMain::lpDDSGoldHouseBit, ".\\Bitmap\\GoldHouse.bmp", true},
    {&TFormMain::lpDDSProduceHouseBit, ".\\Bitmap\\ProduceHouse.bmp", true},
    {&TFormMain::lpDDSTrainHouse1Bit, ".\\Bitmap\\TrainHouse1.bmp", true},
    {&TFormMain::lpDDSTrainHouse2Bit, ".\\Bitmap\\TrainHouse2.bmp", true},
    {&TFormMain::lpDDSHorseHouseBit, ".\\Bitmap\\HorseHouse.bmp", true},
    {&TFormMain::lpDDSLumberHouse1Bit, ".\\Bitmap\\LumberHouse1.bmp", true},
    {&TFormMain::lpDDSLumberHouse2Bit, ".\\Bitmap\\LumberHouse2.bmp", true},
    {&TFormMain::lpDDSMan1Bit, ".\\Bitmap\\man1.bmp", true},
    {&TFormMain::lpDDSMan2Bit, ".\\Bitmap\\man2.bmp", true},
    {&TFormMain::lpDDSSoldier, ".\\Bitmap\\soilder.bmp", true},
    {&TFormMain::lpDDSSoldier2, ".\\Bitmap\\soilder2.bmp", true},
    {&TFormMain::lpDDSTree2Bit, ".\\Bitmap\\tree2.bmp", true},
    {&TFormMain::lpDDSBgBrush, ".\\Bitmap\\BgBrush.bmp", true},
    {&TFormMain::lpDDSLittleMap, ".\\Bitmap\\LittleMap.bmp", false},
    {&TFormMain::lpDDSPixelLittleMap, ".\\Bitmap\\PixelLittleMap.bmp", false},
    {&TFormMain::lpDDSTalvoCursor, ".\\Bitmap\\MouseCursor.bmp", true},
    {&TFormMain::lpDDSUnitSymbol, ".\\Bitmap\\UnitSymbol.bmp", true},
    {&TFormMain::lpDDSTalvoIcons, ".\\Bitmap\\TalvoIcon.bmp", false},
};

// A member tested after loading, with the text shown when it is still null.
struct TCheck {
  TSurfaceField Field;
  const char* Name;
  bool GameBox;  // shown by the game message box rather than a plain one
};

// In check order: the first missing surface is the one named.
const TCheck kChecks[] = {
    {&TFormMain::lpDDSMainMenuBit, "lpDDSMainMenuBit", false},
    {&TFormMain::lpDDSBG1Bit, "lpDDSBG1Bit", false},
    {&TFormMain::lpDDSSinglePlayerMenuBit, "lpDDSSinglePlayerMenuBit", false},
    {&TFormMain::lpDDSMultiPlayerMenuBit, "lpDDSMultiPlayerMenuBit", false},
    {&TFormMain::lpDDSConfirmMenuBit, "lpDDSConfirmMenuBit", false},
    {&TFormMain::lpDDSLANMenuBit, "lpDDSLANMenuBit", false},
    {&TFormMain::lpDDSWaitForStartMenuBit, "lpDDSWaitForStartMenuBit", false},
    {&TFormMain::lpDDSMazeBit, "lpDDSMazeBit", false},
    {&TFormMain::lpDDSMapBit, "lpDDSMapBit", false},
    {&TFormMain::lpDDSHut1Bit, "lpDDSHut1Bit", false},
    {&TFormMain::lpDDSFier1, "lpDDSFier1", true},
    {&TFormMain::lpDDSBomp, "lpDDSBomp", true},
    {&TFormMain::lpDDSBompMan, "lpDDSBompMan", true},
    {&TFormMain::lpDDSHut2Bit, "lpDDSHut2Bit", false},
    {&TFormMain::lpDDSStrongMagicHouseBit, "lpDDSStrongMagicHouseBit", false},
    {&TFormMain::lpDDSGoldHouseBit, "lpDDSGoldHouseBit", false},
    {&TFormMain::lpDDSProduceHouseBit, "lpDDSProduceHouseBit", false},
    {&TFormMain::lpDDSTrainHouse1Bit, "lpDDSTrainHouse1Bit", false},
    {&TFormMain::lpDDSTrainHouse2Bit, "lpDDSTrainHouse2Bit", true},
    {&TFormMain::lpDDSHorseHouseBit, "lpDDSHorseHouseBit", false},
    {&TFormMain::lpDDSLumberHouse1Bit, "lpDDSLumberHouse1Bit", false},
    {&TFormMain::lpDDSLumberHouse2Bit, "lpDDSLumberHouse2Bit", true},
    {&TFormMain::lpDDSMan1Bit, "lpDDSMan1Bit", false},
    {&TFormMain::lpDDSMan2Bit, "lpDDSMan2Bit", true},
    {&TFormMain::lpDDSSoldier, "lpDDSSoldier", false},
    {&TFormMain::lpDDSSoldier2, "lpDDSSoldier2", false},
    {&TFormMain::lpDDSTree2Bit, "lpDDSTree2Bit", false},
    {&TFormMain::lpDDSTalvoCursor, "lpDDSTalvoCursor", false},
    {&TFormMain::lpDDSTalvoIcons, "lpDDSTalvoIcons", false},
    {&TFormMain::lpDDSUnitSymbol, "lpDDSUnitSymbol", false},
    {&TFormMain::lpDDSLittleMap, "lpDDSLittleMap", false},
    {&TFormMain::lpDDSPixelLittleMap, "lpDDSPixelLittleMap", false},
    {&TFormMain::lpDDSBgBrush, "lpDDSBgBrush", false},
};

// In key order.
const TSurfaceField kKeyed[] = {
    &TFormMain::lpDDSMainMenuBit, &TFormMain::lpDDSSinglePlayerMenuBit,
    &TFormMain::lpDDSMultiPlayerMenuBit, &TFormMain::lpDDSConfirmMenuBit,
    &TFormMain::lpDDSLANMenuBit, &TFormMain::lpDDSWaitForStartMenuBit, &TFormMain::lpDDSHut1Bit,
    &TFormMain::lpDDSFier1, &TFormMain::lpDDSBomp, &TFormMain::lpDDSBompMan, &TFormMain::lpDDSHut2Bit,
    &TFormMain::lpDDSStrongMagicHouseBit, &TFormMain::lpDDSGoldHouseBit,
    &TFormMain::lpDDSProduceHouseBit, &TFormMain::lpDDSTrainHouse1Bit,
    &TFormMain::lpDDSTrainHouse2Bit, &TFormMain::lpDDSHorseHouseBit,
    &TFormMain::lpDDSLumberHouse1Bit, &TFormMain::lpDDSLumberHouse2Bit, &TFormMain::lpDDSMan1Bit,
    &TFormMain::lpDDSMan2Bit, &TFormMain::lpDDSSoldier, &TFormMain::lpDDSSoldier2,
    &TFormMain::lpDDSTree2Bit, &TFormMain::lpDDSTalvoCursor, &TFormMain::lpDDSUnitSymbol,
    &TFormMain::lpDDSBgBrush,
};

// In release order, after the primary surface.
const TSurfaceField kReleased[] = {
    &TFormMain::lpDDSMainMenuBit, &TFormMain::lpDDSSinglePlayerMenuBit,
    &TFormMain::lpDDSMultiPlayerMenuBit, &TFormMain::lpDDSConfirmMenuBit,
    &TFormMain::lpDDSLANMenuBit, &TFormMain::lpDDSWaitForStartMenuBit, &TFormMain::lpDDSMazeBit,
    &TFormMain::lpDDSMapBit, &TFormMain::lpDDSFier1, &TFormMain::lpDDSBomp, &TFormMain::lpDDSBompMan,
    &TFormMain::lpDDSHut1Bit, &TFormMain::lpDDSHut2Bit, &TFormMain::lpDDSStrongMagicHouseBit,
    &TFormMain::lpDDSGoldHouseBit, &TFormMain::lpDDSProduceHouseBit,
    &TFormMain::lpDDSTrainHouse1Bit, &TFormMain::lpDDSTrainHouse2Bit,
    &TFormMain::lpDDSHorseHouseBit, &TFormMain::lpDDSLumberHouse1Bit,
    &TFormMain::lpDDSLumberHouse2Bit, &TFormMain::lpDDSMan1Bit, &TFormMain::lpDDSMan2Bit,
    &TFormMain::lpDDSSoldier2, &TFormMain::lpDDSSoldier, &TFormMain::lpDDSTree2Bit,
    &TFormMain::lpDDSTalvoCursor, &TFormMain::lpDDSTalvoIcons, &TFormMain::lpDDSUnitSymbol,
    &TFormMain::lpDDSBG1Bit, &TFormMain::lpDDSPixelLittleMap, &TFormMain::lpDDSLittleMap,
    &TFormMain::lpDDSBgBrush,
};

// Linear search of kFiles; each field listed in kChecks has an entry there, so BitmapFailure
// always finds a path.
const char* PathOf(TSurfaceField field) {
  for (const TBitmapFile& f : kFiles)
    if (f.Field == field) return f.Path;
  return "";
}

// What stopped the start, for the program's line on stderr: the file of the
// surface the check named, and the folder it was looked for in.
std::string BitmapFailure(TSurfaceField field) {
  // The error_code overloads report filesystem failures through error instead of throwing, so
  // building the message cannot throw a filesystem exception.
  std::error_code error;
  const fs::path file = fs::absolute(LocalPath(PathOf(field)), error).lexically_normal();
  // A file that exists but did not load is reported as unreadable; otherwise it is reported as
  // missing from the folder searched.
  if (fs::exists(file, error))
    return "cannot load the bitmap " + file.string() + ": it is no bitmap the game can read";
  // Splitting the normalised path names the file and the exact folder it was looked for in.
  return "cannot load the bitmap " + file.filename().string() + ": it is not in " + file.parent_path().string() +
         " (the game reads Bitmap/, Sound/ and maplist.txt from the folder it is started in)";
}

}  // namespace

// Loads every kFiles entry, then tests them in kChecks order. Only the first null surface is
// reported, with message boxes and a failure line, after which the game loop is stopped and the
// form closed. Colour keys are still set afterwards on whatever did load.
void TFormMain::LoadAllBitmaps() {
  // Each member is overwritten, and a null result counts as a failed load in the checks below.
  for (const TBitmapFile& f : kFiles) this->*f.Field = LoadBitmapSurface(DirectDraw, f.Path, 0, 0);
  for (const TCheck& c : kChecks) {
    if (this->*c.Field) continue;
    // Some surfaces are named through the game's own message box, the rest through a plain Windows
    // one.
    if (c.GameBox)
      ShowGameMessage(this, c.Name);
    else
      MessageBoxA(Handle(), c.Name, "Talvo", MB_OK);
    // A second, generic box always follows the box that names the surface.
    MessageBoxA(Handle(), "DirectDraw can't load bitmap", "Talvo Game", MB_OK);
    Application()->ReportFailure(BitmapFailure(c.Field));
    // Cleared before Close so the game loop stops instead of drawing with missing surfaces.
    GameLoopRunning = 0;
    Close();
    // Ends the checks so a start with several missing files shows one set of boxes.
    break;
  }
  // kKeyed holds the same 27 surfaces that kFiles marks Keyed; null ones are skipped, which
  // matters after a failed load.
  for (TSurfaceField field : kKeyed)
    if (this->*field) SetSurfaceColorKey(this->*field, 0x000000);
}

// Does nothing once DirectDraw is gone. The primary surface goes first, then every bitmap surface
// and the mini-map cache, and DirectDraw last. Each pointer is set to null, so a second call, or
// RestoreAll afterwards, finds nothing to touch.
void TFormMain::ReleaseSurfaces() {
  if (!DirectDraw) return;
  if (PrimarySurface) {
    PrimarySurface->Release();
    PrimarySurface = nullptr;
  }
  // The back buffer went with the primary surface: no pointer to it may stay.
  BackSurface = nullptr;
  // Null members are skipped, so this also works after a partial load.
  for (TSurfaceField field : kReleased) {
    if (!(this->*field)) continue;
    (this->*field)->Release();
    this->*field = nullptr;
  }
  // Dropped while DirectDraw still exists, since the cache's destructor releases a surface that
  // DirectDraw created.
  LittleMapCache.reset();  // the mini-map's own surface, drawn from two of those
  DirectDraw->Release();
  DirectDraw = nullptr;
}

// Returns DDERR_SURFACELOST when there is no primary surface. If restoring the primary fails, that
// code is returned and no bitmap is touched. Otherwise each lost bitmap surface is restored,
// repainted from its file and keyed again. The primary's result is returned even if a bitmap could
// not be repainted.
HRESULT TFormMain::RestoreAll() {
  if (!PrimarySurface) return DDERR_SURFACELOST;
  const HRESULT result = PrimarySurface->Restore();
  if (FAILED(result)) return result;
  // Bitmap surfaces lost with the display come back with their pictures and keys.
  for (const TBitmapFile& f : kFiles) {
    IDirectDrawSurface* s = this->*f.Field;
    // A null member or one that IsLost reports intact keeps its picture.
    if (!s || s->IsLost() == DD_OK) continue;
    s->Restore();
    // Restore gives back the surface's memory but not its contents, so the picture is read again
    // from disk.
    HBITMAP bitmap = LoadBitmapFile(f.Path);
    if (bitmap) CopyBitmapToSurface(s, bitmap, 0, 0, 0, 0);
    // The GDI bitmap serves only this copy; the surface keeps its own pixels.
    DeleteObject(bitmap);
    // The key is set again after the restore, matching what LoadAllBitmaps set through kKeyed.
    if (f.Keyed) SetSurfaceColorKey(s, 0x000000);
  }
  return result;
}
