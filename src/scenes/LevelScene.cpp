// Scene 1, the level: camera, board frame, pools, the level controller and its interface.
// Every scene value of the level lives here.
#include "scenes/LevelScene.h"

#include "common/GameLayers.h"
#include "common/GameShapes.h"
#include "common/Palette.h"
#include "level/GameControll.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/BreakChain.h"
#include "pieces/Dangreous.h"
#include "pieces/EffectStar.h"
#include "pieces/OffSceneObject.h"
#include "pieces/ScreenShake.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/services/AdLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/BallPrefabs.h"
#include "scenes/BlockPrefabs.h"
#include "scenes/FailLine.h"
#include "scenes/LevelLayout.h"
#include "scenes/PiecePrefabs.h"
#include "scenes/PowerupsWindowBuilder.h"
#include "scenes/RatingWindows.h"
#include "scenes/SharedObjects.h"
#include "scenes/UiBuild.h"
#include "scenes/WindowLayer.h"
#include "screen/AutoResize.h"
#include "screen/EventSystemPrisavka.h"
#include "screen/SortLayer.h"

using engine::Color;
using engine::GameObject;
using engine::Shape;
using engine::Vector2;
using engine::Vector3;
namespace ui = scenes::ui;

namespace scenes {
namespace {

// The bottom controls, in canvas units: a band as high as their buttons, a little above the banner.
constexpr Vector2 kBottomButton{170, 130};
// Tied to the button height, so a taller button also makes both bottom groups taller.
// BuildInterface passes it as the height of the aiming group and of the recall group.
constexpr float kBottomControlsHeight = kBottomButton.y;
constexpr float kBottomControlsGap = 20;
constexpr float kBreakChainVolume = 0.8f;  // under the block tick it rides on

// Builds a picture of an exact world size from a sprite of any size by scaling its object.
// Position and size are in the parent's space, so a scaled parent would stretch them. With a null
// parent, as for the aim marker, they are plain world values.
GameObject* WorldSprite(engine::Transform* parent, const std::string& name, Shape shape, Vector2 pos,
                        Vector2 size, Color color, const char* layer, int order = 0) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform()->SetLocalPosition(Vector3(pos.x, pos.y, 0));
  auto* r = g->AddComponent<engine::SpriteRenderer>(ui::ShapeSprite(shape), color);
  r->sortingLayerName = layer;
  r->sortingOrder = order;
  const engine::SpritePtr& s = r->sprite;
  // The scale is the wanted size over the sprite's own size: a sprite 0.5 wide, asked to be 0.42
  // wide, gets 0.42 / 0.5 = 0.84. The sprite must have a width and height above zero, or the
  // division has no usable result.
  Vector2 native = s->worldSize();
  g->transform()->SetLocalScale(Vector3(size.x / native.x, size.y / native.y, 1));
  return g;
}

// A collider with no picture. The size goes to the collider and the object's scale is left alone,
// so a child such as the roof's line keeps its own measures.
GameObject* SolidBox(engine::Transform* parent, const std::string& name, Vector2 centre, Vector2 size,
                     int layer, const std::shared_ptr<engine::PhysicsMaterial2D>& material) {
  GameObject* g = GameObject::Create(name, parent);
  g->SetLayer(layer);
  g->transform()->SetLocalPosition(Vector3(centre.x, centre.y, 0));
  auto* c = g->AddComponent<engine::BoxCollider2D>();
  c->SetSize(size);
  c->SetSharedMaterial(material);
  return g;
}

// A trigger reports what overlaps it but pushes nothing back. What it can notice is decided by its
// layer and by the pairs that CollisionMatrix turns off.
GameObject* TriggerBand(engine::Transform* parent, const std::string& name, Vector2 centre, Vector2 size,
                        int layer) {
  GameObject* g = GameObject::Create(name, parent);
  g->SetLayer(layer);
  g->transform()->SetLocalPosition(Vector3(centre.x, centre.y, 0));
  auto* c = g->AddComponent<engine::BoxCollider2D>();
  c->SetSize(size);
  c->SetIsTrigger(true);
  return g;
}

// Works by turning off pairs of layers, so a pair not named here is left as it was. Balls against
// kAimTarget is such a pair: the roof is on that layer and must still bounce balls. The fail
// line's list likewise leaves out kBlock, and it need not repeat balls or aim targets paired with
// it earlier.
void CollisionMatrix() {
  using engine::Physics2D;
  using namespace layout;
  // Balls never meet each other; they pass through blasts, beams and the board's bands.
  Physics2D::IgnoreLayerCollision(layers::kBall, layers::kBall);
  for (int l : {layers::kBlast, layers::kBeam, layers::kClearing, layers::kFailLine})
    Physics2D::IgnoreLayerCollision(layers::kBall, l);
  // The aim ray's targets are for the aim ray only.
  for (int l : {layers::kBlock, layers::kAimTarget, layers::kBlast, layers::kClearing, layers::kBeam,
                layers::kFailLine, layers::kPiece, layers::kDeflector})
    Physics2D::IgnoreLayerCollision(layers::kAimTarget, l);
  // The fail line and the warning zone notice blocks only.
  for (int l : {layers::kBlast, layers::kAimTarget, layers::kClearing, layers::kBeam, layers::kDeflector,
                layers::kPiece})
    Physics2D::IgnoreLayerCollision(layers::kFailLine, l);
}

// The label is a child of the ball picture, so it moves with the ball and disappears when the
// picture is made inactive.
engine::TextMesh* BallLabel(GameObject* ballPicture) {
  GameObject* g = GameObject::Create("Count", ballPicture->transform());
  g->transform()->SetLocalPosition(Vector3(0, 0.55f, 0));
  auto* t = g->AddComponent<engine::TextMesh>();
  t->fontSize = 30;
  t->characterSize = 0.13f;
  t->fontStyle = engine::FontStyle::Bold;
  t->color = Color::white();
  t->sortingLayerName = layout::kSortFront;
  t->text = "x1";
  return t;
}

GameObject* BallPicture(const std::string& name, const engine::SpritePtr& sprite) {
  GameObject* g = GameObject::Create(name);
  auto* r = g->AddComponent<engine::SpriteRenderer>(sprite);
  r->sortingLayerName = layout::kSortBalls;
  return g;
}

engine::LineRenderer* AimLine(const std::string& name, float width, float alpha) {
  GameObject* g = GameObject::Create(name);
  auto* line = g->AddComponent<engine::LineRenderer>();
  line->SetPositionCount(2);
  line->SetWidth(width);
  line->SetColor(Color::Hex(palette::kAimLine, alpha));
  line->sprite = ui::ShapeSprite(GameShapes::Dot);
  line->textureMode = engine::LineRenderer::TextureMode::Tile;
  line->tileLength = 0.32f;
  line->sortingLayerName = layout::kSortEffects;
  line->SetEnabled(false);
  return line;
}

// Creates the world's objects and writes the ones the controller needs straight into its fields.
// Later steps lean on earlier ones: the roof and floor need the bounce material, and the ball
// pictures need the art set by the size loop.
void BuildWorld(GameControll* g) {
  using namespace layout;
  // The interface draws on "UI", in front of the world; confetti on "Canvas" falls over it.
  engine::SortingLayer::SetLayers(
      {kSortBackground, kSortBoard, kSortEffects, kSortBalls, kSortFront, "UI", "Canvas"});
  // Set before any collider below exists, so none of them can meet another under different rules.
  CollisionMatrix();

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetLocalPosition(Vector3(0, kCameraY, -10));
  auto* camera = cam->AddComponent<engine::Camera>();
  // The factor 16 / 9 belongs to a portrait 9:16 screen. AutoResize is given the same field width
  // just below, so a change of kExpectedFieldWidth reaches both.
  camera->orthographicSize = kExpectedFieldWidth * 16.f / 9.f;
  camera->backgroundColor = Color::Hex(palette::kBackground);
  auto* fit = cam->AddComponent<AutoResize>();
  fit->camera = camera;
  fit->expectedFieldWidth = kExpectedFieldWidth;
  cam->AddComponent<ScreenShake>()->camera = camera;
  GameObject* chain = GameObject::Create("BreakChain");
  auto* chainSound = chain->AddComponent<engine::AudioSource>();
  chainSound->volume = kBreakChainVolume;
  chain->AddComponent<BreakChain>()->source = chainSound;

  GameObject* frame = GameObject::Create("Board");
  const float boardBottom = kFloorTop, boardTop = kRoofBottom;
  GameObject* backdrop = GameObject::Create("Backdrop", frame->transform());
  backdrop->transform()->SetLocalPosition(Vector3(0, (boardBottom + boardTop) / 2, 0));
  auto* back = backdrop->AddComponent<engine::SpriteRenderer>(ui::ShapeSprite(Shape::Panel),
                                                              Color::Hex(palette::kBoardPanel));
  // Sliced drawing grows the middle of the sprite and keeps its corners in shape, which scaling
  // would distort. The added 0.3 makes the panel stick out 0.15 past the board on each side.
  back->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  back->size = {2 * kBoardHalfWidth + 0.3f, boardTop - boardBottom + 0.3f};
  back->sortingLayerName = kSortBackground;
  // Full bounce and no friction: a ball keeps its speed and leaves at the mirrored angle. Lower
  // bounciness would slow it at each hit, and friction would bend its path away from a plain
  // reflection. The same material goes to the roof, the floor and the controller.
  auto bounce = std::make_shared<engine::PhysicsMaterial2D>();
  bounce->bounciness = 1;
  bounce->friction = 0;
  g->phyMaterial = bounce;
  BuildSideWall(frame->transform(), -kBoardHalfWidth);
  BuildSideWall(frame->transform(), kBoardHalfWidth);
  // The centre is raised by half the thickness, so the lower face lies exactly at kRoofBottom;
  // change 0.25 and 0.5 together. The box reaches 0.5 past the board on each side, which closes
  // the corners.
  GameObject* roof = SolidBox(frame->transform(), "Roof", {0, kRoofBottom + 0.25f},
                              {2 * kBoardHalfWidth + 1, 0.5f}, layers::kAimTarget, bounce);
  // Measured from the roof's centre: 0.25 - 0.22 puts the line's middle 0.03 above kRoofBottom, so
  // it covers from 0.03 below that edge to 0.09 above it.
  WorldSprite(roof->transform(), "Line", GameShapes::Bar, {0, -0.22f}, {2 * kBoardHalfWidth, 0.12f},
              Color::Hex(palette::kWall), kSortBoard);
  // As with the roof, the offset is half the height, so the top face lies exactly at kFloorTop.
  // The floor is on the default layer, which CollisionMatrix does not touch.
  GameObject* floor = SolidBox(frame->transform(), "Floor", {0, kFloorTop - 0.5f},
                               {2 * kBoardHalfWidth + 1, 1.f}, layers::kDefault, bounce);
  floor->SetTag("bottom");
  WorldSprite(frame->transform(), "FloorLine", GameShapes::Bar, {0, kFloorTop - 0.02f},
              {2 * kBoardHalfWidth, 0.12f}, Color::Hex(palette::kWall), kSortBoard);
  TriggerBand(frame->transform(), "ClearingTrigger", {0, kClearingY}, {2 * kBoardHalfWidth, 0.3f},
              layers::kClearing);
  GameObject* zone = BuildWarningZone(frame->transform());
  // The component is used without a check, so BuildWarningZone must return the object that carries
  // Dangreous itself, not a parent of it.
  g->dangreous = zone->GetComponent<Dangreous>()->showAnim;
  BuildFailLine(frame->transform());

  g->shateredParent = GameObject::Create("Shattered");

  // Pools: the board container is the pool manager's own object.
  GameObject* pooling = GameObject::Create("ObjectPooling");
  auto* manager = pooling->AddComponent<ObjectPoolerManager>();
  RegisterBlockPrefabs(*manager);
  RegisterPiecePrefabs(*manager);

  // SizeSprite and SizeTemplate give access to the controller's own slots, which are assigned
  // here. Both use the same index, so the picture and the prefab of a size stay matched. The loop
  // has to come before the lines below that read ball art and the template from the controller.
  for (int i = 0; i < BallSizes::kCount; ++i) {
    BallSizeArt art = MakeBallSize(BallSizes::kAll[static_cast<size_t>(i)]);
    g->SizeSprite(i) = art.sprite;
    g->SizeTemplate(i) = art.prefab;
  }
  manager->ballTemplate = g->templateM;

  g->ballImageStart = BallPicture("BallStart", g->M);
  g->txtSllBallStart = BallLabel(g->ballImageStart);
  g->ballImageEnd = BallPicture("BallEnd", g->M);
  g->txtSllBallEnd = BallLabel(g->ballImageEnd);
  // This hides the count label too, since it is a child of the picture.
  g->ballImageEnd->SetActive(false);
  g->lineRenderer1 = AimLine("AimLine", 0.14f, 0.85f);
  g->lineRenderer2 = AimLine("AimBounce", 0.12f, 0.5f);
  g->ballDim = WorldSprite(nullptr, "AimMarker", GameShapes::Ring, {0, 0}, {0.42f, 0.42f},
                           Color::Hex(palette::kAimLine, 0.9f), kSortEffects);
  g->ballDim->SetActive(false);

  // The controller sits at the middle of the checked box; its x is the landing point's x.
  g->Xstart = kXstart;
  g->Ystart = kYstart;
  g->Xspace = kXspace;
  g->Yspace = kYspace;
  g->layerWall = layers::kAimMask;
  auto* box = g->gameObject()->AddComponent<engine::BoxCollider2D>();
  // The height reaches from the fail line to the roof, and the width stops 0.1 short of each side
  // of the board.
  box->SetSize({2 * kBoardHalfWidth - 0.2f, kRoofBottom - kFailLineY});
  box->SetIsTrigger(true);
  box->SetEnabled(false);  // only its size is read
  g->boxCheckAll = box;
  // The midpoint makes the box cover exactly that height. With a roof at 6 and a fail line at -4,
  // the size is 10 and the centre 1, so it spans -4 to 6. Change the size and this position
  // together.
  g->transform()->SetLocalPosition(Vector3(0, (kRoofBottom + kFailLineY) / 2, 0));

  // The play area: the finger anywhere the interface does not take it.
  GameObject* area = GameObject::Create("PlayArea");
  area->AddComponent<engine::PointerArea>();
  auto* trigger = area->AddComponent<engine::EventTrigger>();
  using T = engine::EventTriggerType;
  // The handlers look the controller up at each event instead of capturing the pointer passed to
  // this function. If there is no controller at that moment, the event is dropped.
  trigger->On(T::PointerDown).AddListener([](engine::PointerEventData& e) {
    if (GameControll::instane) GameControll::instane->PointerDown(e.worldPosition);
  });
  trigger->On(T::Drag).AddListener([](engine::PointerEventData& e) {
    if (GameControll::instane) GameControll::instane->PointerDrag(e.worldPosition);
  });
  trigger->On(T::PointerUp).AddListener([](engine::PointerEventData&) {
    if (GameControll::instane) GameControll::instane->PointerUp();
  });
  trigger->On(T::PointerExit).AddListener([](engine::PointerEventData&) {
    if (GameControll::instane) GameControll::instane->PointerExit();
  });

  GameObject* x2 = GameObject::Create("SpeedUp");
  x2->transform()->SetLocalPosition(Vector3(3.6f, kSpeedUpLabelY, 0));
  auto* x2Text = x2->AddComponent<engine::TextMesh>();
  x2Text->text = "x2";
  x2Text->fontSize = 36;
  x2Text->characterSize = 0.13f;
  x2Text->fontStyle = engine::FontStyle::Bold;
  x2Text->color = Color::Hex(palette::kBlockYellow);
  x2->AddComponent<SortLayer>()->nameSortLayer = kSortFront;
  auto* off = x2->AddComponent<OffSceneObject>();
  off->offTime = true;
  off->timeOff = 1.2f;
  x2->SetActive(false);
  g->x2 = x2;
}

void BuildInterface(GameControll* g) {
  using namespace layout;
  GameObject* canvas = ui::MakeCanvas("Canvas");
  auto* c = canvas->GetComponent<engine::ui::Canvas>();
  // A canvas drawn through the camera takes its place among the sorting layers. That puts the
  // interface in front of the board and still lets the "Canvas" layer draw over it.
  c->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
  c->sortingLayerName = "UI";
  engine::Transform* root = canvas->transform();

  // Top bar: level, score and stars, pause.
  // The level and the pause button are placed from the bar's own ends, not the screen's, so on a
  // landscape screen they stay on the bar instead of drifting to the corners.
  constexpr Vector2 kStageSize{260, 140}, kPauseSize{130, 130};
  ui::Panel(root, "TopBar", {0, 0}, {kTopBarWidth, 250}, Color::Hex(palette::kBoardPanel, 0.92f), ui::kTop);
  // The x is counted from the bar's middle. With a bar 1000 wide and an inset of 30 it is (260 -
  // 1000) / 2 + 30 = -340, so the label starts at -470, which is 30 inside the bar's left end at
  // -500.
  g->txtStage =
      ui::Label(root, "Stage", "Level\n1", 40, {(kStageSize.x - kTopBarWidth) / 2 + kTopBarInset, -40},
                kStageSize, Color::white(), ui::kTop);
  g->txtStage->alignment = engine::TextAnchor::MiddleLeft;
  g->txtScore = ui::Label(root, "Score", "0", 72, {0, -50}, {400, 90}, Color::white(), ui::kTop);
  engine::ui::Image* barBack =
      ui::Panel(root, "StarBar", {0, -165}, {520, 26}, Color::Hex(palette::kBackground), ui::kTop);
  barBack->sprite = ui::ShapeSprite(Shape::Pill);
  engine::ui::Image* bar = ui::Picture(barBack->transform(), "Fill", GameShapes::Bar, {0, 0}, {520, 26},
                                       Color::Hex(palette::kBlockYellow));
  // The bar has to fill its 520 by 26 box whatever the shape of its sprite. Progress is shown by
  // fillAmount, from 0 to 1, which uncovers the picture without resizing it.
  bar->preserveAspect = false;
  bar->type = engine::ui::Image::Type::Filled;
  bar->fillMethod = engine::FillMethod::Horizontal;
  bar->fillAmount = 0;
  g->imgRunStar = bar;
  // Pointers to the controller's three fields let one loop fill them. The order must match starX:
  // the stars stand at 0.05, 0.7 and 1 of the bar's length, which is x = -234, 104 and 260 from
  // its middle.
  EffectStar** stars[] = {&g->effectStar1, &g->effectStar2, &g->effectStar3};
  const float starX[] = {-260 + 0.05f * 520, -260 + 0.7f * 520, 260};
  for (int i = 0; i < 3; ++i) {
    engine::ui::Image* img = ui::Picture(barBack->transform(), "Star" + std::to_string(i + 1),
                                         GameShapes::StarOff, {starX[i], 0}, {70, 70}, Color::white());
    auto* star = img->gameObject()->AddComponent<EffectStar>();
    star->img = img;
    star->starOn = ui::ShapeSprite(GameShapes::Star);
    star->starOff = ui::ShapeSprite(GameShapes::StarOff);
    *stars[i] = star;
  }
  // The mirror of the level label: with a bar 1000 wide and an inset of 30, x is 435 - 30 = 405
  // and the button ends at 470, 30 inside the right end. The operation is passed as text, so the
  // compiler does not notice if it is misspelt or the method is renamed.
  ui::MakeButton(root, "ButtonPause", {(kTopBarWidth - kPauseSize.x) / 2 - kTopBarInset, -45}, kPauseSize,
                 Color::Hex(palette::kWall), g, "ButtonPause", "", GameShapes::IconPause, ui::kTop);

  // Bottom: the aiming slider and the power-up while aiming; the recall while a volley flies. They
  // sit above the banner strip, which the in-game service and the start-up router share.
  const Vector2 bottomAt{0, engine::AdLayout::kBannerHeight + kBottomControlsGap};
  const Vector2 bottomSize{1080, kBottomControlsHeight};
  // Children are placed from the middle of the 1080-wide band. The slider covers -440 to 260 and
  // the power-up button 335 to 505, so they do not overlap and both stay within 540 of the middle.
  engine::RectTransform* shoot = ui::Element(root, "GroupShootBall", bottomAt, bottomSize, ui::kBottom);
  engine::ui::Slider* slider = ui::MakeSlider(shoot->transform(), "AimSlider", {-90, 0}, {700, 40},
                                              Color::Hex(palette::kWall), Color::white());
  // Sets the starting value without raising a change event, so building the scene cannot set off
  // ShootBallBySlider.
  slider->SetValueWithoutNotify(0.5f);
  slider->onPointerDown.AddListener(g, &GameControll::OnPointerDown);
  slider->onValueChanged.AddListener(g, &GameControll::ShootBallBySlider);
  slider->onPointerUp.AddListener(g, &GameControll::OnPointerUp);
  g->slider = slider;
  engine::ui::Button* plus =
      ui::MakeButton(shoot->transform(), "AddBallsPowerup", {420, 0}, kBottomButton,
                     Color::Hex(palette::kBlockGreen), g, "ClickAddBallsPowerup", "+50");
  // The turn cycle tints this button white and half see-through: the green is its picture's own.
  if (auto* img = plus->GetComponent<engine::ui::Image>()) {
    img->sprite = ui::TintedSprite(GameShapes::Button, Color::Hex(palette::kBlockGreen));
    // An image's colour multiplies its sprite. White shows the green as painted, while the green
    // set by MakeButton would darken it a second time.
    img->color = Color::white();
  }
  g->addBallsPowerupButton = plus->gameObject();
  g->groupShootBall = shoot->gameObject();

  // Has the same place and size as the aiming group, and its button stands where the power-up
  // button does. The two groups would overlap if both were active, so this one starts hidden.
  engine::RectTransform* back = ui::Element(root, "GroupBallComeBack", bottomAt, bottomSize, ui::kBottom);
  ui::MakeButton(back->transform(), "ButtonBallComeBack", {420, 0}, kBottomButton,
                 Color::Hex(palette::kBlockBlue), g, "ButtonBallComeBack", "", GameShapes::IconArrowDown);
  back->gameObject()->SetActive(false);
  g->groupBallComeBack = back->gameObject();

  // Level 1's hint until the first touch, held to the board (centred on the screen), not to an edge.
  const float tutorialY = (layout::kTutorialY - layout::kCameraY) * layout::kCanvasUnitsPerWorldUnit;
  // World height becomes canvas height by its distance from the camera. For example, a point 3
  // units below the camera at 100 canvas units per world unit lands at -300 from the screen's
  // centre.
  engine::RectTransform* tutorial = ui::Element(root, "Tutorial", {0, tutorialY}, {900, 300}, ui::kCentre);
  ui::Picture(tutorial->transform(), "Hand", GameShapes::IconHand, {0, 60}, {150, 150}, Color::white());
  ui::Label(tutorial->transform(), "Hint", "Drag to aim, release to shoot", 46, {0, -80}, {900, 80},
            Color::Hex(palette::kHintText), ui::kCentre, engine::FontStyle::Normal);
  tutorial->gameObject()->SetActive(false);
  g->tutorial = tutorial->gameObject();

  // These come after the bars and controls under the same root, so the panels draw over them.
  BuildLevelPanels(*g, root);
  BuildPausePanel(*g, root);
  engine::Transform* windows = BuildWindowLayer(false);
  BuildPowerupsWindow(windows);
  BuildReviewWindow(windows);

  GameObject* events = GameObject::Create("EventSystem");
  events->AddComponent<engine::EventSystem>();
  // The lookup finds the EventSystem added on the line before, so the two lines must stay in this
  // order.
  events->AddComponent<EventSystemPrisavka>()->eventSys = events->GetComponent<engine::EventSystem>();
}

}  // namespace

// The controller comes before the two builders because both write into its fields. BuildWorld runs
// before BuildInterface because it registers the "UI" sorting layer that the canvas then names,
// and creates the camera.
void BuildLevelScene() {
  BuildSharedObjects();
  GameObject* controller = GameObject::Create("GameControll");
  auto* g = controller->AddComponent<GameControll>();
  BuildWorld(g);
  BuildInterface(g);
}

}  // namespace scenes
