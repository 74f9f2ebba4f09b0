// The lines of a command button's tooltip.
#pragma once
#include <string>
#include "platform/Classes.h"

// Adds the tooltip lines of a command key (one or two); nothing for a text
// that is no command key.
void CommandTooltipLines(const std::string& key, TStringList& lines);
