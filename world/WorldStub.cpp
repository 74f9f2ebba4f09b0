// Placeholders for the world's operations until they are built.
#include "Talvodraw.h"

// Reports every placement as failed: nothing is created and false is returned for any kind, cell
// and owner.
bool TFormMain::CreateObject(BYTE, int, int, BYTE) { return false; }
// Places nothing: no buildings, men, stock or trees.
void TFormMain::SetupSinglePlayerGame() {}
void TFormMain::ChopTreeAt(TMessage&) {}
void TFormMain::StoreLumberAt(TMessage&) {}
void TFormMain::OnWorkerTrained(TMessage&) {}
void TFormMain::OnHutBuilt(TMessage&) {}
void TFormMain::OnLumberHouseBuilt(TMessage&) {}
void TFormMain::OnTrainHouseBuilt(TMessage&) {}
void TFormMain::OnStartConstruction(TMessage&) {}
void TFormMain::OnManEntersTrainHouse(TMessage&) {}
void TFormMain::OnSoldierTrained(TMessage&) {}
void TFormMain::OnAttackHit(TMessage&) {}
// No census or game-over check is made.
void TFormMain::CountUnits() {}
void TFormMain::CheckGameOver() {}
// No timer step is taken, so training and construction never advance.
void THut::Tick(BYTE) {}
void TLumberHouse::Tick(BYTE) {}
void TTrainHouse::Tick(BYTE) {}
