// TFormMain: the main form and the one holder of all game state. The game is
// built around this one object; each subsystem defines its own methods in its
// own folder and keeps its state in the fields here.
//
// Methods, by the folder that defines them (the groups below follow it):
//   shell/    construction, creation and destruction; the message map, game
//             loop and loading step; the status line; the menus, their slides
//             and button highlight, and the click handler
//   display/  surfaces, their loading and restore; the single-player and
//             network game frames and their overlays: resource bar,
//             placement ghost, mini-map, fires and explosions
//   world/    the grid and its objects, the single-player and network start
//             worlds, the event handlers of the internal messages, the census
//             and game over
//   input/    keyboard and console, mouse move (and the menus' hover), presses
//             and releases, the in-game click's selection, edge scrolling,
//             rubber band, selection panel, command buttons and the command
//             table
//   sound/    the sound device, the sound table and its records, effects, and
//             the death sound of the man-died message
//   net/      the socket components, discovery, the address dialog, the lobby
//             and its controls, the start of a network game and the network
//             steps of its frame, the in-game messages
//
// Fields, by the folder that owns them (declared below in the form's order):
//   shell/    GameFont, GameLoopRunning, GameState, StatusMessage, StatusLines,
//             HoverIndex, SavedCursor, Log
//   display/  DirectDraw and the surfaces, LittleMapCache, ClickMarker,
//             FireOffsets, Explosions, MouseCursor, DragPen
//   world/    FastBuild, the object lists, the stocks and population,
//             RaidCount, RaidLimit, MapGrid
//   input/    CursorPos, MouseInWindow, CommandSlots, PressedIcon, the
//             Placement fields, Console, NoUnitLimit, ViewRect, Dragging,
//             SelectedMenCount, DragRect, DragPending, LastShift, LastButton,
//             ShowInfo, InfoLines
//   sound/    SoundDevice, SoundWindow and the 35 sound records
//   net/      the socket components, MyPlayer, NetRole, the lobby controls,
//             ClientSockets, Player, FormInput, Lan
#pragma once
#include <memory>
#include <string>
#include "platform/Application.h"
#include "platform/Classes.h"
#include "platform/Controls.h"
#include "platform/DDraw.h"
#include "platform/Gdi.h"
#include "platform/TextLayout.h"
#include "shell/GameLog.h"
#include "world/Struct.h"

class TOneMan;
class TTalvoCursor;
class TEmphasizeCursor;
class TTalvoBomp;
class TDS_BUF;
class IDirectSound;
class TNMUDP;
class TServerSocket;
class TClientSocket;
class TPowersock;
class TCustomWinSocket;
class TFormInput;
class TLanLink;
class TLittleMapCache;

// Internal window messages (WM_USER + n) and their handlers' names.
enum TGameMessage : UINT {
  WM_GAME_RUN_LOOP = 1024,
  WM_GAME_CHOP_TREE = 1029,
  WM_GAME_STORE_LUMBER = 1030,
  WM_GAME_WORKER_TRAINED = 1031,
  WM_GAME_HUT_BUILT = 1032,
  WM_GAME_LUMBER_HOUSE_BUILT = 1033,
  WM_GAME_TRAIN_HOUSE_BUILT = 1034,
  WM_GAME_START_CONSTRUCTION = 1035,
  WM_GAME_ENTER_TRAIN_HOUSE = 1036,
  WM_GAME_SOLDIER_TRAINED = 1037,
  WM_GAME_ATTACK_HIT = 1039,
  WM_GAME_MAN_DIED = 1040,
  WM_GAME_PROBE_ADDRESS = 1041,
};

// Screens and phases of the game (TFormMain::GameState). An odd value
// between two menu states means a slide animation is running.
enum TGameState : uint8_t {
  gsLoading = 0,
  gsEnterMainMenu = 1,
  gsMainMenu = 2,
  gsToSinglePlayerMenu = 3,
  gsSinglePlayerMenu = 4,
  gsToMultiPlayerMenu = 5,
  gsMultiPlayerMenu = 6,
  gsToNameScreen = 7,
  gsPlayerName = 8,
  gsToLanMenu = 9,
  gsLanGames = 10,
  gsToHostSetup = 11,
  gsHostSetup = 12,
  gsToLobby = 13,
  gsLobby = 14,
  gsSinglePlayerGame = 15,
  gsNetworkGame = 16,
};

