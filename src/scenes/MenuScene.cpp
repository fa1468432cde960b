// Scene 2, the menu: for now the title and the play button.
#include "scenes/MenuScene.h"

#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/EventSystemPrisavka.h"
#include "progress/Loading.h"
#include "progress/StartGame.h"
#include "scenes/LevelLayout.h"
#include "scenes/LevelMapBuilder.h"
#include "scenes/SharedObjects.h"
#include "scenes/UiBuild.h"

namespace scenes {

void BuildMenuScene() {
  using engine::Color;
  BuildSharedObjects();
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>()->backgroundColor = Color::Hex(layout::kBackground);

  engine::GameObject* canvas = ui::MakeCanvas("Canvas");
  engine::GameObject* menu = engine::GameObject::Create("StartGame");
  auto* start = menu->AddComponent<StartGame>();
  engine::GameObject* loading = engine::GameObject::Create("PanelLoading");
  loading->AddComponent<Loading>();
  loading->SetActive(false);
  start->panelLoading = loading;

  ui::Label(canvas->transform(), "Title", "BRICKSHOT", 110, {0, -40}, {1000, 160}, Color::white(), ui::kTop);
  engine::RectTransform* mapArea = ui::Fill(canvas->transform(), "MapArea");
  mapArea->Stretch(0, 260, 0, 220);
  BuildLevelMap({mapArea->transform(), canvas->transform(), loading});
  engine::ui::Button* play = ui::MakeButton(canvas->transform(), "ButtonClassic", {0, 50}, {520, 170},
                                            Color::Hex(layout::kBlockGreen), start, "ButtonClassic", "PLAY",
                                            engine::Shape::IconPlay, ui::kBottom);
  play->onClick.AddListener(start, "PlayHighestLevel");

  engine::GameObject* events = engine::GameObject::Create("EventSystem");
  events->AddComponent<engine::EventSystem>();
  events->AddComponent<EventSystemPrisavka>()->eventSys = events->GetComponent<engine::EventSystem>();
}

}  // namespace scenes
