#pragma once

namespace bench {
// One fixed physics step with fast balls on a board of 81 blocks: ours against a bare Box2D world
// solving the same bodies as bullets, heap allocations per step, and ours with 1,000 and 3,000
// balls. Prints physics_step_ms (wall clock and processor time), physics_step_ratio,
// physics_step_allocs, physics_step_1000_ms, physics_step_3000_ms and their ratios to 300 balls.
void ReportPhysics(bool quick);
}  // namespace bench