// Whether the state is one of the two games, single-player or network.
inline bool IsGameState(uint8_t state) { return state == gsSinglePlayerGame || state == gsNetworkGame; }

// The menu screens, as indices into TFormMain::HoverIndex (state / 2 - 1).
enum TMenuSlot : int {
  miMainMenu = 0,
  miSinglePlayerMenu = 1,
  miMultiPlayerMenu = 2,
  miNameScreen = 3,
  miLanMenu = 4,
  miHostSetup = 5,
  miLobby = 6,
};

// The slide animations between two menu screens (TFormMain::AnimateMenuChange).
enum TMenuTransition : char {
  mtEnterMainMenu = '2',
  mtMainToSinglePlayer = '3',
  mtSinglePlayerToMain = '4',
  mtMainToMultiPlayer = '5',
  mtMultiPlayerToMain = '6',
  mtMainToNameScreen = '7',
  mtNameScreenToMain = '8',
  mtMultiPlayerToLan = '9',
  mtLanToMultiPlayer = ':',
  mtLanToHostSetup = ';',
  mtHostSetupToLan = '<',
  mtHostSetupToLobby = '=',
  mtLobbyToHostSetup = '>',
};

enum TNetRole : uint8_t { nrHost = 0, nrJoiner = 1, nrNone = 2 };

// The status line.
struct TInformationMessage {
  bool Visible = false;
  std::string Text;
  DWORD Now = 0;
  DWORD StartTick = 0;
};

// The command button held down.
struct TTalvoIconActive {
  bool CommandPressed = false;
  TRect PressedIconRect;
  TPoint PressedButtonPos;
  std::string PressedCommand;
};

// The typed console line.
struct TCommandLine {
  bool Open = false;
  std::string Text;
};

// The own player of a network game.
struct TPlayerProperties {
  std::string Name;
  std::string HostIP;
};

// The starting stock of a new single-player game; the one thing in which the
// two builds of the program differ (stock/StartingStock.cpp).
struct TStartingStock {
  int Gold, Lumber, Food;
};
TStartingStock BuildStartingStock();

// A modal box with the caption "Talvo Game", owned by the control's window.
void ShowGameMessage(TForm* owner, const std::string& text);

class TFormMain : public TForm {
 public:
  explicit TFormMain(TStation& station);
  ~TFormMain() override;

  // --- shell: start, loop, loading, message map ---------------------------
  void Dispatch(TMessage& message) override;
  // The message map: the handler of an internal message, or null for the
  // messages that go to the base form.
  using THandler = void (TFormMain::*)(TMessage&);
  static THandler HandlerFor(UINT message);
  void FormCreate();
  void FormDestroy();
  void RunGameLoop(TMessage& message);
  // One frame of the current state; false when the state has none (the
  // menus draw only on input).
  bool RunFrame();
  void ShowLoadingScreen();
  void InitInterface();
  void EnterMainMenu();
  // Every orderly stop: the loop flag cleared, then Close.
  void StopProgram();

  // --- shell: status line and game message box ----------------------------
  void ShowStatus(const std::string& text);
  // Draws the status line on the back buffer; `timed` hides it 1500 ms after
  // it was set (the single-player frame), otherwise it stays.
  void DrawStatusLine(bool timed);

  // --- shell: menus --------------------------------------------------------
  void AnimateMenuChange(char transition);
  void FormClick();
  void EnterSinglePlayerMenu();
  // Draws the buttons of the shown menu, the one under (x, y) highlighted.
  void HighlightMenuButton(int x, int y);

  // --- display: DirectDraw start-up, surfaces and restore ----------------
  void LoadAllBitmaps();
  void ReleaseSurfaces();
  HRESULT RestoreAll();
  void DrawGameFrame();
  // The network game's frame: the other side's men applied (ApplyPeerMen),
  // then the frame, which sends this station's (SendOwnMen) where the
  // single-player frame tests for the game's end.
  void DrawNetGameFrame();
  // The overlays both game frames draw on the back buffer.
  void DrawResourceBar();
  void DrawBuildPlacement();
  void DrawLittleMap();
  void DrawExplosions();
  void DrawBuildingFires();

