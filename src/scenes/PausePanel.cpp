// The level scene's pause panel.
#include "level/GameControll.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SharedObjects.h"
#include "scenes/UiBuild.h"

namespace scenes {

void BuildPausePanel(GameControll& g, engine::Transform* root) {
  engine::RectTransform* panel = ui::Fill(root, "PanelPause");
  panel->gameObject()->SetActive(false);
  g.panelPause = panel->gameObject();
}

}  // namespace scenes
