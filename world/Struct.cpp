/*
 * Builds and frees the buildings and trees. The base constructor gives each building a green pen
 * and an empty fire list, which its destructor frees along with every fire still listed. Each
 * building passes its kind to the base and owns a command list of its panel keys, which is deleted
 * when the building is destroyed.
 */
#include "world/Struct.h"
#include <initializer_list>
#include "display/FiresAndExplosions.h"
#include "world/CommandKeys.h"

TTalvoObject::TTalvoObject(HWND form, int x, int y, int width, int height, uint8_t type)
    : X(x), Y(y), Width(width), Height(height), ObjectType(type), FormHandle(form) {
  Pen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
  Fires = new TList<TFireObject>;
}

TTalvoObject::~TTalvoObject() {
  DeleteObject(Pen);
  for (TFireObject* fire : *Fires) delete fire;
  delete Fires;
}

namespace {

// A building's command list: the keys it offers on the command panel.
TStringList* NewCommands(std::initializer_list<const char*> keys) {
  auto* commands = new TStringList;
  for (const char* key : keys) commands->Add(key);
  return commands;
}

}  // namespace

THut::THut(HWND form, int x, int y, int width, int height)
    : TTalvoObject(form, x, y, width, height, okHut) {
  Commands = NewCommands({kCmdTrainWorker});
}

THut::~THut() { delete Commands; }

TLumberHouse::TLumberHouse(HWND form, int x, int y, int width, int height)
    : TTalvoObject(form, x, y, width, height, okLumberHouse) {
  Commands = NewCommands({kCmdSellLumber, kCmdSellLumberForFood});
}

TLumberHouse::~TLumberHouse() { delete Commands; }

TTrainHouse::TTrainHouse(HWND form, int x, int y, int width, int height)
    : TTalvoObject(form, x, y, width, height, okTrainHouse) {
  Commands = NewCommands({kCmdTrainSwordSoldier, kCmdTrainShotgunSoldier, kCmdTrainArtilleryman, kCmdTrainCavalryman});
}

TTrainHouse::~TTrainHouse() { delete Commands; }

TTree::TTree(int x, int y) : Pos{x, y} { Pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 0)); }

TTree::~TTree() { DeleteObject(Pen); }

// A full tree of 6000 gives 857 whole loads and keeps 1; the next call takes it to -6, which is
// reset to 0, and the call returns null. A chop that lands exactly on 0 still returns the tree,
// and only the call after it returns null.
TTree* TTree::Chop() {
  Lumber -= kLumberPerLoad;
  if (Lumber >= 0) return this;
  Lumber = 0;
  return nullptr;
}