  // --- world: the map, objects, rules -----------------------------------
  void ClearMapGrid();
  bool CreateObject(BYTE kind, int col, int row, BYTE owner);
  // Whether the list of this kind holds kListBound objects: CreateObject then
  // refuses the kind (the one log line was written when it filled).
  bool ListFull(BYTE kind) const;
  void SetupSinglePlayerGame();
  // The network game's start world, the same on both stations.
  void SetupLanMap();
  void ChopTreeAt(TMessage& message);
  void StoreLumberAt(TMessage& message);
  void OnWorkerTrained(TMessage& message);
  void OnHutBuilt(TMessage& message);
  void OnLumberHouseBuilt(TMessage& message);
  void OnTrainHouseBuilt(TMessage& message);
  void OnStartConstruction(TMessage& message);
  void OnManEntersTrainHouse(TMessage& message);
  void OnSoldierTrained(TMessage& message);
  void OnAttackHit(TMessage& message);
  // The census and the game-over test, once a frame.
  void CountUnits();
  void CheckGameOver();
  // The grid cell at (col, row), or null outside the map.
  GridCell* CellAt(int col, int row);

  // --- input ----------------------------------------------------------------
  void FormKeyDown(WORD& key, TShiftState shift);
  void FormMouseMove(TShiftState shift, int x, int y);
  // The pointer came into or went out of the window.
  void FormMouseEnter();
  void FormMouseLeave();
  void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void DrawSelectionPanel();
  void DrawConsole();
  void EdgeScroll();
  // Runs the console line as a typed command, then empties and closes it.
  void ExecuteCheat();
  // The command key's normal icon in the icon sheet; NoIndex in all four
  // values for a text that is no command key.
  TRect GetCommandIconRect(const std::string& key);
  // Records the command button under a left press on the panel, if any.
  void PressCommandButton(int x, int y);
  // Ends a building placement, then runs the key's rule of the command table.
  void ExecuteCommand(const std::string& key);
  void ClearCommandButtons();
  void DrawCommandButtons();
  // Selects what the rubber band covers: the men of the first kind met, or
  // one building or tree.
  void SelectInRectangle();

  // --- sound ----------------------------------------------------------------
  void LoadSounds();
  void OnManDied(TMessage& message);
  void PlayEffect(int effect);
  void DestroySoundRecords();
  // Starts the sound device into SoundDevice; 0 on success.
  HRESULT StartDirectSound(HWND window);
  // Releases SoundDevice; harmless when it never started.
  HRESULT StopDirectSound();

