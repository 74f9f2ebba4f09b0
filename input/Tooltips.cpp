// The tooltip of a command button: the lines its row of the command table
// gives.
#include "input/Tooltips.h"
#include "input/CommandTable.h"
#include "platform/Text.h"

void CommandTooltipLines(const std::string& key, TStringList& lines) {
  const TCommand* command = FindCommand(key);
  if (!command) return;
  lines.Add(Thai(command->Line1));
  if (command->Line2) lines.Add(Thai(command->Line2));
}
