// Player texts that show figures of the world: the text is written whole,
// and "{name}" in it stands for the figure of that name.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

struct TFigure {
  const char* Name;  // what stands between the braces
  int32_t Value;
};

// The text with every "{name}" of the list replaced by its figure in decimal.
std::string WithFigures(std::string text, std::initializer_list<TFigure> figures);
