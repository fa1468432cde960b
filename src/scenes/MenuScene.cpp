// Scene 2, the menu: for now the title and the play button.
#include "scenes/MenuScene.h"

#include "level/Palette.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/EventSystemPrisavka.h"
#include "progress/Loading.h"
#include "progress/StartGame.h"
#include "scenes/LevelMapBuilder.h"
#include "scenes/SharedObjects.h"
#include "scenes/UiBuild.h"
#include "scenes/WindowLayer.h"

namespace scenes {

void BuildMenuScene() {
  using engine::Color;
  BuildSharedObjects();
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>()->backgroundColor = Color::Hex(palette::kBackground);

  engine::GameObject* canvas = ui::MakeCanvas("Canvas");
  engine::GameObject* menu = engine::GameObject::Create("StartGame");
  auto* start = menu->AddComponent<StartGame>();
  engine::GameObject* loading = engine::GameObject::Create("PanelLoading");
  loading->AddComponent<Loading>();
  loading->SetActive(false);
  start->panelLoading = loading;

  engine::Transform* windows = BuildWindowLayer(true);
  LevelMapParts map;
  map.mapArea = ui::Element(canvas->transform(), "LevelMap", {0, 0}, {1080, 1200})->transform();
  map.windows = windows;
  map.panelLoading = loading;
  BuildLevelMap(map);
  ui::Label(canvas->transform(), "Title", "BRICKSHOT", 130, {0, 420}, {1000, 200}, Color::white());
  ui::Label(canvas->transform(), "Tagline", "Aim. Shoot. Break them all.", 48, {0, 290}, {1000, 80},
            Color::Hex(palette::kSoftText), ui::kCentre, engine::FontStyle::Normal);
  engine::ui::Button* play = ui::MakeButton(canvas->transform(), "ButtonClassic", {0, -120}, {520, 170},
                                            Color::Hex(palette::kBlockGreen), start, "ButtonClassic", "PLAY",
                                            engine::Shape::IconPlay);
  play->onClick.AddListener(start, "PlayHighestLevel");

  engine::GameObject* events = engine::GameObject::Create("EventSystem");
  events->AddComponent<engine::EventSystem>();
  events->AddComponent<EventSystemPrisavka>()->eventSys = events->GetComponent<engine::EventSystem>();
}

}  // namespace scenes