  // --- net ------------------------------------------------------------------
  // The network steps of a network game's frame: the other side's newest
  // cells and positions kept since the last frame applied, before it draws;
  // this station's men sent, after its census.
  void ApplyPeerMen();
  void SendOwnMen();
  // Frees the host's accepted connections and their list.
  void FreeClientSockets();
  // Writes into the log the counts of network events still waiting for their line.
  void FlushNetLog();
  void OnProbeAddress(TMessage& message);
  // The lobby controls, made hidden by the loading step, and their showing.
  void CreateLobbyControls();
  void ShowNameEdit(bool show);
  void ShowGameList(bool show);
  void ShowMapList(bool show);
  void ShowPlayerList(bool show);
  void ScanLanForGames();
  // The modal address dialog of a join.
  void ShowAddressDialog();
  void SendStartToClients();
  // F4: makes a worker of ours at a random cell, if it is free, and has the
  // other station make him too; nothing outside a network game.
  void RequestRandomWorker();
  // The published socket components and the link state: made by the
  // constructor, freed by the destructor.
  void CreateNetComponents();
  void FreeNetComponents();
  // Datagrams: one to the current peer; the ports and peer of a role.
  void SendUdp(const uint8_t* bytes, int count);
  void SetUdpPeer(int localPort, const std::string& remoteHost, int remotePort);
  // Discovery: probes the own /24 (ScanLanForGames); a station in the lobby
  // answers probes; answers become rows of the games list.
  void SendGameInfo(const std::string& proberIP);
  void AddGameToList(const uint8_t* data, int length);
  void NMUDP1DataReceived(TNMUDP* sender, int byteCount, const std::string& fromIP, int port);
  // The lobby's stream events: the host's accept and reads, the joiner's reads.
  void ServerSocket1Accept(TServerSocket* sender, TCustomWinSocket* socket);
  void ServerSocket1ClientRead(TServerSocket* sender, TCustomWinSocket* socket);
  void ClientSocket1Read(TClientSocket* sender, TCustomWinSocket* socket);
  // The lobby's messages: names and the player list, start, ready and begin.
  void SendPlayerName();
  void AddPlayerName(const uint8_t* data, int length);
  void BroadcastPlayerList();
  void ReadPlayerList(const uint8_t* data, int length);
  void SendBeginToClients();
  void SendReadyToServer();
  // In-game messages. The writers send only while host or joiner; the
  // decoders take the message from its kind byte and its received length.
  void SendArrayPos();
  void SendPostOfMan();
  void SendDamage(uint8_t kind, int32_t index, int32_t hitPoints);
  void SendSignalTellAnotherForCreateNewObject(uint8_t kind, int32_t col, int32_t row, uint8_t owner);
  void SendSignalTellAnotherPlayerWhenCreateObjComplete(uint8_t kind, int32_t index);
  void SendCreateObject(uint8_t kind, int32_t col, int32_t row, uint8_t owner);
  void SendManVisible(int32_t manIndex);
  void DecodeArrayPos(const uint8_t* data, int32_t length);
  void DecodePostOfMan(const uint8_t* data, int32_t length);
  void DecodeDamage(const uint8_t* data, int32_t length);
  void DecodeForCreateNewObject(const uint8_t* data, int32_t length);
  void DecodeWhenCreateObjComplete(const uint8_t* data, int32_t length);
  void DecodeCreateObject(const uint8_t* data, int32_t length);
  void DecodeManVisible(const uint8_t* data, int32_t length);

  // --- fields, in declaration order ------------------------------------------
  TNMUDP* NMUDP1 = nullptr;
  TServerSocket* ServerSocket1 = nullptr;
  TClientSocket* ClientSocket1 = nullptr;
  TPowersock* Powersock1 = nullptr;

  IDirectDraw* DirectDraw = nullptr;
  IDirectDrawSurface* PrimarySurface = nullptr;
  IDirectDrawSurface* BackSurface = nullptr;
  IDirectDrawSurface* lpDDSMainMenuBit = nullptr;
  IDirectDrawSurface* lpDDSSinglePlayerMenuBit = nullptr;
  IDirectDrawSurface* lpDDSMultiPlayerMenuBit = nullptr;
  IDirectDrawSurface* lpDDSConfirmMenuBit = nullptr;
  IDirectDrawSurface* lpDDSLANMenuBit = nullptr;
  IDirectDrawSurface* lpDDSWaitForStartMenuBit = nullptr;
  IDirectDrawSurface* lpDDSMazeBit = nullptr;
  IDirectDrawSurface* lpDDSMapBit = nullptr;
  IDirectDrawSurface* lpDDSBG1Bit = nullptr;
  IDirectDrawSurface* lpDDSFier1 = nullptr;
  IDirectDrawSurface* lpDDSBomp = nullptr;
  IDirectDrawSurface* lpDDSBompMan = nullptr;
  IDirectDrawSurface* lpDDSHut1Bit = nullptr;
  IDirectDrawSurface* lpDDSTrainHouse1Bit = nullptr;
  IDirectDrawSurface* lpDDSLumberHouse1Bit = nullptr;
  IDirectDrawSurface* lpDDSHut2Bit = nullptr;
  IDirectDrawSurface* lpDDSTrainHouse2Bit = nullptr;
  IDirectDrawSurface* lpDDSLumberHouse2Bit = nullptr;
  IDirectDrawSurface* lpDDSStrongMagicHouseBit = nullptr;
  IDirectDrawSurface* lpDDSGoldHouseBit = nullptr;
  IDirectDrawSurface* lpDDSProduceHouseBit = nullptr;
  IDirectDrawSurface* lpDDSHorseHouseBit = nullptr;
  IDirectDrawSurface* lpDDSMan1Bit = nullptr;
  IDirectDrawSurface* lpDDSMan2Bit = nullptr;
  IDirectDrawSurface* lpDDSSoldier = nullptr;
  IDirectDrawSurface* lpDDSSoldier2 = nullptr;
  IDirectDrawSurface* lpDDSTree2Bit = nullptr;
  IDirectDrawSurface* lpDDSTalvoCursor = nullptr;
  IDirectDrawSurface* lpDDSUnitSymbol = nullptr;
  IDirectDrawSurface* lpDDSTalvoIcons = nullptr;
  IDirectDrawSurface* lpDDSBgBrush = nullptr;
  IDirectDrawSurface* lpDDSLittleMap = nullptr;
  IDirectDrawSurface* lpDDSPixelLittleMap = nullptr;
  // The mini-map as last drawn, mended where its dots changed (display/LittleMap.cpp).
  std::shared_ptr<TLittleMapCache> LittleMapCache;

