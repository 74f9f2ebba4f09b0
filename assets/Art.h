// The picture families of the game's bitmaps. Each function draws one sheet
// at exactly the size and cell layout that the drawing code cuts it into;
// the tables of sizes stand at the top of each family's file.
#pragma once
#include <string>
#include <vector>

#include "assets/Canvas.h"

namespace assets {

// Side colours: player 0 blue, every other owner red.
Rgb TeamColour(int owner);
Rgb TeamDark(int owner);
Rgb TeamLight(int owner);
// The darkest outline colour used on keyed sheets (stays non-black in 565).
inline Rgb OutlineColour() { return Rgb{22, 18, 14}; }

// Menus: the six button sheets and the background.
struct Picture {
  std::string file;
  Canvas canvas;
  bool keyed = true;
};
std::vector<Picture> DrawMenuPictures();

// Map and panel.
Canvas DrawMap();                                // map02: 1400 x 1400
Canvas DrawLittleMap(const Canvas& map);         // LittleMap: 70 x 70
Canvas DrawTree();                               // tree2: 90 x 92
Canvas DrawPanel();                              // maze: 128 x 480
Canvas DrawUnitSymbols();                        // UnitSymbol: 30 x 10
Canvas DrawPlacementTiles();                     // BgBrush: 80 x 40
Canvas DrawMiniMapDots();                        // PixelLittleMap: 2 x 6

// Buildings.
enum class Building { Hut, LumberHouse, TrainHouse, GoldHouse, HorseHouse, ProduceHouse, StrongMagicHouse };
Canvas DrawBuildingSheet(Building kind, int owner);  // 720 x 120: finished, 3 stages, 2 overlays
Canvas DrawBuilding(Building kind, int owner);       // 120 x 120: the finished building

// Men.
Canvas DrawManSheet(bool soldier, int owner);    // 800 x 960: 24 rows of 20 frames
Canvas DrawManFigure(bool soldier, int owner, int facing, int frame);  // one 40 x 40 walk frame

// Effects and cursors.
Canvas DrawFireStrip();                          // Fire1: 112 x 23
Canvas DrawBuildingExplosion();                  // Bomp: 600 x 120
Canvas DrawManExplosion();                       // BompMan: 440 x 40
Canvas DrawCursorSheet();                        // MouseCursor: 2016 x 160

// Command icons.
Canvas DrawIconSheet();                          // TalvoIcon: 60 x 510

}  // namespace assets
