#pragma once

// The game's scenes by build index.
class SceneIndex {
 public:
  static constexpr int kStart = 0;  // the first scene: the objects kept for the whole run
  static constexpr int kLevel = 1;
  static constexpr int kMenu = 2;
};
