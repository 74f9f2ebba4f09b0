// talvo-assets RUNDIR: writes every bitmap, wave and the map list the game
// reads into RUNDIR.
#include <cstdio>
#include "assets/Assets.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s RUNDIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  bool ok = assets::WriteBitmaps(dir);
  ok = assets::WriteWaves(dir) && ok;
  ok = assets::WriteMapList(dir) && ok;
  return ok ? 0 : 1;
}
