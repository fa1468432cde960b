/*
 * Holds one size shared by the whole process. SetSize clamps before comparing, so asking for 0 x 0
 * twice stores 1 x 1 and raises the version at most once.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
int g_version = 0;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
int Screen::version() { return g_version; }

void Screen::SetSize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == g_width && height == g_height) return;
  g_width = width;
  g_height = height;
  ++g_version;
}

}  // namespace engine
