#pragma once

#include "engine/runtime/CostMeter.h"

// The parts of a battle frame that the battle benchmark reports as shares.
// Off unless engine::CostMeter::Enabled is set.
namespace BattleCostMeters {

// Every state graph runner's frame, the steps of its tasks included.
inline engine::CostMeter Graphs;
// Every missile's updates and fixed updates.
inline engine::CostMeter Missiles;

}  // namespace BattleCostMeters
