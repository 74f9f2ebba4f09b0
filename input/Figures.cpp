/*
 * Replaces every {name} mark of each figure with its decimal value and returns the edited copy.
 */
#include "input/Figures.h"

std::string WithFigures(std::string text, std::initializer_list<TFigure> figures) {
  for (const TFigure& figure : figures) {
    const std::string mark = std::string("{") + figure.Name + "}";
    const std::string value = std::to_string(figure.Value);
    // Searching resumes past the inserted digits.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
      text.replace(at, mark.size(), value);
  }
  return text;
}
