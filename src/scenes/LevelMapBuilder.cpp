// The level map of the menu scene. Until the map is built its area stays empty.
#include "scenes/LevelMapBuilder.h"

namespace scenes {

void BuildLevelMap(const LevelMapParts&) {}

}  // namespace scenes
