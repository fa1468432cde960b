// The level scene's panels. The continue, level-end and pause panels are built here with their
// dim layers; the level controller opens and closes them.
#include "level/GameControll.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/LevelLayout.h"
#include "scenes/SharedObjects.h"
#include "scenes/UiBuild.h"

namespace scenes {

void BuildLevelPanels(GameControll& g, engine::Transform* root) {
  auto dim = [&](const char* name) {
    engine::RectTransform* rt = ui::Fill(root, name);
    auto* img = rt->gameObject()->AddComponent<engine::ui::Image>(nullptr, engine::Color(0, 0, 0, 0.78f));
    rt->gameObject()->SetActive(false);
    return img->gameObject();
  };
  g.fadingPanel = dim("FadingPanel");
  g.fadingPanel2 = dim("FadingPanel2");
}

}  // namespace scenes
