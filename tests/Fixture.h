// The stage of the game tests: a whole station under the test host (virtual
// clock, scripted random draws, queued input, captured frames and boxes) in a
// scratch working folder that holds the generated bitmaps, waves and map list.
#pragma once
#include <gtest/gtest.h>
#include <filesystem>
#include "tests/kit/GameStation.h"
#include "tests/kit/Scratch.h"

namespace fs = std::filesystem;
