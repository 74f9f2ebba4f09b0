/*
 * Writes maplist.txt into the run directory with one CRLF-ended map name; if the open or the write
 * fails, the stream is left failed, the path goes to stderr and the function returns false.
 */
#include <fstream>
#include <iostream>
#include "assets/Assets.h"

namespace assets {

bool WriteMapList(const std::string& runDir) {
  const std::string path = runDir + "/maplist.txt";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "Basic Train\r\n";
  if (!out) {
    std::cerr << "cannot write " << path << "\n";
    return false;
  }
  return true;
}

}  // namespace assets
