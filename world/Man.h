// Workers and sword soldiers: their fields, their orders, their per-frame
// behaviour (walking, chopping and carrying lumber, building, fighting, the
// computer's raids) and their drawing.
#pragma once
#include <cstdint>
#include "platform/Classes.h"
#include "platform/Gdi.h"
#include "platform/WinTypes.h"
#include "world/Struct.h"

class IDirectDrawSurface;

constexpr int32_t kManHitPoints = 50;  // a new man's, whole
constexpr int32_t kBlowDamage = 3;     // hit points one blow takes, from a man or a building

// What a man is doing (TOneMan::State).
enum TManState : uint8_t {
  msToTree = 0,        // walking to the tree he harvests
  msCarryLumber = 1,   // carrying a load to a lumber house
  msChopping = 2,      // chopping at the tree
  msToBuildSite = 3,   // walking to a building site
  msToTrainHouse = 4,  // walking into a train house
  msAttackMove = 5,    // walking with the attack order
  msAttacking = 6,     // striking a cell
  msWalk = 7,          // plain walk; the resting state
};

// A facing, counted from west and turning through south (screen y grows
// downward); also the man's sprite row modulo 8.
enum TDirection : int32_t {
  drWest = 0,
  drSouthWest = 1,
  drSouth = 2,
  drSouthEast = 3,
  drEast = 4,
  drNorthEast = 5,
  drNorth = 6,
  drNorthWest = 7,
};

int32_t AbsInt(int32_t value);

class TOneMan {
 public:
  using TGrid = GridCell (*)[kMapCells];

  // A man of kind okWorker or okSwordSoldier at map pixel (x, y). Draws one
  // random number: his first walk frame.
  TOneMan(HWND form, uint8_t kind, int x, int y, uint8_t owner);
  ~TOneMan();
  TOneMan(const TOneMan&) = delete;
  TOneMan& operator=(const TOneMan&) = delete;

  // Sheet geometry and the command keys of his kind.
  void SetupCommands(int32_t framesPerRow, int32_t directionCount, int32_t frameWidth,
                     int32_t frameHeight);

  // The per-frame routine: behaviour at most every 20 ms, then drawing.
  void UpdateAndDraw(IDirectDrawSurface** back, IDirectDrawSurface* sheet, TRect view, uint8_t myPlayer,
                     int32_t& raidCount, int32_t raidLimit, uint8_t gameState, TGrid grid);

  // On or off the map: also stops him and clears his selection.
  void SetPresent(bool value);
  // A blow; at 0 hit points or less he dies (and says so on every further blow).
  void TakeDamage(int damage);
  // His death: off the map, still and unselected, and the form hears of it.
  void Die();
  // Whether he has died: off the map with no hit points left (a man in a
  // train house is off the map too, but alive).
  bool Fallen() const { return !Present && HitPoints <= 0; }
  // "hit points/max hit points" and the attack line, for the selection panel.
  std::string GetHitPointsText() const;
  std::string GetAttackText() const;

  // Sends him to `target` beside a building site; the building (kind,
  // top-left cell) is made from these when he arrives there, whatever the
  // player places meanwhile.
  void OrderBuild(uint8_t kind, TPoint site, TPoint target);

  // One step of his walk; false when the walk stops.
  bool StepToward(TGrid grid);
  // His facing toward a point (0..7).
  int32_t DirectionTo(TPoint goal) const;
  // A free cell beside the obstacle in front of him; sets the waypoint.
  bool FindDetour(int32_t& col, int32_t& row, TGrid grid);
  // Heads for the nearest enemy within five cells, or strikes one within 10 px.
  void FindNearestEnemy(TGrid grid);

  int32_t FramesPerRow = 0;
  int32_t DirectionCount = 0;
  int32_t FrameHeight = 0;
  int32_t FrameWidth = 0;
  int32_t Frame = 0;
  int32_t Row = 0;
  uint32_t FrameInterval = 20;
  uint32_t Now = 0;
  uint32_t LastTick = 0;
  TPoint Pos;
  TPoint Target;
  TPoint SavedTarget;
  TPoint Waypoint{-1, -1};
  bool Selected = false;
  bool Moving = false;
  HPEN GreenPen = nullptr;
  HPEN RedPen = nullptr;
  int32_t MaxHitPoints = kManHitPoints;
  int32_t HitPoints = kManHitPoints;
  int32_t Attack = kBlowDamage;  // shown on the panel
  uint8_t State = msWalk;
  HWND FormHandle = nullptr;
  TStringList* Commands = nullptr;
  uint8_t Kind = 0;
  int32_t ListIndex = 0;
  bool Present = true;
  bool AttackMode = false;
  bool ChopDone = false;
  uint8_t Owner = 0;
  TPoint AttackCell;
  int32_t ChopTicks = 0;
  int32_t AiChance = 1200;
  TPoint Tile;

  // The building he was sent to make: its kind (okEmpty for none) and cell.
  uint8_t BuildKind = okEmpty;
  TPoint BuildSite;
  // Lumber in his hands: the tree's answer to his chop message fills it.
  int32_t Load = 0;
  bool LoadPending = false;
  // When this station last told the other station again that he fell (a
  // network game's answer to his fatal blow going astray), if it ever did.
  bool DeathRetold = false;
  DWORD DeathRetoldAt = 0;
  // A man of the other side in a network game: how many of its cells
  // messages in a row, since when, have named him nowhere.
  int32_t UnnamedMessages = 0;
  DWORD UnnamedSince = 0;
  // He was taken off the map here because those messages stopped naming him.
  bool TakenOffUnnamed = false;

 private:
  void Behave(TRect view, uint8_t myPlayer, int32_t& raidCount, int32_t raidLimit, uint8_t gameState,
              TGrid grid);
  void TryRaid(TRect view, uint8_t myPlayer, int32_t& raidCount, int32_t raidLimit, uint8_t gameState);
  void Walk(TGrid grid);
  void Arrive();
  void Strike();
  void Chop(TGrid grid);
  void CarryToNearestLumberHouse(TGrid grid);
  void Draw(IDirectDrawSurface* back, IDirectDrawSurface* sheet, TRect view, uint8_t myPlayer);

  // Step helpers.
  bool StepInto(GridCell* from, GridCell* to, int32_t col, int32_t row, TPoint next);
  bool MeetOccupied(const GridCell& cell, int32_t& fromCol, int32_t& fromRow, TGrid grid);
  void TakeEnemyCandidate(int32_t col, int32_t row, GridCell* own);
};
