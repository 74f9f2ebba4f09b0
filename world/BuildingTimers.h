// The step counts of the buildings' timers (world/BuildingTimers.cpp), which
// the selection panel shows as "steps/total" and the frame turns into a
// construction stage.
#pragma once
#include <cstdint>

// A construction takes this many steps, shown in three stages of equal length.
constexpr int32_t kConstructionSteps = 600;
constexpr int32_t kStepsPerStage = kConstructionSteps / 3;
// Training a worker in a hut or a sword soldier in a train house.
constexpr int32_t kTrainingSteps = 50;
