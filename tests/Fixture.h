// The stage of the game tests: a whole station under the test host (virtual
// clock, scripted random draws, queued input, captured frames and boxes) in a
// scratch working folder that holds the generated bitmaps, waves and map list.
#pragma once
#include <gtest/gtest.h>
#include <filesystem>
#include "tests/kit/GameStation.h"
#include "tests/kit/Scratch.h"

namespace fs = std::filesystem;

// The win condition as F1 shows it on the status line (UTF-8 here; the game
// holds it in Windows-874).
inline constexpr char kWinCondition[] =
    "คุณจะชนะก็ต่อเมื่อ คุณสร้าง ยูนิตได้ 200 และมี อาหาร ทอง ไม้ อย่างล่ะ 1000 1000 และ 2000 หน่วยตามลำดับ";
