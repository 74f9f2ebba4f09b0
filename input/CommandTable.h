// The command table: one row for each command key (world/CommandKeys.h)
// with its icon, the rule a press runs and its tooltip.
#pragma once
#include <cstdint>
#include <string>
#include "world/Economy.h"

class TFormMain;

struct TCommand {
  const char* Key;
  int32_t IconTop;  // the top of its row in the icon sheet
  void (*Run)(TFormMain& form);
  // The tooltip, written in UTF-8 and handed out as the game's Windows-874
  // bytes, spaces and all; Line2 null: a tooltip of one line. "{gold}",
  // "{lumber}" and "{food}" in Line2 stand for the figures of Price.
  const char* Line1;
  const char* Line2;
  TCost Price{};
};

// The row of a command key; null for a text that is no command key.
const TCommand* FindCommand(const std::string& key);
