/*
 * Reads and writes a TStringList as a text file, with every path first passed through LocalPath,
 * which turns backslashes into slashes.
 */
#include "platform/Classes.h"
#include <algorithm>
#include <fstream>
#include <iterator>

std::string LocalPath(const std::string& path) {
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

bool TStringList::SaveToFile(const std::string& path) const {
  std::ofstream out(LocalPath(path), std::ios::binary | std::ios::trunc);
  if (!out) return false;
  // Binary mode, so CR LF goes out as written on every system.
  for (const std::string& line : lines_) out << line << "\r\n";
  return bool(out);
}

bool TStringList::LoadFromFile(const std::string& path) {
  lines_.clear();
  std::ifstream in(LocalPath(path), std::ios::binary);
  if (!in) return false;
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string line;
  for (size_t i = 0; i < all.size(); ++i) {
    char c = all[i];
    if (c == '\r' || c == '\n') {
      lines_.push_back(line);
      line.clear();
      // CR followed by LF ends one line, not two.
      if (c == '\r' && i + 1 < all.size() && all[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // A last line without an end is kept; a file that ends in a line end adds no empty line.
  if (!line.empty()) lines_.push_back(line);
  return true;
}
