// The browser page's canvas: the largest portrait shape, 9:16 to 9:21, the page's window holds.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/window/PortraitFit.h"

namespace {
using engine::PortraitFit;

TEST(PortraitFitTest, TheCanvasKeepsToThePortraitShapesTheGameIsLaidOutFor) {
  struct Case {
    int windowWidth, windowHeight;
    int width, height;
    const char* what;
  };
  const Case cases[] = {
      {1920, 1080, 607, 1080, "a landscape screen: a 9:16 column of its height"},
      {900, 1600, 900, 1600, "9:16 itself fills the window"},
      {1080, 2340, 1080, 2340, "9:19.5 fills it too"},
      {900, 2100, 900, 2100, "9:21, the tallest shape, fills it"},
      {900, 2400, 900, 2100, "taller still: a 9:21 band of its width"},
      {1000, 1600, 900, 1600, "a little wide: 9:16 of its height"},
      {0, 0, 1, 1, "a window of nothing still gets a pixel"},
  };
  for (const Case& c : cases) {
    const engine::PortraitSize fit = PortraitFit(c.windowWidth, c.windowHeight);
    EXPECT_EQ(fit.width, c.width) << c.what;
    EXPECT_EQ(fit.height, c.height) << c.what;
    EXPECT_LE(fit.width, std::max(c.windowWidth, 1)) << c.what;
    EXPECT_LE(fit.height, std::max(c.windowHeight, 1)) << c.what;
  }
}

}  // namespace
