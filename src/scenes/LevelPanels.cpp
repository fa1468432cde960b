// The level scene's panels: the two dim layers, the continue offer and the level-end panel with
// its confetti. The pause panel has a builder of its own.
#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "common/GameShapes.h"
#include "common/Palette.h"
#include "level/GameControll.h"
#include "pieces/CheckGameEndFail.h"
#include "pieces/ControlContinue.h"
#include "pieces/ControlEndgame.h"
#include "pieces/EffectStar.h"
#include "pieces/ParticleEndgame.h"
#include "platform/core/Scene.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/ShapeArt.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteShatter.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/LevelLayout.h"
#include "scenes/SharedObjects.h"
#include "scenes/UiBuild.h"

using engine::Color;
using engine::GameObject;
using engine::Shape;
using engine::Vector2;

namespace scenes {
namespace {

constexpr float kContinueSeconds = 10.f;
// Must stay at 2 or more: BuildConfetti divides by one less than this.
constexpr int kConfettiPieces = 12;
constexpr float kConfettiSize = 0.9f;  // world units

// A shape drawn once in one colour: the pictures whose colour is the point (banners, confetti).
// Drawn once a run, when first shown: every level scene shares them. The cache is never torn
// down, so no texture outlives the render devices' registry at exit.
engine::SpritePtr Baked(Shape shape, unsigned rgb, int pixels, float pixelsPerUnit) {
  // The key holds all the arguments, so two calls with equal ones get the same sprite. It is
  // shared: a change made to it through one caller shows for the others too.
  static auto* cache = new std::map<std::tuple<Shape, unsigned, int, float>, engine::SpritePtr>;
  // A new key gets an empty entry here. The reference stays valid as the map grows, so the
  // finished sprite can be stored through it below.
  engine::SpritePtr& cached = (*cache)[{shape, rgb, pixels, pixelsPerUnit}];
  if (cached) return cached;
  // Captures by value, because the texture may run this long after the call is over.
  auto paint = [shape, rgb, pixels] {
    engine::Image img = engine::DrawShape(shape, pixels);
    const float r = ((rgb >> 16) & 0xFF) / 255.f, g = ((rgb >> 8) & 0xFF) / 255.f, b = (rgb & 0xFF) / 255.f;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
      // Multiplies the shape's own shades by the colour, so its shading survives, and leaves alpha
      // alone: with 0xFF8000 a pixel of 200, 200, 200 becomes 200, 100, 0.
      img.rgba[i] = static_cast<uint8_t>(img.rgba[i] * r);
      img.rgba[i + 1] = static_cast<uint8_t>(img.rgba[i + 1] * g);
      img.rgba[i + 2] = static_cast<uint8_t>(img.rgba[i + 2] * b);
    }
    return img;
  };
  auto sprite = engine::Sprite::Create(engine::Texture::Create(pixels, pixels, paint), pixelsPerUnit);
  sprite->SetName(std::string(engine::ShapeName(shape)) + "_" + std::to_string(rgb));
  cached = sprite;
  return sprite;
}

// The banner: the ribbon's band without the empty canvas above and below it.
engine::SpritePtr Banner(unsigned rgb) {
  engine::SpritePtr whole = Baked(GameShapes::Ribbon, rgb, 1024, 200);
  // Keeps the middle 46% of the height, about 471 of 1024 pixels. Each call cuts a new part from
  // the shared whole.
  auto band = engine::Sprite::Part(*whole, {0, 0.27f}, {1, 0.73f});
  band->SetName(whole->name());
  return band;
}

// Relies on the button having a child named Label; without it, or without a Text on it, the result
// is null.
engine::ui::Text* CaptionOf(engine::ui::Button* b) {
  engine::Transform* label = b->transform()->Find("Label");
  return label ? label->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
}

// The edge is 12 larger than the face both ways, which leaves a border 6 wide. The caller gets the
// edge, so what it adds comes after Face among the children and lies over it.
engine::ui::Image* Card(engine::Transform* parent, Vector2 pos, Vector2 size) {
  engine::ui::Image* edge =
      ui::Panel(parent, "Card", pos, size + Vector2{12, 12}, Color::Hex(palette::kPanelCardEdge));
  ui::Panel(edge->transform(), "Face", {0, 0}, size, Color::Hex(palette::kPanelCard));
  return edge;
}

// The balance in a chip at the top bar's right end, over the dimmed pause button.
engine::ui::Text* DiamondChip(engine::Transform* panel) {
  constexpr Vector2 kSize{230, 100};
  constexpr float kInset = 34;
  // (1080 - 230) / 2 - 34 puts the centre at 391, so the chip ends at 506, 34 short of the bar's
  // end at 540.
  engine::ui::Image* chip = ui::Panel(panel, "Diamonds", {(layout::kTopBarWidth - kSize.x) / 2 - kInset, -48},
                                      kSize, Color::Hex(palette::kPanelCardEdge), ui::kTop);
  chip->sprite = ui::ShapeSprite(Shape::Pill);
  ui::Picture(chip->transform(), "Icon", GameShapes::Diamond, {-62, 0}, {72, 72}, Color::white());
  engine::ui::Text* count = ui::Label(chip->transform(), "Count", "0", 52, {40, 0}, {130, 90});
  count->alignment = engine::TextAnchor::MiddleLeft;
  return count;
}

// Hidden twice over: inactive and scaled to zero. Opening the window means undoing both, as an
// active panel at zero scale still shows nothing.
engine::RectTransform* HiddenWindow(engine::Transform* root, const char* name) {
  engine::RectTransform* panel = ui::Fill(root, name);
  panel->transform()->SetLocalScale({0, 0, 0});
  panel->gameObject()->SetActive(false);
  return panel;
}

// Builds the offer and hands its changing parts to ControlContinue. Its link to the end panel is
// left to BuildLevelPanels, because that panel does not exist yet.
void BuildContinuePanel(GameControll& g, engine::Transform* root) {
  using namespace layout;
  engine::RectTransform* panel = HiddenWindow(root, "PanelContinue");
  auto* c = panel->gameObject()->AddComponent<ControlContinue>();
  c->timeBuyRubyStart = kContinueSeconds;
  c->txtDiamonds = DiamondChip(panel->transform());

  engine::Transform* card = Card(panel->transform(), {0, 0}, {860, 1160})->transform();
  ui::Label(card, "Title", "Keep going?", 84, {0, 480}, {800, 110});
  ui::Label(card, "Subtitle", "A block reached the line", 42, {0, 395}, {800, 70},
            Color::Hex(palette::kSoftText), ui::kCentre, engine::FontStyle::Normal);

  // The faint ring lies under the gold one at the same place and size, so the part already run
  // down can still be seen.
  ui::Picture(card, "TimeBack", GameShapes::Ring, {0, 160}, {320, 320}, Color(1, 1, 1, 0.1f));
  engine::ui::Image* ring =
      ui::Picture(card, "TimeRun", GameShapes::Ring, {0, 160}, {320, 320}, Color::Hex(palette::kGold));
  ring->type = engine::ui::Image::Type::Filled;
  ring->fillMethod = engine::FillMethod::Radial360;
  ring->fillOrigin = 2;  // from the top
  ring->fillClockwise = false;
  c->imgTimeRun = ring;
  c->txtTime = ui::Label(card, "Seconds", "10", 130, {0, 160}, {260, 180});

  engine::ui::Button* watch =
      ui::MakeButton(card, "ButtonWatch", {0, -110}, {580, 124}, Color::Hex(palette::kBlockGreen), c,
                     "ButtonContinue", "Watch video", GameShapes::IconVideo);
  c->watchButton = watch->gameObject();
  // The word is kept as an object of its own, so it can be hidden when just one of the two offers
  // stands.
  c->or_ = ui::Label(card, "Or", "or", 40, {0, -195}, {200, 50}, Color::Hex(palette::kSoftText), ui::kCentre,
                     engine::FontStyle::Normal)
               ->gameObject();
  engine::ui::Button* buy =
      ui::MakeButton(card, "ButtonBuy", {0, -280}, {580, 124}, Color::Hex(palette::kBlockBlue), c,
                     "ButtonContinue2", "Pay 5", GameShapes::Diamond);
  c->buyButton = buy->gameObject();
  c->costText = CaptionOf(buy);
  ui::MakeButton(card, "ButtonClose", {0, -480}, {400, 110}, Color::Hex(palette::kPanelCardEdge), c,
                 "ButtonClose", "No thanks");

  g.panelContinue = panel->gameObject();
}

void BuildStars(ControlEndgame& e, engine::Transform* card) {
  // Left to right, as effectStar is indexed. The middle star is larger and 35 higher; its box ends
  // at 107.5 and the right one's starts at 125, so they do not touch.
  const Vector2 at[] = {{-210, 215}, {0, 250}, {210, 215}};
  const float side[] = {170, 215, 170};
  for (int i = 0; i < 3; ++i) {
    engine::ui::Image* img = ui::Picture(card, "Star" + std::to_string(i + 1), GameShapes::StarOff, at[i],
                                         {side[i], side[i]}, Color::Hex(palette::kStarOff));
    auto* star = img->gameObject()->AddComponent<EffectStar>();
    star->img = img;
    star->starOn = ui::ShapeSprite(GameShapes::Star);
    star->starOff = ui::ShapeSprite(GameShapes::StarOff);
    e.effectStar[static_cast<size_t>(i)] = star;
  }
}

// Builds the parts for both outcomes at once. The reward line and the fail note overlap, and Retry
// overlaps both the watch and the Next button, so these cannot all be up together: ControlEndgame
// gets each as an object it can show or hide.
void BuildEndgamePanel(GameControll& g, engine::Transform* root) {
  using namespace layout;
  engine::RectTransform* panel = HiddenWindow(root, "PanelEndgame");
  auto* e = panel->gameObject()->AddComponent<ControlEndgame>();
  e->txtDiamonds = DiamondChip(panel->transform());
  engine::Transform* card = Card(panel->transform(), {0, -30}, {880, 1260})->transform();

  e->spriteComplete = Banner(palette::kWon);
  e->spriteFail = Banner(palette::kLost);
  // 800 by 368 has the shape of the band cut by Banner, since 0.46 * 800 is 368, so preserveAspect
  // leaves no empty margin. Centred at 610 on a card whose edge ends at 636, the ribbon stands out
  // over the top.
  engine::RectTransform* banner = ui::Element(card, "Status", {0, 610}, {800, 368});
  auto* status = banner->gameObject()->AddComponent<engine::ui::Image>(e->spriteComplete);
  status->preserveAspect = true;
  status->raycastTarget = false;
  e->imgStatus = status;
  e->txtStatus = ui::Label(banner->transform(), "Caption", "Level Complete", 54, {0, 50}, {560, 110});
  auto* anim = banner->gameObject()->AddComponent<engine::Animator>();
  engine::AnimationClip breathe;  // the won banner breathes gently
  // The first and last keys are equal, so the loop has no jump.
  breathe.scale = engine::AnimationCurve{{0, 1}, {0.8f, 1.045f}, {1.6f, 1}};
  breathe.loop = true;
  breathe.realTime = true;
  anim->AddState("status", std::move(breathe));
  anim->SetEnabled(false);
  e->animStatus = anim;

  e->txtStage = ui::Label(card, "Stage", "Level 1", 64, {0, 410}, {800, 90}, Color::Hex(palette::kSoftText));
  BuildStars(*e, card);

  engine::RectTransform* reward = ui::Element(card, "Reward", {0, 40}, {760, 90});
  ui::Label(reward->transform(), "Text", "Reward: 5", 58, {0, 0}, {620, 90}, Color::Hex(palette::kGold));
  e->rewardIcon =
      ui::Picture(reward->transform(), "Icon", GameShapes::Diamond, {205, 2}, {72, 72}, Color::white())
          ->gameObject();
  e->reward = reward->gameObject();

  e->failNote = ui::Label(card, "FailNote", "The blocks reached the line", 44, {0, 20}, {780, 70},
                          Color::Hex(palette::kSoftText), ui::kCentre, engine::FontStyle::Normal)
                    ->gameObject();

  engine::ui::Button* watch =
      ui::MakeButton(card, "ButtonWatch", {0, -130}, {580, 130}, Color::Hex(palette::kBlockPurple), e,
                     "DoubleRewardButton", "Double reward", GameShapes::IconVideo);
  e->butWatch = watch->gameObject();
  e->txtWatch = CaptionOf(watch);
  e->butNext = ui::MakeButton(card, "ButtonNext", {0, -350}, {600, 150}, Color::Hex(palette::kBlockGreen), e,
                              "ButtonNext", "Next", GameShapes::IconNext)
                   ->gameObject();
  e->butReplay = ui::MakeButton(card, "ButtonRetry", {0, -250}, {600, 150}, Color::Hex(palette::kBlockOrange),
                                e, "ButtonRetry", "Retry", GameShapes::IconRetry)
                     ->gameObject();
  ui::MakeButton(card, "ButtonMenu", {0, -530}, {420, 110}, Color::Hex(palette::kPanelCardEdge), e,
                 "ButtonClose", "Menu", GameShapes::IconHome);

  g.panelEndgame = panel->gameObject();
}

GameObject* Marker(const std::string& name, engine::Vector3 at) {
  GameObject* m = GameObject::Create(name);
  m->transform()->SetLocalPosition(at);
  return m;
}

// The confetti hangs along the top edge of the screen, one sprite per slot across it.
void BuildConfetti() {
  using namespace layout;
  // Without a camera the values for 9:16 are used: 5 * 16 / 9 = 8.89 around -0.3. A camera must
  // already have its final size and place, as the markers are set once here.
  float halfHeight = kExpectedFieldWidth * 16.f / 9.f, centreY = kCameraY;
  if (GameObject* cam = GameObject::FindByPath("Main Camera"))
    if (auto* c = cam->GetComponent<engine::Camera>()) {
      halfHeight = c->orthographicSize;
      centreY = cam->transform()->position().y;
    }
  // At 9:16 this gives 8.89 * 0.5625 = 5. The lower bound keeps the width above zero when the
  // screen reports no usable shape.
  const float halfWidth = halfHeight * std::max(0.1f, engine::Screen::aspect());
  GameObject* top = Marker("ResizingHelperT", {0, centreY + halfHeight, 0});
  GameObject* right = Marker("ResizingHelperR", {halfWidth, centreY, 0});
  GameObject* left = Marker("ResizingHelperL", {-halfWidth, centreY, 0});

  GameObject* confetti = GameObject::Create("ParticleEndgame");
  auto* p = confetti->AddComponent<ParticleEndgame>();
  // 64 pixels at 64 / 0.9 pixels per unit make a piece 0.9 world units wide.
  p->blue = Baked(Shape::Panel, palette::kBlockBlue, 64, 64 / kConfettiSize);
  p->green = Baked(Shape::Panel, palette::kBlockGreen, 64, 64 / kConfettiSize);
  p->lightYellow = Baked(Shape::Panel, palette::kBlockLightYellow, 64, 64 / kConfettiSize);
  p->purple = Baked(Shape::Panel, palette::kBlockPurple, 64, 64 / kConfettiSize);
  p->red = Baked(Shape::Panel, palette::kBlockRed, 64, 64 / kConfettiSize);
  p->yellow = Baked(Shape::Panel, palette::kBlockYellow, 64, 64 / kConfettiSize);
  p->orange = Baked(Shape::Panel, palette::kBlockOrange, 64, 64 / kConfettiSize);
  p->pink = Baked(Shape::Panel, palette::kBlockPink, 64, 64 / kConfettiSize);
  p->resizingHelperT = top->transform();
  p->resizingHelperR = right->transform();
  p->resizingHelperL = left->transform();
  // The pieces have no colliders, so nothing bounces off these; they mark the screen's sides.
  p->wallR = GameObject::Create("WallR");
  p->wallL = GameObject::Create("WallL");

  // Half a piece is left free at each end, so that an unturned outer piece ends at the screen's
  // side. For a half-width of 5 the centres run from -4.55 to 4.55, about 0.83 apart.
  const float span = 2 * halfWidth - kConfettiSize;
  for (int i = 0; i < kConfettiPieces; ++i) {
    GameObject* piece = GameObject::Create("Confetti" + std::to_string(i), confetti->transform());
    const float x = -span / 2 + span * static_cast<float>(i) / (kConfettiPieces - 1);
    piece->transform()->SetLocalPosition({x, i % 2 ? -0.5f : -1.1f, 0});
    // A fixed spread of angles, the same in each run: 0, 37, 74, 21 and so on. Staying below 90
    // loses nothing, as a square looks the same after a quarter turn.
    piece->transform()->SetLocalRotation(static_cast<float>((i * 37) % 90));
    auto* r = piece->AddComponent<engine::SpriteRenderer>(p->blue);
    r->sortingLayerName = kSortFront;
    r->sortingOrder = 50;
    r->SetEnabled(false);  // only its pieces are ever seen
    auto* s = piece->AddComponent<engine::SpriteShatter>();
    s->columns = 4;
    s->rows = 4;
    s->lift = 0;
    s->spin = 720;
    s->fadeDelay = 2.2f;
    s->fadeDuration = 1.2f;
  }
}

// The fail line is built with the board, before the interface: it gets its panels here.
void WireFailLine(GameControll& g) {
  // Takes the first one found under the scene's roots; the true asks for inactive objects as well.
  // A scene without a fail line is left as it is.
  CheckGameEndFail* line = nullptr;
  for (GameObject* r : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    if (!line) line = r->GetComponentInChildren<CheckGameEndFail>(true);
  if (!line) return;
  line->panelContinue = g.panelContinue;
  line->panelEndgame = g.panelEndgame;
  line->dangreous = g.dangreous;
}

}  // namespace

// The order matters. The dim layers come first so that the panels lie over them, both panels must
// exist before one is linked to the other, and WireFailLine reads the panel fields of g, so it
// runs after they are set. g.dangreous is not set here and has to be filled in before the call.
void BuildLevelPanels(GameControll& g, engine::Transform* root) {
  auto dim = [&](const char* name, float alpha) {
    engine::RectTransform* rt = ui::Fill(root, name);
    auto* img = rt->gameObject()->AddComponent<engine::ui::Image>(nullptr, engine::Color(0, 0, 0, alpha));
    rt->gameObject()->SetActive(false);
    return img->gameObject();
  };
  g.fadingPanel = dim("FadingPanel", palette::kDimAlpha);
  g.fadingPanel2 = dim("FadingPanel2", 0);  // the panels fade it in

  BuildContinuePanel(g, root);
  BuildEndgamePanel(g, root);
  if (auto* c = g.panelContinue->GetComponent<ControlContinue>()) c->panelEndgame = g.panelEndgame;
  BuildConfetti();
  WireFailLine(g);
}

}  // namespace scenes
