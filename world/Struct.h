// The shared declarations of the world: grid cells, object kinds and owners,
// the building classes and trees.
#pragma once
#include <cstdint>
#include "platform/Classes.h"
#include "platform/Gdi.h"
#include "platform/WinTypes.h"

class TFireObject;
class TOneMan;

constexpr int kMapCells = 35;     // the map is 35 x 35 cells
constexpr int kCellSize = 40;     // of 40 x 40 map pixels
constexpr int kMapPixels = kMapCells * kCellSize;
constexpr int kBlock = 3;  // a building covers kBlock x kBlock cells
constexpr int kBlockPixels = kBlock * kCellSize;
constexpr int32_t NoIndex = 99999;
// The most objects one list holds: objects stay in their lists for the whole
// game, so a list may outgrow the map's cells, but not without end.
constexpr int kListBound = 8 * kMapCells * kMapCells;

enum TObjectKind : uint8_t {
  okWorker = 0,
  okSwordSoldier = 1,
  okLumberHouse = 2,
  okTree = 3,
  okHut = 4,
  okGoldHouse = 5,
  okHorseHouse = 6,
  okProduceHouse = 7,
  okStrongMagicHouse = 8,
  okTrainHouse = 9,
  okEmpty = 10,
};

enum TOwner : uint8_t { owPlayer0 = 0, owPlayer1 = 1, owNone = 2 };

struct GridCell {
  uint8_t Code;
  uint8_t Owner;
  uint8_t Pad1[2];
  int32_t Index;
  uint8_t Moving;
  uint8_t Pad2[3];
};
static_assert(sizeof(GridCell) == 12, "a grid cell is 12 bytes");

// What writing a man's cell does with its walk byte (GridCell::Moving, which
// his steps and orders set). It is kept when a man steps from cell to cell,
// when the other station's cells move him, and when his census or a new
// place in the list names him again; it is cleared for a man set down
// standing (a new man, a man moved aside) and for the cell of a man gone.
enum TWalkByte : uint8_t { wbKept = 0, wbCleared = 1 };

// Frees a cell of the man or object it held; its owner byte stays.
inline void EmptyCell(GridCell& cell, TWalkByte walk = wbCleared) {
  cell.Code = okEmpty;
  cell.Index = NoIndex;
  if (walk == wbCleared) cell.Moving = 0;
}

// Puts the man on a cell: it names him by his kind, owner and place in the
// list of men. The one way a man's cell is written (world/Grid.cpp).
void PutManOnCell(GridCell& cell, const TOneMan& man, TWalkByte walk);

// The cell (col, row) of a grid, or null outside the 35 x 35 map.
inline GridCell* GridAt(GridCell (*grid)[kMapCells], int col, int row) {
  if (col < 0 || row < 0 || col >= kMapCells || row >= kMapCells) return nullptr;
  return &grid[row][col];
}

constexpr int32_t kBuildingHitPoints = 600;  // a finished building's, whole
constexpr int32_t kMostTrainees = 4;         // workers waiting in one train house
constexpr int32_t kLumberPerLoad = 7;        // what a worker takes from a tree and carries
constexpr int32_t kTreeLumber = 6000;        // what a tree holds at the start

// The base of the three building classes; filled by their constructors.
class TTalvoObject {
 public:
  void SetTile(int col, int row) { Tile = TPoint{col, row}; }
  // "hit points/maximum" for the selection panel.
  std::string GetHitPointsText() const;
  // A blow; at 0 hit points or less the building no longer exists.
  void TakeDamage(int damage);

  int32_t X = 0, Y = 0;
  int32_t Width = 0, Height = 0;
  HPEN Pen = nullptr;
  bool Selected = false;
  bool Exists = true;
  int32_t MaxHitPoints = kBuildingHitPoints;
  int32_t HitPoints = kBuildingHitPoints;
  uint8_t ObjectType = 0;
  HWND FormHandle = nullptr;
  TPoint Tile;
  uint8_t Owner = owNone;
  int32_t ListIndex = 0;
  bool FastBuild = false;
  TList<TFireObject>* Fires = nullptr;

 protected:
  TTalvoObject(HWND form, int x, int y, int width, int height, uint8_t type);
  ~TTalvoObject();
  TTalvoObject(const TTalvoObject&) = delete;
  TTalvoObject& operator=(const TTalvoObject&) = delete;
};

enum THutState : uint8_t { hsIdle = 0, hsTraining = 1, hsBuilding = 2 };
enum TLumberHouseState : uint8_t { lsReady = 0, lsBuilding = 1 };
enum TTrainHouseState : uint8_t { tsIdle = 0, tsBuilding = 1, tsTraining = 2 };

class THut : public TTalvoObject {
 public:
  THut(HWND form, int x, int y, int width, int height);
  ~THut();
  // Starts training a worker; only an idle hut starts (false otherwise).
  bool StartTraining();
  // Starts construction from step 0.
  void StartBuilding();
  // One timer step at most per call (training, construction).
  void Tick(BYTE myPlayer);
  TStringList* Commands = nullptr;
  uint8_t State = hsIdle;
  int32_t Progress = 0;
  DWORD Now = 0;
  DWORD LastStep = 0;
};

class TLumberHouse : public TTalvoObject {
 public:
  TLumberHouse(HWND form, int x, int y, int width, int height);
  ~TLumberHouse();
  // Starts construction from step 0.
  void StartBuilding();
  // One timer step at most per call (construction).
  void Tick(BYTE myPlayer);
  int32_t StoredLumber = 0;
  TStringList* Commands = nullptr;
  int32_t Progress = 0;
  uint8_t State = lsReady;
  DWORD Now = 0;
  DWORD LastStep = 0;
};

class TTrainHouse : public TTalvoObject {
 public:
  TTrainHouse(HWND form, int x, int y, int width, int height);
  ~TTrainHouse();
  // Turns one waiting worker into one in training; only an idle house
  // starts (false otherwise, and nothing changes).
  bool StartTraining();
  // Starts construction from step 0.
  void StartBuilding();
  // Takes one more waiting worker, at most kMostTrainees; false when full.
  bool AddTrainee();
  // One timer step at most per call (training, construction).
  void Tick(BYTE myPlayer);
  TStringList* Commands = nullptr;
  int32_t Progress = 0;
  uint8_t State = tsIdle;
  DWORD Now = 0;
  DWORD LastStep = 0;
  int32_t WaitingCount = 0;
  int32_t TrainingCount = 0;
};

class TTree {
 public:
  TTree(int x, int y);
  ~TTree();
  TTree(const TTree&) = delete;
  TTree& operator=(const TTree&) = delete;
  // Takes one load of kLumberPerLoad; null once the tree is used up.
  TTree* Chop();
  // "lumber/max lumber", for the selection panel.
  std::string GetLumberText() const;

  TPoint Pos;
  HPEN Pen = nullptr;
  bool Selected = false;
  int32_t Lumber = kTreeLumber;
  int32_t MaxLumber = kTreeLumber;
  int32_t Width = 45, Height = 92;
};
