#pragma once

namespace engine {

// The size of what the player sees, in pixels: the window's drawable area, or the picture a
// headless run renders (540 x 960 unless set).
class Screen {
 public:
  static int width();
  static int height();
  static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
  // Front ends only. Sizes below 1 are raised to 1.
  static void SetSize(int width, int height);
  // Bumped on every change, so layouts can notice a resize cheaply.
  static int version();
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;
};

}  // namespace engine
