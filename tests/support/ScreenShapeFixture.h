#pragma once
#include <ostream>

#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "support/MenuFixture.h"

// A phone or window shape a layout is checked on.
struct ScreenShape {
  const char* name;
  int w, h;
};
// A test over shapes names its shape in its report.
inline void PrintTo(const ScreenShape& s, std::ostream* os) { *os << s.name << " " << s.w << "x" << s.h; }

// The real scenes on a screen of a chosen shape; the default shape comes back after each test.
class ScreenShapeFixture : public MenuFixture {
 protected:
  void TearDown() override {
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    MenuFixture::TearDown();
  }
  // Loads `scene` on that screen; `settle` runs the frames the layout needs before it is read.
  template <typename Settle>
  static void OpenOn(int scene, const ScreenShape& s, Settle settle) {
    engine::Screen::SetSize(s.w, s.h);
    engine::SceneManager::LoadScene(scene);
    settle();
    engine::ui::Canvas::ForceUpdateCanvases();
  }
};
