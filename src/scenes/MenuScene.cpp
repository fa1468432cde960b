// Scene 2, the menu: the top bar with the balance, the level map between the bars, the play
// button and the row of round buttons, the settings panel, the quit confirmation and the
// windows. Every size and colour of them is set here.
#include "scenes/MenuScene.h"

#include <string>

#include "common/GameShapes.h"
#include "common/Palette.h"
#include "menu/BackDeviceStart.h"
#include "menu/Loading.h"
#include "menu/OutGame.h"
#include "menu/SettingStart.h"
#include "menu/StartGame.h"
#include "pieces/Circus.h"
#include "pieces/PieceArt.h"
#include "platform/core/GameObject.h"
#include "platform/core/Settings.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteShatter.h"
#include "platform/services/AdLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/BallWindowBuilder.h"
#include "scenes/LeaderboardWindowBuilder.h"
#include "scenes/LevelLayout.h"
#include "scenes/LevelMapBuilder.h"
#include "scenes/RatingWindows.h"
#include "scenes/SharedObjects.h"
#include "scenes/ShopWindowBuilder.h"
#include "scenes/UiBuild.h"
#include "scenes/WindowLayer.h"
#include "screen/AutoResize.h"
#include "screen/EventSystemPrisavka.h"
#include "screen/SortLayer.h"

using engine::Color;
using engine::GameObject;
using engine::Shape;
using engine::Vector2;

