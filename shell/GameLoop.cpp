// The message map, the game loop, the per-frame dispatch and the loading screen.
#include <stdexcept>
#include "platform/Station.h"
#include "platform/Text.h"
#include "shell/Talvodraw.h"

TFormMain::THandler TFormMain::HandlerFor(UINT message) {
  switch (message) {
    case WM_GAME_RUN_LOOP: return &TFormMain::RunGameLoop;
    case WM_GAME_CHOP_TREE: return &TFormMain::ChopTreeAt;
    case WM_GAME_STORE_LUMBER: return &TFormMain::StoreLumberAt;
    case WM_GAME_WORKER_TRAINED: return &TFormMain::OnWorkerTrained;
    case WM_GAME_HUT_BUILT: return &TFormMain::OnHutBuilt;
    case WM_GAME_LUMBER_HOUSE_BUILT: return &TFormMain::OnLumberHouseBuilt;
    case WM_GAME_TRAIN_HOUSE_BUILT: return &TFormMain::OnTrainHouseBuilt;
    case WM_GAME_START_CONSTRUCTION: return &TFormMain::OnStartConstruction;
    case WM_GAME_ENTER_TRAIN_HOUSE: return &TFormMain::OnManEntersTrainHouse;
    case WM_GAME_SOLDIER_TRAINED: return &TFormMain::OnSoldierTrained;
    case WM_GAME_ATTACK_HIT: return &TFormMain::OnAttackHit;
    case WM_GAME_MAN_DIED: return &TFormMain::OnManDied;
    case WM_GAME_PROBE_ADDRESS: return &TFormMain::OnProbeAddress;
    default: return nullptr;
  }
}

void TFormMain::Dispatch(TMessage& m) {
  if (THandler handler = HandlerFor(m.Msg))
    (this->*handler)(m);
  else
    TForm::Dispatch(m);
}

void TFormMain::RunGameLoop(TMessage&) {
  do {
    bool ranFrame = true;
    // An exception escaping a frame is reported and the loop goes on: the
    // loop runs inside one message handler, and leaving it would freeze the game.
    try {
      ranFrame = RunFrame();
    } catch (const std::exception& e) {
      Log->Add(std::string("Exception: ") + e.what());
      Application()->ShowException(e);
    }
    Application()->ProcessMessages();
    // With no frame to run, the loop waits for the next event instead of spinning.
    if (!ranFrame && GameLoopRunning == 1) Application()->Idle();
  } while (GameLoopRunning == 1);
}

bool TFormMain::RunFrame() {
  switch (GameState) {
    case gsLoading: ShowLoadingScreen(); return true;
    case gsEnterMainMenu: EnterMainMenu(); return true;
    case gsSinglePlayerGame: DrawGameFrame(); return true;
    case gsNetworkGame: DrawNetGameFrame(); return true;
    default: return false;
  }
}

void TFormMain::ShowLoadingScreen() {
  const TCursor remembered = Cursor();
  SetCursor(crNone);
  HDC dc = nullptr;
  if (PrimarySurface && SUCCEEDED(PrimarySurface->GetDC(&dc))) {
    SetBkColor(dc, 0);
    SetTextColor(dc, RGB(255, 255, 0));
    TextOutA(dc, 270, 240, "loading...", 10);
    PrimarySurface->ReleaseDC(dc);
  }
  InitInterface();
  SetCursor(remembered);
  GameState = gsEnterMainMenu;
}

void TFormMain::InitInterface() {
  CreateLobbyControls();
  GameFont = CreateFontA(8, 8, 0, 0, 100, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Ms Sans Serif");
  LoadAllBitmaps();
  LoadSounds();
}

void TFormMain::EnterMainMenu() {
  AnimateMenuChange(mtEnterMainMenu);
  GameState = gsMainMenu;
}

void TFormMain::StopProgram() {
  GameLoopRunning = 0;
  Close();
}
