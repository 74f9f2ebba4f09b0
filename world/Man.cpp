// A man's making, his command keys, his presence and his build order.
#include "world/Man.h"
#include "platform/Application.h"
#include "platform/Random.h"
#include "world/Buildings.h"
#include "world/CommandKeys.h"

int32_t AbsInt(int32_t value) { return value < 0 ? -value : value; }

TOneMan::TOneMan(HWND form, uint8_t kind, int x, int y, uint8_t owner)
    : FormHandle(form), Kind(kind), Owner(owner) {
  // The fields' own initial values make him stand idle: walking state, no
  // waypoint, chop counters clear.
  Commands = new TStringList;
  // Only workers and sword soldiers get sheet geometry and command keys; any other kind keeps an
  // empty command list and zero frame sizes.
  if (IsManKind(kind)) SetupCommands(20, 8, 40, 40);
  Frame = random(FramesPerRow);
  Now = LastTick = GetTickCount();
  Pos = Target = SavedTarget = TPoint{x, y};
  GreenPen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
  RedPen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  // Aimed at his own cell.
  Tile = AttackCell = TPoint{x / kCellSize, y / kCellSize};
}

// Frees both pens the constructor made and his command list; copying is deleted, so each is freed
// exactly once.
TOneMan::~TOneMan() {
  DeleteObject(GreenPen);
  DeleteObject(RedPen);
  delete Commands;
}

void TOneMan::SetupCommands(int32_t framesPerRow, int32_t directionCount, int32_t frameWidth,
                            int32_t frameHeight) {
  FramesPerRow = framesPerRow;
  DirectionCount = directionCount;
  FrameWidth = frameWidth;
  FrameHeight = frameHeight;
  // Workers get nine keys, starting with stop, and sword soldiers get stop and attack.
  if (Kind == okWorker) {
    for (const char* key : {kCmdStopWalk, kCmdBuildHut, kCmdBuildLumberHouse, kCmdBuildStrongMagicHouse,
                            kCmdBuildGoldHouse, kCmdBuildProduceHouse, kCmdBuildTrainHouse, kCmdBuildHorseHouse,
                            kCmdBuildFoodHouse})
      Commands->Add(key);
  } else if (Kind == okSwordSoldier) {
    Commands->Add(kCmdStopWalk);
    Commands->Add(kCmdAttack);
  }
}

// Taking him off the map halts him and drops his selection; putting him back also sets him moving
// and selected.
void TOneMan::SetPresent(bool value) {
  Present = value;
  Moving = value;
  Selected = value;
}

// State msToBuildSite is what makes Arrive post WM_GAME_START_CONSTRUCTION with his ListIndex once
// the walk ends.
void TOneMan::OrderBuild(uint8_t kind, TPoint site, TPoint target) {
  BuildKind = kind;
  BuildSite = site;
  Target = target;
  State = msToBuildSite;
  Moving = true;
}
