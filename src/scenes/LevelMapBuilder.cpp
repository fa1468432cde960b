// The level map: a masked viewport the finger drags, the recycled rows of level buttons with
// their path, and the unlock offer. Every size and colour of the map is set here.
#include "scenes/LevelMapBuilder.h"

#include <string>

#include "common/GameShapes.h"
#include "common/Palette.h"
#include "level/LevelData.h"
#include "map/Content.h"
#include "map/DynamicScrollViewItemExample.h"
#include "map/DynamicVScrollView.h"
#include "map/SelectLevel.h"
#include "map/UnlockLevel.h"
#include "pieces/Pulsate.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuild.h"
#include "scenes/WindowLayer.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Shape;
using engine::Vector2;

namespace scenes {
namespace {

// Geometry, in canvas units (the canvas is 1080 wide).
constexpr float kRowHeight = 240;
// Five faces stand at -400 to 400, so the outer ones end at 480 and leave 60 to the canvas edge at
// 540; neighbouring faces are 40 apart.
constexpr float kColumnPitch = 200;  // between the centres of neighbouring buttons
constexpr float kFace = 160;         // a level button's diameter
constexpr float kGlow = 300;         // the frontier's halo
constexpr float kRing = 196;
constexpr float kLock = 58;  // a locked level's lock sits where an open one's stars do
constexpr float kStar = 44;
constexpr float kStarPitch = 42;
constexpr float kStarY = -44;  // stars sit in the lower part of the face
constexpr float kNumberY = 14;
constexpr int kNumberSize = 60;
constexpr float kPathWidth = 18;
constexpr float kWheelNotch = 0.6f * kRowHeight;

constexpr Vector2 kWindowSize{860, 820};

// Button 2 is the middle of a row of five and lands on 0; buttons 0 and 4 land on -400 and 400.
// The 2 here and the 4 in RowPrefab have to change along with kButtonsPerRow.
float ColumnX(int button) { return (static_cast<float>(button) - 2) * kColumnPitch; }

// An element centred at `centre` from the middle of its parent's top edge.
RectTransform* FromTop(engine::Transform* parent, const std::string& name, Vector2 centre, Vector2 size) {
  RectTransform* rt = ui::Element(parent, name, centre, size, ui::kTop);
  // The pivot goes to the middle first and the position is set again after it, so `centre` is the
  // element's own centre whatever pivot Element gave it. Offsets down from the top edge are
  // negative.
  rt->pivot = {0.5f, 0.5f};
  rt->SetAnchoredPosition(centre);
  return rt;
}

// A stretch of the path: the bar along the row, or a link up or down at one end.
engine::ui::Image* PathPiece(engine::Transform* row, const std::string& name, Vector2 centre, Vector2 size) {
  RectTransform* rt = FromTop(row, name, centre, size);
  auto* img = rt->gameObject()->AddComponent<engine::ui::Image>(ui::ShapeSprite(Shape::Pill),
                                                                Color::Hex(palette::kMapPath));
  img->type = engine::ui::Image::Type::Sliced;
  // The path takes no touches, so a drag that starts on it reaches the viewport behind.
  img->raycastTarget = false;
  return img;
}

// Builds one slot: SelectLevel sits on the slot itself, and the face, number, stars, lock and halo
// under it are handed over through its fields. Which level the slot stands for is not set here; i
// picks just the column and the name.
SelectLevel* LevelButton(engine::Transform* row, int i, engine::GameObject* panelLoading) {
  const Vector2 centre{ColumnX(i), -kRowHeight / 2};
  RectTransform* slot = FromTop(row, "Level" + std::to_string(i), centre, {kFace, kFace});
  auto* select = slot->gameObject()->AddComponent<SelectLevel>();
  select->panelLoading = panelLoading;
  select->faceOpen = Color::Hex(palette::kMapOpen);
  select->faceLocked = Color::Hex(palette::kMapLocked);
  select->starOff = ui::TintedSprite(GameShapes::StarOff, Color::Hex(palette::kMapStarOff));
  select->starOn = ui::ShapeSprite(GameShapes::Star);
  select->starOn3Stars = ui::TintedSprite(GameShapes::Star, Color::Hex(palette::kStarAll));

  // The frontier's highlight: a warm halo and a ring, beating slowly behind the button.
  RectTransform* effect = ui::Element(slot->transform(), "Effect", {}, {kGlow, kGlow});
  ui::Picture(effect->transform(), "Glow", GameShapes::Glow, {}, {kGlow, kGlow},
              Color::Hex(palette::kMapGlow));
  ui::Picture(effect->transform(), "Ring", GameShapes::Ring, {}, {kRing, kRing},
              Color::Hex(palette::kMapGlow));
  auto* beat = effect->gameObject()->AddComponent<Pulsate>();
  beat->value = 1.06f;
  beat->difference = 0.08f;
  select->effect = effect->gameObject();

  // The button is made after the effect so that it is drawn over it. Its clicks go to select,
  // under the name Level.
  engine::ui::Button* button =
      ui::MakeButton(slot->transform(), "Button", {}, {kFace, kFace}, Color::white(), select, "Level");
  auto* face = button->GetComponent<engine::ui::Image>();
  face->sprite = ui::ShapeSprite(Shape::Circle);
  face->type = engine::ui::Image::Type::Simple;
  select->face = face;
  select->button = button;
  select->txtLevel =
      ui::Label(button->transform(), "Number", "", kNumberSize, {0, kNumberY}, {kFace, kFace * 0.5f});
  for (int s = 0; s < SelectLevel::kStars; ++s) {
    // x is -42, 0 and 42 for three stars. They are pushed from left to right, so stars[0] is the
    // left one.
    const float x = (static_cast<float>(s) - 1) * kStarPitch;
    const float y = kStarY + (s == 1 ? -4.f : 0.f);  // a gentle smile
    select->stars.push_back(ui::Picture(button->transform(), "Star" + std::to_string(s), GameShapes::Star,
                                        {x, y}, {kStar, kStar}, Color::white()));
  }
  select->imgLock =
      ui::Picture(button->transform(), "Lock", GameShapes::Lock, {0, kStarY}, {kLock, kLock}, Color::white());
  return select;
}

// Returns a recipe, not a row: the function runs when a row is made, after RowPrefab has returned,
// so it captures both values by copy. panelLoading is a plain pointer and must still be alive
// then.
engine::Prefab RowPrefab(int levelCount, engine::GameObject* panelLoading) {
  return {"Row", [levelCount, panelLoading](GameObject& g) {
            auto* rt = g.AddComponent<RectTransform>();
            rt->sizeDelta = {0, kRowHeight};
            auto* item = g.AddComponent<DynamicScrollViewItemExample>();
            item->levelCount = levelCount;
            engine::Transform* t = g.transform();
            const float mid = -kRowHeight / 2, edgeX = ColumnX(4);
            item->pathOpen = Color::Hex(palette::kMapPathOpen);
            item->pathLocked = Color::Hex(palette::kMapPath);
            // Four bars for five buttons. Each is 218 long for a pitch of 200, so neighbours
            // overlap by 18 and their round ends leave no notch: the first spans -409 to -191, the
            // next -209 to 9.
            for (int i = 0; i + 1 < DynamicScrollViewItemExample::kButtonsPerRow; ++i)
              item->pathSegments.push_back(PathPiece(t, "Path" + std::to_string(i),
                                                     {(ColumnX(i) + ColumnX(i + 1)) / 2, mid},
                                                     {kColumnPitch + kPathWidth, kPathWidth}));
            // A link is half a row plus 9 long, 129. Centred at -60 it runs from 4.5 above the row
            // to 4.5 past the bar's middle at -120, so it meets the next row's link and the bar
            // without a gap.
            const Vector2 half{kPathWidth, kRowHeight / 2 + kPathWidth / 2};
            item->linkUpLeft = PathPiece(t, "LinkUpLeft", {-edgeX, -kRowHeight / 4}, half);
            item->linkUpRight = PathPiece(t, "LinkUpRight", {edgeX, -kRowHeight / 4}, half);
            item->linkDownLeft = PathPiece(t, "LinkDownLeft", {-edgeX, -kRowHeight * 3 / 4}, half);
            item->linkDownRight = PathPiece(t, "LinkDownRight", {edgeX, -kRowHeight * 3 / 4}, half);
            for (int i = 0; i < DynamicScrollViewItemExample::kButtonsPerRow; ++i)
              item->selectLevel.push_back(LevelButton(t, i, panelLoading));
          }};
}

// Packs a colour as 0xRRGGBB, the form WindowCard takes here: 255, 128, 0 gives 0xFF8000. Alpha is
// dropped.
unsigned Hex(engine::Color32 c) { return (unsigned(c.r) << 16) | (unsigned(c.g) << 8) | c.b; }

UnlockLevel* UnlockWindow(engine::Transform* layer) {
  GameObject* card = WindowCard(layer, "UnlockLevel", kWindowSize, GameShapes::Lock,
                                Hex(SelectLevel::kNextLockTint), "Unlock now");
  auto* unlock = card->AddComponent<UnlockLevel>();
  unlock->window = card;
  engine::Transform* t = card->transform();
  unlock->txtLevel = ui::Label(t, "Level", "Level", 96, {0, 90}, {760, 130}, Color::Hex(palette::kGold));
  ui::Label(t, "Detail", "Play it now, without winning the level before it.", 44, {0, -45}, {720, 130},
            Color::Hex(palette::kSoftText), ui::kCentre, engine::FontStyle::Normal);
  ui::MakeButton(t, "ButtonClose", {-185, -235}, {330, 150}, Color::Hex(palette::kStarOff), unlock,
                 "CloseWindow", "LATER");
  ui::MakeButton(t, "ButtonBuy", {185, -235}, {330, 150}, Color::Hex(palette::kBlockGreen), unlock,
                 "TapButton", std::to_string(UnlockLevel::kPrice), GameShapes::Diamond);
  return unlock;
}
}  // namespace

LevelMap BuildLevelMap(const LevelMapParts& parts) {
  LevelMap map;
  const int levels = LevelData::ShippedLevels();
  const int perRow = DynamicScrollViewItemExample::kButtonsPerRow;

  RectTransform* view = ui::Fill(parts.mapArea, "Viewport");
  // The viewport takes the finger between the buttons, so the whole map drags.
  view->gameObject()->AddComponent<engine::ui::Image>(nullptr, Color(0, 0, 0, 0));
  view->gameObject()->AddComponent<engine::ui::RectMask2D>();
  auto* scroll = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
  scroll->scrollSensitivity = kWheelNotch;

  RectTransform* content = RectTransform::Create("Content", view->transform());
  // Pinned to the viewport's top edge at its full width, with no height yet; with the pivot on
  // top, height added later grows downwards.
  content->pivot = {0.5f, 1};
  content->Place({0, 1}, {1, 1}, {0, 0}, {0, 0});
  scroll->content = content;

  auto* list = view->gameObject()->AddComponent<DynamicVScrollView>();
  list->scrollRect = scroll;
  // Rounds up so that a part-filled last row counts: 12 levels at 5 a row give 16 / 5 = 3 rows,
  // and no levels give none. The rows also get the level count itself, as the last one may have
  // more buttons than levels.
  list->totalItemCount = (levels + perRow - 1) / perRow;
  // Must equal the height RowPrefab gives a row, hence the shared constant.
  list->_itemSize = kRowHeight;
  list->itemPrototype = RowPrefab(levels, parts.panelLoading);
  map.list = list;

  auto* holder = content->gameObject()->AddComponent<Content>();
  holder->content = content;
  holder->list = list;
  map.content = holder;

  // Without a window layer the unlock window goes into the map's area; mapArea itself has no such
  // fallback and must be set.
  map.unlockLevel = UnlockWindow(parts.windows ? parts.windows : parts.mapArea);
  return map;
}

}  // namespace scenes
