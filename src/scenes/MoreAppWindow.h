#pragma once

namespace scenes {

// The cross-promotion controller on a canvas of its own, kept across scenes with its window:
// a large slot, two small ones, the further app and a close control. Every scene builds it with
// its shared objects; only the first copy lives.
void BuildMoreAppController();

}  // namespace scenes
