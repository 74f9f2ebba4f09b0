// The main form's construction, creation and destruction.
#include "shell/Talvodraw.h"
#include <ctime>
#include "display/Cursor.h"
#include "display/DirectDrawInit.h"
#include "display/FiresAndExplosions.h"
#include "platform/Host.h"
#include "platform/Station.h"
#include "world/Man.h"

// The fields start at the values written beside them in the header; the stocks
// get theirs when a game is set up.
TFormMain::TFormMain(TStation& station) : TForm(station) {
  // The generator is seeded from the clock, so the random draws differ from run to run.
  Station().Random().Seed(uint32_t(std::time(nullptr)));
  CreateNetComponents();
  WireEvents();
}

TFormMain::~TFormMain() { FreeNetComponents(); }

void TFormMain::WireEvents() {
  OnCreate = [this] { FormCreate(); };
  OnDestroy = [this] { FormDestroy(); };
  OnClick = [this] { FormClick(); };
  OnKeyDown = [this](WORD& key, TShiftState shift) { FormKeyDown(key, shift); };
  OnMouseMove = [this](TShiftState shift, int x, int y) { FormMouseMove(shift, x, y); };
  OnMouseDown = [this](TMouseButton b, TShiftState shift, int x, int y) { FormMouseDown(b, shift, x, y); };
  OnMouseUp = [this](TMouseButton b, TShiftState shift, int x, int y) { FormMouseUp(b, shift, x, y); };
  OnMouseEnter = [this] { FormMouseEnter(); };
  OnMouseLeave = [this] { FormMouseLeave(); };
}

void TFormMain::FormCreate() {
  NetRole = nrNone;
  SavedCursor = Cursor();
  Log = new TGameLog;
  Huts = new TList<THut>;
  LumberHouses = new TList<TLumberHouse>;
  TrainHouses = new TList<TTrainHouse>;
  Men = new TList<TOneMan>;
  Trees = new TList<TTree>;
  ClientSockets = new TList<TCustomWinSocket>;
  MouseCursor = new TTalvoCursor(cmNormal);
  InfoLines = new TStringList;
  ClickMarker = new TEmphasizeCursor;
  Explosions = new TList<TTalvoBomp>;
  FireOffsets = new TList<TPoint>;
  // The nine offsets are copied into heap points that FreeAll deletes one by one.
  const TPoint offsets[9] = {{19, 30}, {53, 75}, {59, 75}, {53, 29}, {36, 24},
                             {52, 12}, {78, 27}, {44, 58}, {85, 46}};
  for (const TPoint& p : offsets) FireOffsets->Add(new TPoint(p));
  ClearMapGrid();
  DragPen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
  // The state is set before the display opens, so the game loop's first frame draws the loading
  // screen.
  GameState = gsLoading;
  // On failure the error is recorded for the caller, and the loop flag is cleared so that
  // RunGameLoop ends rather than run frames with no surfaces.
  if (!InitDirectDraw(&DirectDraw, &PrimarySurface, &BackSurface, this)) {
    MessageBoxA(Handle(), "DirectDraw Init FAILED", "Talvo Game Version 1.0", MB_OK);
    const std::string why = Station().Host().DisplayError();
    Application()->ReportFailure("DirectDraw Init FAILED: the game's display could not be opened" +
                                 (why.empty() ? std::string() : " (" + why + ")"));
    GameLoopRunning = 0;
    Close();
    return;
  }
  // This is reached only when the display opened; a failed start posts nothing.
  PostMessageA(Handle(), WM_USER, 0, 0);
}

namespace {

// A null list is skipped and the pointer is nulled after deletion, so a second call on the same
// list does nothing.
template <class T>
void FreeAll(TList<T>*& list) {
  if (!list) return;
  for (T* item : *list) delete item;
  delete list;
  list = nullptr;
}

}  // namespace

// Each pointer is nulled after its delete, so a second pass finds nothing left to free.
void TFormMain::FormDestroy() {
  delete NameEdit, NameEdit = nullptr;
  delete GameListView, GameListView = nullptr;
  delete MapListBox, MapListBox = nullptr;
  delete PlayerListBox, PlayerListBox = nullptr;
  delete MouseCursor, MouseCursor = nullptr;
  delete InfoLines, InfoLines = nullptr;
  delete ClickMarker, ClickMarker = nullptr;
  DeleteObject(DragPen), DragPen = nullptr;
  FreeAll(Huts);
  FreeAll(LumberHouses);
  FreeAll(TrainHouses);
  FreeAll(Men);
  FreeAll(Trees);
  FreeClientSockets();
  FreeAll(FireOffsets);
  FreeAll(Explosions);
  // Log is null when FormCreate never ran. FlushNetLog runs before the save, so lines it adds
  // reach the file, and the save's result is not checked.
  if (Log) {
    FlushNetLog();
    Log->SaveToFile(".\\log.txt");
    delete Log, Log = nullptr;
  }
  DeleteObject(GameFont), GameFont = nullptr;
  ReleaseSurfaces();
  DestroySoundRecords();
  StopDirectSound();
  // This restores the cursor remembered in FormCreate, after the sound and surfaces are gone.
  SetCursor(SavedCursor);
}
