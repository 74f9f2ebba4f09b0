// A man's making, his command keys, his presence and his build order.
#include "Man.h"
#include "Application.h"
#include "Random.h"

int32_t AbsInt(int32_t value) { return value < 0 ? -value : value; }

TOneMan::TOneMan(HWND form, uint8_t kind, int x, int y, uint8_t owner)
    : FormHandle(form), Kind(kind), Owner(owner) {
  Commands = new TStringList;
  AttackMode = false;
  if (kind == okWorker || kind == okSwordSoldier) SetupCommands(20, 8, 40, 40);
  Frame = random(FramesPerRow);
  Row = 0;
  FrameInterval = 20;
  Now = LastTick = GetTickCount();
  Pos = Target = SavedTarget = TPoint{x, y};
  Waypoint = TPoint{-1, -1};
  GreenPen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
  RedPen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  // A new man stands idle: walking state, chop counters clear, aimed at his own cell.
  State = msWalk;
  ChopDone = false;
  ChopTicks = 0;
  Tile = AttackCell = TPoint{x / kCellSize, y / kCellSize};
}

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
  if (Kind == okWorker) {
    for (const char* key : {"Stop_Walk", "Create_Hut", "Create_LumberHouse", "Create_StrongMagicHouse",
                            "Create_GoldHouse", "Create_ProduceHouse", "Create_TrainHouse",
                            "Create_HorseHouse", "Create_FoodHouse"})
      Commands->Add(key);
  } else if (Kind == okSwordSoldier) {
    Commands->Add("Stop_Walk");
    Commands->Add("Attack_Someone");
  }
}

void TOneMan::SetPresent(bool value) {
  Present = value;
  Moving = value;
  Selected = value;
}

void TOneMan::OrderBuild(uint8_t kind, TPoint site, TPoint target) {
  BuildKind = kind;
  BuildSite = site;
  Target = target;
  State = msToBuildSite;
  Moving = true;
}