  IDirectSound* SoundDevice = nullptr;  // the station's one sound device
  HWND SoundWindow = nullptr;
  TDS_BUF* HoverSound = nullptr;
  TDS_BUF* ClickSound = nullptr;
  TDS_BUF* HutSound = nullptr;
  TDS_BUF* InfoSounds[7] = {};
  TDS_BUF* ExplosionSound = nullptr;
  TDS_BUF* SaySounds[3] = {};
  TDS_BUF* LumberHouseSound = nullptr;
  TDS_BUF* TrainHouseSound = nullptr;
  TDS_BUF* KarPromLaewSound = nullptr;
  TDS_BUF* SwordSoldierReplySound = nullptr;
  TDS_BUF* NatureSounds[11] = {};
  TDS_BUF* KnifeHitSounds[4] = {};
  TDS_BUF* DeathSounds[2] = {};

  HFONT GameFont = nullptr;
  int32_t GameLoopRunning = 1;  // the loop repeats while it is 1
  bool FastBuild = true;        // copied into every new building
  uint8_t GameState = gsLoading;
  TPoint CursorPos;
  bool MouseInWindow = true;  // the pointer is over the window (a full screen one never loses it)
  std::string CommandSlots[4][3];
  TTalvoIconActive PressedIcon;
  TInformationMessage StatusMessage;
  TWrappedText StatusLines;  // the status text broken to fit the map view
  bool PlacementMode = false;
  bool PlacementValid = false;
  TPoint PlacementTile;
  uint8_t PlacementType = 0;
  TEmphasizeCursor* ClickMarker = nullptr;
  uint8_t MyPlayer = owPlayer0;
  TCommandLine Console;
  bool NoUnitLimit = false;
  uint8_t NetRole = nrNone;
  int32_t HoverIndex[7] = {};
  TEdit* NameEdit = nullptr;
  TListView* GameListView = nullptr;
  TListBox* MapListBox = nullptr;
  TListBox* PlayerListBox = nullptr;
  TRect ViewRect;
  bool Dragging = false;
  int32_t SelectedMenCount = 0;
  TRect DragRect;
  bool DragPending = false;  // a left press in a game started a rubber band
  TCursor SavedCursor = crDefault;
  TShiftState LastShift = 0;
  TMouseButton LastButton = mbLeft;
  TList<THut>* Huts = nullptr;
  TList<TLumberHouse>* LumberHouses = nullptr;
  TList<TTrainHouse>* TrainHouses = nullptr;
  TList<TOneMan>* Men = nullptr;
  TList<TTree>* Trees = nullptr;
  TList<TCustomWinSocket>* ClientSockets = nullptr;
  TList<TPoint>* FireOffsets = nullptr;
  TList<TTalvoBomp>* Explosions = nullptr;
  TTalvoCursor* MouseCursor = nullptr;
  int32_t Gold = 0, Lumber = 0, Food = 0, Population = 0, PopulationCap = 0;
  int32_t RaidCount = 0, RaidLimit = 0;
  GridCell MapGrid[kMapCells][kMapCells];
  HPEN DragPen = nullptr;
  bool ShowInfo = false;
  TStringList* InfoLines = nullptr;
  TPlayerProperties Player;
  TGameLog* Log = nullptr;
  TFormInput* FormInput = nullptr;  // the address dialog, made at program start
  TLanLink* Lan = nullptr;          // discovery answers and lobby streams (net/)

 private:
  void WireEvents();
};
