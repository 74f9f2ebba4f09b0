// Generators of the game's own data files: bitmaps, waves and the map list.
// Each writes into a run folder (the game's working directory) and returns
// false with a message on stderr when a file cannot be written.
#pragma once
#include <string>

namespace assets {

bool WriteBitmaps(const std::string& runDir);   // runDir/Bitmap/*.bmp
bool WriteWaves(const std::string& runDir);     // runDir/Sound/Talvo/**.wav
bool WriteMapList(const std::string& runDir);   // runDir/maplist.txt

}  // namespace assets
