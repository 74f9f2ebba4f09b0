// Following the mouse: the menu highlight, the mouse position, the rubber
// band's corner and, in a game, the cursor mode from what lies under the
// mouse and the tooltip of the command button under it; and whether the
// pointer is over the window at all.
#include "display/Cursor.h"
#include "display/Utility.h"
#include "input/CommandGrid.h"
#include "input/Tooltips.h"
#include "shell/Talvodraw.h"

namespace {

// The cursor mode over a map cell: nothing, own object or tree, someone else's.
int32_t ModeOver(const GridCell& cell, uint8_t myPlayer) {
  if (cell.Code == okEmpty) return cmNormal;
  return cell.Owner == owNone || cell.Owner == myPlayer ? cmOwnObject : cmEnemyObject;
}

}  // namespace

void TFormMain::FormMouseMove(TShiftState, int x, int y) {
  switch (GameState) {
    case gsMainMenu:
    case gsSinglePlayerMenu:
    case gsMultiPlayerMenu:
    case gsPlayerName:
    case gsLanGames:
    case gsHostSetup:
    case gsLobby: HighlightMenuButton(x, y); break;
    default: break;
  }
  CursorPos = Point(x, y);
  if (Dragging) {
    DragRect.Right = x < kViewWidth ? x : kViewWidth;
    DragRect.Bottom = y < kViewHeight ? y : kViewHeight;
  }
  if (!IsGameState(GameState)) return;
  const bool attackPending = MouseCursor && MouseCursor->Mode == cmAttack;
  if (OverMapView(x)) {
    const GridCell* cell = CellUnder(*this, x, y);
    if (cell && MouseCursor && !attackPending) MouseCursor->Mode = ModeOver(*cell, MyPlayer);
    ShowInfo = false;
    return;
  }
  if (MouseCursor && !attackPending) MouseCursor->Mode = cmNormal;
  int row, column;
  if (CommandSlotAt(x, y, row, column)) {
    const std::string& key = CommandSlots[row][column];
    ShowInfo = key != kEmptySlot;
    if (ShowInfo && InfoLines) {
      InfoLines->Clear();
      CommandTooltipLines(key, *InfoLines);
    }
  } else {
    ShowInfo = false;
  }
}

void TFormMain::FormMouseEnter() { MouseInWindow = true; }

// The mouse position stays where the pointer was last seen, often an edge
// it went out through.
void TFormMain::FormMouseLeave() { MouseInWindow = false; }
