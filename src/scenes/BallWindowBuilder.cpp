/*
 * Builds the ball customisation card under the window layer and hands its parts to a
 * BallCustomization component, which the buttons call back by method name. The menu, sizes and
 * colours pages lie on the same spot of the card, and only the menu starts at scale 1; the other
 * two and the offer windows start at scale 0. BuildBallWindow adds the component before it builds
 * the pages, since each page stores its objects in the component's fields. The offer windows are
 * moved to the end of the card last, so that they lie above the pages and the dim.
 */
#include "scenes/BallWindowBuilder.h"

#include <string>

#include "common/BallColors.h"
#include "common/BallSizes.h"
#include "common/GameShapes.h"
#include "common/Palette.h"
#include "pieces/PieceArt.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuild.h"
#include "scenes/WindowLayer.h"
#include "shop/BallCustomization.h"
#include "shop/ClickColor.h"

using engine::Color;
using engine::GameObject;
using engine::Shape;
using engine::Vector2;

namespace scenes {
namespace {
constexpr Vector2 kCardSize{940, 1480};
constexpr Vector2 kPageSize{860, 1000};
constexpr float kPageY = -110;
constexpr float kSizeRowHeight = 180;
constexpr float kBiggestBall = 130;  // the "XL" picture's side; the others by their radius
constexpr int kColorColumns = 4;
constexpr float kColorPitch = 200;
constexpr float kColorSide = 150;
constexpr Vector2 kOfferSize{760, 700};
constexpr float kOfferButtonWidth = 600;  // the trial's caption on one line
constexpr Vector2 kOfferDimSize{8000, 8000};

// A hidden page stays active and is only scaled to 0, so whoever shows it has to set the scale
// back to 1.
GameObject* Page(engine::Transform* card, const char* name, float scale) {
  engine::RectTransform* page = ui::Element(card, name, {0, kPageY}, kPageSize);
  page->transform()->SetLocalScale(scale);
  return page->gameObject();
}

void BuildMenuPage(BallCustomization* w, engine::Transform* card) {
  w->menuWindow = Page(card, "menuWindow", 1);
  engine::Transform* t = w->menuWindow->transform();
  ui::MakeButton(t, "ButtonSizes", {0, 200}, {600, 200}, Color::Hex(palette::kBlockBlue), w, "ClickSizes",
                 "SIZE", PieceArt::Ball);
  ui::MakeButton(t, "ButtonColors", {0, -60}, {600, 200}, Color::Hex(palette::kBlockPink), w, "ClickColors",
                 "COLOR", GameShapes::Glow);
}

// Index i here must mean the same size as index i in BallSizes::kAll and
// BallCustomization::kPrices. The strings also end the handler names, so a renamed size needs its
// methods renamed too.
const std::string kOps[] = {"XS", "S", "M", "L", "XL"};

GameObject* OfferWindow(BallCustomization* w, engine::Transform* card, int i) {
  const std::string& n = kOps[i];
  engine::ui::Image* panel =
      ui::Panel(card, "window" + n, {0, -60}, kOfferSize, Color::Hex(palette::kPauseCard));
  engine::Transform* t = panel->transform();
  ui::Label(t, "Title", "Ball " + n, 64, {0, 250}, {600, 100});
  // The picture keeps the real proportions of the balls: XL, the last entry, gets 130, and a ball
  // of half its radius would get 65. The pictures stay within 130 only while the last entry is the
  // largest.
  const float side =
      kBiggestBall * BallSizes::kAll[static_cast<size_t>(i)].radius / BallSizes::kAll.back().radius;
  ui::Picture(t, "Ball", PieceArt::Ball, {0, 130}, {side, side}, Color::white());
  ui::MakeButton(t, "ButtonBuy", {0, -10}, {kOfferButtonWidth, 150}, Color::Hex(palette::kBlockGreen), w,
                 "purchase" + n, "BUY " + std::to_string(BallCustomization::kPrices[static_cast<size_t>(i)]),
                 GameShapes::Diamond);
  ui::MakeButton(t, "ButtonTrial", {0, -170}, {kOfferButtonWidth, 130}, Color::Hex(palette::kBlockBlue), w,
                 "WatchAdsForDiamonds" + n, "TRY ONE LEVEL", GameShapes::IconVideo);
  ui::MakeButton(t, "ButtonClose", {300, 290}, {110, 110}, Color::Hex(palette::kStarOff), w, "close" + n, "",
                 Shape::IconClose);
  t->SetLocalScale(0);
  return panel->gameObject();
}

void BuildSizesPage(BallCustomization* w, engine::Transform* card) {
  w->sizesWindows = Page(card, "sizesWindows", 0);
  engine::Transform* t = w->sizesWindows->transform();
  GameObject** ticks[] = {&w->tickXS, &w->tickS, &w->tickM, &w->tickL, &w->tickXL};
  // Same order as kOps. The nulls at index 2 leave M without a price button and an offer window,
  // though it still gets a row and a tick.
  GameObject** markers[] = {&w->buyXS, &w->buyS, nullptr, &w->buyL, &w->buyXL};
  GameObject** offers[] = {&w->windowXS, &w->windowS, nullptr, &w->windowL, &w->windowXL};
  for (int i = 0; i < BallSizes::kCount; ++i) {
    const std::string& n = kOps[i];
    // Row centres run from 380 for XS through 20 for M down to -340 for XL, which leaves 30
    // between rows 150 high.
    const float y = (2 - i) * kSizeRowHeight + 20;
    engine::ui::Button* row = ui::MakeButton(t, "Size" + n, {-110, y}, {520, 150},
                                             Color::Hex(palette::kPanelCardEdge), w, "select" + n);
    const float side =
        kBiggestBall * BallSizes::kAll[static_cast<size_t>(i)].radius / BallSizes::kAll.back().radius;
    ui::Picture(row->transform(), "Ball", PieceArt::Ball, {-160, 0}, {side, side}, Color::white());
    ui::Label(row->transform(), "Name", n, 60, {20, 0}, {160, 100});
    engine::ui::Image* tick = ui::Picture(row->transform(), "tick" + n, GameShapes::IconCheck, {190, 0},
                                          {100, 100}, Color::Hex(palette::kBlockGreen));
    tick->gameObject()->SetActive(false);
    *ticks[i] = tick->gameObject();
    if (!markers[i]) continue;
    engine::ui::Button* buy = ui::MakeButton(
        t, "buy" + n, {280, y}, {250, 130}, Color::Hex(palette::kBlockOrange), w, "open" + n,
        std::to_string(BallCustomization::kPrices[static_cast<size_t>(i)]), GameShapes::Diamond);
    *markers[i] = buy->gameObject();
  }
  for (int i = 0; i < BallSizes::kCount; ++i)
    if (offers[i]) *offers[i] = OfferWindow(w, card, i);
}

void BuildColorsPage(BallCustomization* w, engine::Transform* card) {
  w->colorsWindow = Page(card, "colorsWindow", 0);
  engine::Transform* t = w->colorsWindow->transform();
  // Centres the columns: with four at a pitch of 200 the first is at -300 and the last at 300.
  const float left = -kColorPitch * (kColorColumns - 1) / 2.f;
  for (size_t k = 0; k < BallColors::kAll.size(); ++k) {
    const int col = static_cast<int>(k) % kColorColumns, row = static_cast<int>(k) / kColorColumns;
    // Rows are 220 apart, which leaves 22 between the price, ending 123 below the button's centre,
    // and the next button, starting 145 below it.
    const Vector2 at{left + col * kColorPitch, 330 - row * (kColorPitch + 20)};
    // Made without a handler, because the listener is a ClickColor on the button's own object and
    // can be added only once that object exists.
    engine::ui::Button* b = ui::MakeButton(t, "Color" + std::to_string(k), at, {kColorSide, kColorSide},
                                           Color(BallColors::kAll[k]), nullptr, "");
    auto* img = b->GetComponent<engine::ui::Image>();
    img->sprite = ui::ShapeSprite(PieceArt::Ball);
    img->type = engine::ui::Image::Type::Simple;
    b->gameObject()->SetTag(BallCustomization::kTag);
    auto* click = b->gameObject()->AddComponent<ClickColor>();
    b->onClick.AddListener(click, "ClickSomeColor");
    // Alpha 0 keeps the tick invisible though its object is active; showing it means raising the
    // alpha.
    ui::Picture(b->transform(), "Tick", GameShapes::IconCheck, {0, 0}, {90, 90}, Color(0, 1, 0, 0));
    // Price and its icon sit on the button itself, where the redraw finds them by name.
    ui::Label(b->transform(), "Price", "1", 40, {22, -95}, {90, 56});
    ui::Picture(b->transform(), "Diamond", GameShapes::Diamond, {-38, -95}, {46, 46}, Color::white());
  }
}
}  // namespace

void BuildBallWindow(engine::Transform* windows) {
  GameObject* card =
      WindowCard(windows, "BallCustomization", kCardSize, PieceArt::Ball, palette::kBlockPink, "Balls");
  auto* w = card->AddComponent<BallCustomization>();
  w->window = card;
  engine::Transform* t = card->transform();
  // The title is not made here, so it is looked up by name; if none is found, titleText is left as
  // it was.
  if (engine::Transform* title = t->Find("Title"))
    w->titleText = title->gameObject()->GetComponent<engine::ui::Text>();
  engine::ui::Image* chip =
      ui::Panel(t, "Balance", {0, 460}, {520, 100}, Color::Hex(palette::kPanelCardEdge));
  chip->sprite = ui::ShapeSprite(Shape::Pill);
  ui::Picture(chip->transform(), "Icon", GameShapes::Diamond, {-200, 0}, {76, 76}, Color::white());
  w->diamondsLeft = ui::Label(chip->transform(), "diamondsLeft", "You have 0", 48, {40, 0}, {400, 90});
  BuildMenuPage(w, t);
  BuildSizesPage(w, t);
  BuildColorsPage(w, t);
  ui::MakeButton(t, "ButtonClose", {0, -640}, {400, 130}, Color::Hex(palette::kStarOff), w, "CloseWindow",
                 "BACK");
  // Over the whole screen whatever its shape, so nothing beside the card takes a tap either.
  w->offerDim =
      ui::Element(t, "OfferDim", {0, 0}, kOfferDimSize)
          ->gameObject()
          ->AddComponent<engine::ui::Image>(nullptr, Color::Hex(palette::kBackground, palette::kDimAlpha));
  // Made after the pages and the BACK button, the dim lies over them once it is switched on.
  w->offerDim->gameObject()->SetActive(false);
  // The offer windows above the pages and their dim.
  for (GameObject* offer : {w->windowXS, w->windowS, w->windowL, w->windowXL})
    offer->transform()->SetAsLastSibling();
}

}  // namespace scenes