namespace scenes {
namespace {

// Bands of the screen, in canvas units: the top bar, the bottom bar with the play button and
// the round buttons; the map fills what lies between. Heights in the bottom bar are those of
// the elements' lower edges. The bar's buttons stand above the banner strip (the start-up
// router's banner shows in the menu); the bar's colour runs on behind it.
constexpr float kTopBarHeight = 210;
constexpr float kRoundButton = 128;
// The distance between button centres. With buttons 128 wide it leaves 44 units between
// neighbours.
constexpr float kRoundPitch = 172;
constexpr Vector2 kPlaySize{600, 160};
// From here up to the bar's height, each value is stacked on the one before, so a change low in
// the chain lifts what stands above it. The banner's height is the base of the whole stack.
constexpr float kCaptionY = engine::AdLayout::kBannerHeight + 12;
// Captions are 44 units high, so an offset of 56 leaves 12 units between a caption's top and its
// button.
constexpr float kRoundRowY = kCaptionY + 56;
constexpr float kPlayY = kRoundRowY + kRoundButton + 28;
// Adds up to the banner's height plus 412: 12 + 56 + 128 + 28 + 160 + 28. The map's lower edge
// uses this value too, so it moves with the bar.
constexpr float kBottomBarHeight = kPlayY + kPlaySize.y + 28;
constexpr float kPlayX = 70;
// The ball button is 150 wide and so ends at -255, while the play button, 600 wide around 70,
// begins at -230. This leaves 25 units between them.
constexpr float kBallButtonX = -330;
constexpr float kLogoBrick = 84;
// The menu does not promote the other app unasked.
constexpr bool kShowRedirect = false;

constexpr unsigned kBar = palette::kPanelCard;
constexpr unsigned kBarEdge = palette::kPanelCardEdge;
constexpr unsigned kCaption = palette::kSoftText;
constexpr unsigned kNeutral = palette::kStarOff;
constexpr unsigned kCard = palette::kPauseFrame;

// Sorting layers of the menu, back to front: the decoration draws over the interface.
constexpr const char* kSortUi = "UI";
// The brick is a world sprite and not part of the canvas, so it needs a layer behind which the
// interface is drawn.
constexpr const char* kSortDecoration = "Decoration";

// The address the more-games button opens, unless the build's settings name another.
constexpr const char* kMoreGamesSetting = "moreGamesUrl";
constexpr const char* kMoreGamesDefault = "https://play.google.com/store/apps/developer?id=Brickshot";

// Makes a strip across the full width at one edge of its parent: y is 1 for the top and 0 for the
// bottom. Anchors and pivot share that edge, so the height grows into the screen, downwards from
// the top or upwards from the bottom.
engine::RectTransform* Band(engine::Transform* parent, const char* name, float y, float height) {
  engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
  rt->pivot = {0.5f, y};
  rt->Place({0, y}, {1, y}, {0, 0}, {0, height});
  return rt;
}

// The line along a bar's edge, `y` up from the bar's bottom, from one side of the screen to the
// other whatever its width.
constexpr float kEdgeHeight = 16;
void Edge(engine::Transform* bar, float y) {
  engine::ui::Image* line =
      ui::Picture(bar, "Edge", GameShapes::Bar, {0, y}, {0, kEdgeHeight}, Color::Hex(kBarEdge), ui::kBottom);
  line->preserveAspect = false;
  engine::RectTransform::Of(line->gameObject())->Place({0, 0}, {1, 0}, {0, y}, {0, kEdgeHeight});
}

// Gives a finished button a round face and keeps its colour. The button must already have an
// Image, which is used without a check.
engine::ui::Image* Round(engine::ui::Button* b) {
  auto* img = b->GetComponent<engine::ui::Image>();
  img->sprite = ui::ShapeSprite(Shape::Circle);
  // A sliced circle would be pulled apart at its borders; the simple type scales it as a whole.
  img->type = engine::ui::Image::Type::Simple;
  return img;
}

// Adds one button of the lower row with its caption. The operation is passed by name, so a
// misspelt name is not caught by the compiler.
engine::ui::Button* RoundButton(engine::Transform* row, const char* name, int slot, unsigned colour,
                                Shape icon, const char* caption, StartGame* start, const char* op) {
  // Subtracting 2.5 centres six slots, 0 to 5: slot 0 lies at -430 and slot 5 at 430. Another
  // number of buttons needs another middle, half of the count less one.
  const Vector2 at{(static_cast<float>(slot) - 2.5f) * kRoundPitch, kRoundRowY};
  engine::ui::Button* b = ui::MakeButton(row, name, at, {kRoundButton, kRoundButton}, Color::Hex(colour),
                                         start, op, "", icon, ui::kBottom);
  Round(b);
  // The caption is as wide as the pitch, so neighbouring captions can meet but do not overlap.
  ui::Label(row, std::string(name) + "Caption", caption, 30, {at.x, kCaptionY}, {kRoundPitch, 44},
            Color::Hex(kCaption), ui::kBottom, engine::FontStyle::Bold);
  return b;
}

// The brick beside the title, which the player can break and mend (Circus). It is a world
// sprite hung in the top bar, drawn over the interface.
void BuildDecoration(engine::Transform* bar) {
  // A slot of 1 by 1 serves as an anchor point: it ties the brick to the top bar's layout without
  // giving it a size of its own.
  engine::RectTransform* slot = ui::Element(bar, "LogoSlot", {-292, -105}, {1, 1}, ui::kTop);
  GameObject* brick = GameObject::Create("LogoBrick", slot->transform());
  auto* r = brick->AddComponent<engine::SpriteRenderer>(
      ui::TintedSprite(PieceArt::Square, Color::Hex(palette::kBlockRed)));
  // One factor for both axes keeps the brick's proportions. Dividing by the sprite's native width
  // makes it 84 canvas units wide, whatever the size of the picture.
  brick->transform()->SetLocalScale(kLogoBrick / r->sprite->worldSize().x);
  brick->transform()->SetLocalRotation(-12);
  // Puts the brick on the layer in front of the interface; otherwise the bar's own background
  // could cover it.
  auto* order = brick->AddComponent<SortLayer>();
  order->nameSortLayer = kSortDecoration;
  order->orderInLayer = 1;
  auto* shatter = brick->AddComponent<engine::SpriteShatter>();
  // Four columns and four rows break the brick into 16 pieces.
  shatter->columns = 4;
  shatter->rows = 4;
  // Added last, when the sprite and the shatter effect are already on the object.
  brick->AddComponent<Circus>();
}

engine::ui::Button* BuildTopBar(engine::Transform* root, StartGame* start) {
  engine::RectTransform* bar = Band(root, "TopBar", 1, kTopBarHeight);
  bar->gameObject()->AddComponent<engine::ui::Image>(nullptr, Color::Hex(kBar));
  engine::Transform* t = bar->transform();
  Edge(t, 0);

  engine::ui::Button* quit = ui::MakeButton(t, "ButtonOutGame", {40, -45}, {120, 120}, Color::Hex(kNeutral),
                                            start, "ButtonOutGame", "", Shape::IconClose, ui::kTopLeft);
  Round(quit);

  ui::Label(t, "Title", "BRICKSHOT", 64, {-15, -50}, {440, 110}, Color::white(), ui::kTop);
  BuildDecoration(t);

  engine::ui::Image* chip =
      ui::Panel(t, "Diamonds", {-36, -55}, {250, 100}, Color::Hex(kBarEdge), ui::kTopRight);
  chip->sprite = ui::ShapeSprite(Shape::Pill);
  ui::Picture(chip->transform(), "Icon", GameShapes::Diamond, {-70, 0}, {76, 76}, Color::white());
  engine::ui::Text* count = ui::Label(chip->transform(), "Count", "0", 54, {40, 0}, {150, 90});
  count->alignment = engine::TextAnchor::MiddleLeft;
  start->txtDiamonds = count;
  return quit;
}

void BuildBottomBar(engine::Transform* root, StartGame* start) {
  engine::RectTransform* bar = Band(root, "BottomBar", 0, kBottomBarHeight);
  bar->gameObject()->AddComponent<engine::ui::Image>(nullptr, Color::Hex(kBar));
  engine::Transform* t = bar->transform();
  Edge(t, kBottomBarHeight - kEdgeHeight);

  engine::ui::Button* play =
      ui::MakeButton(t, "ButtonClassic", {kPlayX, kPlayY}, kPlaySize, Color::Hex(palette::kBlockGreen), start,
                     "ButtonClassic", "PLAY", GameShapes::IconPlay, ui::kBottom);
  play->onClick.AddListener(start, &StartGame::PlayHighestLevel);
  if (engine::Transform* label = play->transform()->Find("Label"))
    start->txtClassic = label->gameObject()->GetComponent<engine::ui::Text>();

  // The ball the player shoots with, beside the play button: the way to the ball window.
  engine::ui::Button* ball =
      ui::MakeButton(t, "ButtonBall", {kBallButtonX, kPlayY + 5}, {150, 150}, Color::Hex(kBarEdge), start,
                     "ButtonBall", "", PieceArt::Ball, ui::kBottom);
  Round(ball);
  ball->onClick.AddListener(start, &StartGame::OpenBallWindow);

  RoundButton(t, "ButtonShop", 0, palette::kBlockOrange, GameShapes::IconShop, "Shop", start, "ButtonShop");
  RoundButton(t, "ButtonBallCustomization", 1, palette::kBlockPink, PieceArt::Ball, "Balls", start,
              "ButtonBallCustomization");
  RoundButton(t, "ButtonLeaderboards", 2, palette::kBlockBlue, GameShapes::IconTrophy, "Ranks", start,
              "OpenLeaderboards");
  RoundButton(t, "ButtonRate", 3, palette::kBlockPurple, GameShapes::Star, "Rate", start, "ButtonRate");
  RoundButton(t, "ButtonMoreGame", 4, palette::kMenuTeal, GameShapes::IconMoreGames, "More", start,
              "ButtonMoreGame");
  RoundButton(t, "ButtonSetting", 5, kNeutral, GameShapes::IconSettings, "Settings", start, "ButtonSetting");
}

void BuildSettings(engine::Transform* root, StartGame* start) {
  engine::RectTransform* panel = ui::Fill(root, "PanelSetting");
  // Its backdrop takes the taps meant for the menu beneath.
  panel->gameObject()->AddComponent<engine::ui::Image>(nullptr, Color(0, 0, 0, 0.6f));
  auto* setting = panel->gameObject()->AddComponent<SettingStart>();
  engine::ui::Image* card = ui::Panel(panel->transform(), "Card", {0, 0}, {820, 620}, Color::Hex(kCard));
  engine::Transform* t = card->transform();
  ui::Picture(t, "Badge", Shape::Circle, {0, 310}, {190, 190}, Color::Hex(kNeutral));
  ui::Picture(t, "BadgeIcon", GameShapes::IconSettings, {0, 310}, {120, 120}, Color::white());
  ui::Label(t, "Title", "Settings", 72, {0, 140}, {700, 110});
  engine::ui::Button* sound =
      ui::MakeButton(t, "ButtonSound", {0, -20}, {560, 150}, Color::Hex(palette::kBlockBlue), setting,
                     "ButtonSound", "Sound On", GameShapes::IconSoundOn);
  setting->soundOn = ui::ShapeSprite(GameShapes::IconSoundOn);
  setting->soundOff = ui::ShapeSprite(GameShapes::IconSoundOff);
  if (engine::Transform* icon = sound->transform()->Find("Icon"))
    setting->imgSound = icon->gameObject()->GetComponent<engine::ui::Image>();
  if (engine::Transform* label = sound->transform()->Find("Label"))
    setting->textSound = label->gameObject()->GetComponent<engine::ui::Text>();
  ui::MakeButton(t, "ButtonClose", {0, -200}, {400, 130}, Color::Hex(kNeutral), setting, "ButtonClose",
                 "CLOSE");
  panel->gameObject()->SetActive(false);
  start->panelSetting = panel->gameObject();
}

// The quit button opens the confirmation and then its backdrop, as the back key does.
void BuildQuitConfirmation(engine::Transform* windows, StartGame* start, engine::ui::Button* quit) {
  engine::RectTransform* back = ui::Fill(windows, "OutGameBackdrop");
  auto* backdrop = back->gameObject()->AddComponent<engine::ui::Image>(nullptr, Color(0, 0, 0, 0));
  back->gameObject()->SetActive(false);

  GameObject* card = WindowCard(windows, "PanelOutGame", {820, 640}, Shape::IconClose, palette::kBlockRed,
                                "Leave the game?");
  auto* out = card->AddComponent<OutGame>();
  out->panel = backdrop;
  engine::Transform* t = card->transform();
  ui::Label(t, "Detail", "Your progress is saved.", 44, {0, 20}, {700, 160}, Color::Hex(kCaption),
            ui::kCentre, engine::FontStyle::Normal);
  ui::MakeButton(t, "ButtonNo", {-185, -180}, {330, 150}, Color::Hex(kNeutral), out, "ButtonNo", "NO",
                 Shape::IconClose);
  ui::MakeButton(t, "ButtonYes", {185, -180}, {330, 150}, Color::Hex(palette::kBlockGreen), out, "ButtonYes",
                 "YES", GameShapes::IconCheck);
  card->SetActive(false);
  start->panelOutGame = card;
  quit->onClick.AddListener(out, &OutGame::FadeIn);
}

// Covers the whole canvas with an opaque colour and stays hidden until needed. The object is
// returned because both StartGame and the level map use it.
GameObject* BuildLoadingPanel(engine::Transform* root) {
  engine::RectTransform* panel = ui::Fill(root, "PanelLoading");
  panel->gameObject()->AddComponent<engine::ui::Image>(nullptr, Color::Hex(palette::kBackground));
  ui::Label(panel->transform(), "Label", "Loading...", 64, {0, 0}, {800, 120}, Color::Hex(kCaption));
  panel->gameObject()->AddComponent<Loading>();
  panel->gameObject()->SetActive(false);
  return panel->gameObject();
}

}  // namespace

// The entry point of the menu. Several steps need results of earlier ones: the bars take the
// StartGame component, the confirmation takes the quit button, and the map takes the loading panel
// and the window layer.
void BuildMenuScene() {
  BuildSharedObjects();
  // Listed from back to front. The canvas and the brick refer to these layers by name, so the
  // names must match.
  engine::SortingLayer::SetLayers({"Default", kSortUi, kSortDecoration});

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetLocalPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  // The same formula and width as in the level, so the view covers the same area in both scenes.
  camera->orthographicSize = layout::kExpectedFieldWidth * 16.f / 9.f;
  camera->backgroundColor = Color::Hex(palette::kBackground);
  auto* fit = cam->AddComponent<AutoResize>();
  fit->camera = camera;
  fit->expectedFieldWidth = layout::kExpectedFieldWidth;

  GameObject* canvas = ui::MakeCanvas("Canvas");
  auto* c = canvas->GetComponent<engine::ui::Canvas>();
  c->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
  c->sortingLayerName = kSortUi;
  engine::Transform* root = canvas->transform();

  GameObject* menu = GameObject::Create("StartGame");
  // Made before the bars, since their buttons need it as the target of their operations.
  auto* start = menu->AddComponent<StartGame>();
  start->urlMoregame = engine::Settings::GetString(kMoreGamesSetting, kMoreGamesDefault);
  menu->AddComponent<BackDeviceStart>();

  // The map first, so the bars draw over its edges.
  engine::RectTransform* area = ui::Fill(root, "LevelMap");
  // Insets the map by the heights of the two bars, leaving it the space between them. The left and
  // right insets are zero.
  area->Stretch(0, kBottomBarHeight, 0, kTopBarHeight);
  engine::ui::Button* quit = BuildTopBar(root, start);
  BuildBottomBar(root, start);
  // Made after the bars on the same canvas, so it covers them when it is shown.
  GameObject* loading = BuildLoadingPanel(root);
  start->panelLoading = loading;

  engine::Transform* windows = BuildWindowLayer(true);
  // Over the bars and the brick, with the windows.
  BuildSettings(windows, start);
  // Has to follow BuildTopBar, which made the quit button that gets its second listener here.
  BuildQuitConfirmation(windows, start, quit);
  BuildLeaderboards(windows);
  BuildShop(windows);
  BuildBallWindow(windows);
  BuildReviewWindow(windows);
  BuildRedirect(windows, kShowRedirect);

  // The map's contents are built last, when the windows and the loading panel exist. Its area was
  // created before the bars, so the contents still draw beneath them.
  LevelMapParts map;
  map.mapArea = area->transform();
  map.windows = windows;
  map.panelLoading = loading;
  BuildLevelMap(map);

  GameObject* events = GameObject::Create("EventSystem");
  events->AddComponent<engine::EventSystem>();
  // Reads the event system from the same object, so the line above must come first.
  events->AddComponent<EventSystemPrisavka>()->eventSys = events->GetComponent<engine::EventSystem>();
}

}  // namespace scenes
