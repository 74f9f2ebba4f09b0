// The tooltip of a command button: the lines its row of the command table
// gives.
#include "input/Tooltips.h"
#include "input/CommandTable.h"
#include "input/Figures.h"
#include "platform/Text.h"

void CommandTooltipLines(const std::string& key, TStringList& lines) {
  const TCommand* command = FindCommand(key);
  if (!command) return;
  lines.Add(Thai(command->Line1));
  if (!command->Line2) return;
  const TCost& price = command->Price;
  lines.Add(Utf8ToCp874(
      WithFigures(command->Line2, {{"gold", price.Gold}, {"lumber", price.Lumber}, {"food", price.Food}})));
}
