/*
 * Runs a numbered block from activation to its break. Ball contacts and beams go through
 * TakeDamage, which lowers the number, copies it into the level's cell lists and, at zero or
 * below, fires the bombs, scores and deactivates the block. A blast goes through Bom instead,
 * which breaks the block whatever its number. Bombs and effects are pooled objects that get their
 * position before they are activated. The number must be set before activation, because OnEnable
 * picks the picture and label from it.
 */
#include "pieces/Item.h"

#include <climits>
#include <string>
#include <string_view>

#include "common/GameLayers.h"
#include "common/Palette.h"
#include "common/Services.h"
#include "level/BoardGrid.h"
#include "level/CellKind.h"
#include "level/GameControll.h"
#include "level/ObjectPooler.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/BreakChain.h"
#include "pieces/EffectTouch.h"
#include "pieces/HitPop.h"
#include "pieces/ScreenShake.h"
#include "pieces/SelfDestructShatter.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteShatter.h"
#include "platform/render/TextMesh.h"
#include "services/ControlSound.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Only blocks from these pools shatter; the pool's object is the block's parent.
constexpr std::string_view kPlainPools[] = {"squarePooler", "triangleBottomLeftPooler",
                                            "triagleBottomRightPooler", "triagleTopLeftPooler",
                                            "triagleTopRightPooler"};

// Compares the direct parent's exact name, so a block with no parent or under another object
// counts as not plain.
bool InPlainPool(const GameObject* block) {
  const GameObject* parent = block->parentObject();
  if (!parent) return false;
  for (std::string_view name : kPlainPools)
    if (parent->name() == name) return true;
  return false;
}

ObjectPoolerManager* Pools() { return ObjectPoolerManager::Instance; }

}  // namespace

const bool Item::kReflected = [] {
  engine::Reflect<Item>("Item")
      .Field("tempSprite", &Item::tempSprite)
      .Field("ableToTakeDamage", &Item::ableToTakeDamage)
      .Field("value", &Item::value)
      .Field("blue", &Item::blue)
      .Field("green", &Item::green)
      .Field("lightYellow", &Item::lightYellow)
      .Field("purple", &Item::purple)
      .Field("red", &Item::red)
      .Field("yellow", &Item::yellow)
      .Field("orange", &Item::orange)
      .Field("pink", &Item::pink)
      .Field("stt", &Item::stt)
      // The renderer reads as the sprite it shows; the label as its text and font size.
      .Getter("sprite",
              [](Item* i) { return i->sprite ? engine::ToValue(i->sprite->sprite) : engine::Value(); })
      .Getter("text",
              [](Item* i) {
                if (!i->text) return engine::Value();
                return engine::Value(
                    engine::Value::Object{{"text", i->text->text}, {"fontSize", i->text->fontSize}});
              })
      .Field("none", &Item::none)
      .Field("horizontal", &Item::horizontal)
      .Field("vertical", &Item::vertical)
      .Field("cross", &Item::cross)
      .Field("square", &Item::square)
      .Field("effectSquare", &Item::effectSquare)
      .Field("effectTgtl", &Item::effectTgtl)
      .Field("effectTgtr", &Item::effectTgtr)
      .Field("effectTgbl", &Item::effectTgbl)
      .Field("effectTgbr", &Item::effectTgbr)
      .Op("TakeDamage", &Item::TakeDamage)
      .Op("Bom", &Item::Bom)
      .Op("HorizontalBom", &Item::HorizontalBom)
      .Op("VerticalBom", &Item::VerticalBom)
      .Op("SquareBom", &Item::SquareBom)
      .Op("GetEffect", &Item::GetEffect)
      .Op("SetColor", &Item::SetColor)
      .Op("ShowValue", &Item::ShowValue)
      .Sequence("Revert", &Item::Revert);
  return true;
}();

void Item::OnEnable() {
  // A pooled block can come back with another cell, so the warning is allowed once per activation.
  warnedCell_ = false;
  // The colour has to be chosen first: tempSprite then keeps the starting picture, which Bake,
  // Shatter and TakeDamage use later.
  if (none) {
    SetColor();
    if (sprite) tempSprite = sprite->sprite;
  }
  // The block breaks in this picture: its pieces are cut now, not in the frame it breaks.
  if (auto* shatter = GetComponent<engine::SpriteShatter>()) shatter->Bake(tempSprite);
  ShowValue();
  if (text) text->fontSize = kFontSize;
  ableToTakeDamage = true;
}

void Item::OnCollisionEnter2D(const engine::Collision2D&) { TakeDamage(); }

void Item::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  switch (other->gameObject()->layer()) {
    case layers::kBlast:
      Bom();
      break;
    case layers::kClearing:
      gameObject()->SetActive(false);
      break;
    case layers::kBeam:
      TakeDamage();
      break;
    default:
      break;
  }
}

bool Item::CellInLists() {
  // Both lists are checked because callers use the same index in either one.
  const bool ok = stt >= 0 && stt < static_cast<int>(GameControll::keysDim.size()) &&
                  stt < static_cast<int>(GameControll::valuesDim.size());
  if (!ok && !warnedCell_) {
    engine::Log::Write("Item '" + gameObject()->name() + "': cell " + std::to_string(stt) +
                       " is outside the level's cell lists; the block does not write its cell");
    warnedCell_ = true;
  }
  return ok;
}

void Item::TakeDamage() {
  // Held at the int limit: a level or a saved game can hold any int.
  if (value > INT_MIN) value -= 1;
  GetEffect();
  const bool cell = CellInLists();
  // A negative stt wraps to a huge index here, so every use below has to stay behind the cell
  // test.
  const auto at = static_cast<size_t>(stt);
  // Kind 2 is a square whose number the set-up doubled; from the live count on it is kind 1.
  if (cell && GameControll::keysDim[at] == CellKind::kDoubledSquare)
    GameControll::keysDim[at] = CellKind::kSquare;
  if (cell) GameControll::valuesDim[at] = value;
  Services::Sound().PlaySoundTouchItem();
  if (value <= 0) {
    if (cell) GameControll::keysDim[at] = CellKind::kEmpty;
    FireBombs(true);
    if (GameControll::instane) GameControll::instane->CalculateScore();
    BreakChain::Broke();
    BreakEffect();
    Shatter();
    gameObject()->SetActive(false);
  }
  if (none) {
    SetColor();
    // Numbers with remainder 1 show the starting picture instead of blue: a block that began at 20
    // is orange again at 17. ShowValue has to follow, since it picks the label colour from the
    // picture.
    if (value % 8 == 1 && sprite) sprite->sprite = tempSprite;
  }
  ShowValue();
  if (text) text->fontSize = kHitFontSize;
  // A block that has just broken is inactive by now, so it starts no coroutine; Punch makes the
  // same test itself.
  if (gameObject()->activeInHierarchy()) StartCoroutine(Revert());
  if (pop) pop->Punch();
}

// Unlike a hit, this leaves the number and its list entry alone and only empties the cell's kind.
// It also plays no boom sound and does not shatter the block.
void Item::Bom() {
  FireBombs(false);
  if (CellInLists()) GameControll::keysDim[static_cast<size_t>(stt)] = CellKind::kEmpty;
  if (GameControll::instane) GameControll::instane->CalculateScore();
  BreakChain::Broke();
  BreakEffect();
  gameObject()->SetActive(false);
}

// The flags are tested one by one, so several can fire in one call, but the screen is kicked only
// once. A cross places both the row and the column blast.
void Item::FireBombs(bool withSound) {
  if (horizontal || vertical || cross || square) ScreenShake::Kick(ScreenShake::kBomb);
  if (horizontal) {
    if (withSound) Services::Sound().PlaySoundBoom();
    HorizontalBom();
  }
  if (vertical) {
    if (withSound) Services::Sound().PlaySoundBoom();
    VerticalBom();
  }
  if (cross) {
    if (withSound) Services::Sound().PlaySoundBoom();
    HorizontalBom();
    VerticalBom();
  }
  if (square) {
    if (withSound) Services::Sound().PlaySoundBoom();
    SquareBom();
  }
}

// The position is written before activation, so whatever starts on activation already starts in
// the right place.
void Item::PlaceFrom(ObjectPooler* pool, Vector3 where) {
  if (!pool) return;
  GameObject* g = pool->GetPooledObject();
  g->transform()->SetPosition(where);
  g->SetActive(true);
}

void Item::HorizontalBom() {
  if (!Pools()) return;
  PlaceFrom(Pools()->effectBoomHorizontalPooler, {0, transform()->position().y, 0});
}

// Only the x comes from the block; the height is the board's fixed column position, just as a row
// blast keeps the block's y and uses x 0.
void Item::VerticalBom() {
  if (!Pools()) return;
  PlaceFrom(Pools()->effectBoomVerticalPooler, {transform()->position().x, BoardGrid::kColumnBandY, 0});
}

void Item::SquareBom() {
  if (!Pools()) return;
  PlaceFrom(Pools()->effectBoomSquarePooler, transform()->position());
}

// The numbers 0 to 4 are slots in flashes_ and flashIds_; a new shape needs its own slot and a
// larger kFlashKinds.
void Item::GetEffect() {
  ObjectPoolerManager* m = Pools();
  if (!m) return;
  const Vector3 here = transform()->position();
  if (effectSquare) Flash(0, m->effectTouchSquarePooler, here);
  if (effectTgbl) Flash(1, m->effectTouchTgblPlooer, here);
  if (effectTgbr) Flash(2, m->effectTouchTgbrPooler, here);
  if (effectTgtl) Flash(3, m->effectTouchTgtlPlooer, here);
  if (effectTgtr) Flash(4, m->effectTouchTgtrPooler, here);
}

void Item::Flash(int kind, ObjectPooler* pool, Vector3 where) {
  if (!pool) return;
  // A reference, so that the assignment at the end updates the slot itself.
  GameObject*& mine = flashes_[kind];
  // The stored pointer may outlive its use here: the id test rules out a destroyed object, and
  // litBy rules out a flash that the pool has since handed to another block.
  if (mine && GameObject::IsAlive(mine, flashIds_[kind]) && mine->activeInHierarchy()) {
    if (auto* fx = mine->GetComponent<EffectTouch>(); fx && fx->litBy == this) {
      // Going off and on again makes the flash's OnEnable run once more, which restarts it without
      // taking another object from the pool.
      mine->SetActive(false);
      mine->transform()->SetPosition(where);
      mine->SetActive(true);
      return;
    }
  }
  GameObject* g = pool->GetPooledObject();
  g->transform()->SetPosition(where);
  if (auto* fx = g->GetComponent<EffectTouch>()) fx->litBy = this;
  g->SetActive(true);
  mine = g;
  flashIds_[kind] = g->instanceId();
}

void Item::BreakEffect() {
  if (Pools()) PlaceFrom(Pools()->brokenPooler, transform()->position());
}

void Item::Shatter() {
  // The flag serves as a latch here: it lets the block shatter once per activation, and OnEnable
  // sets it again. TakeDamage does not read it.
  if (!ableToTakeDamage || !InPlainPool(gameObject())) return;
  ableToTakeDamage = false;
  // The pieces were baked from this picture, while hits may have changed the one on show.
  if (sprite) sprite->sprite = tempSprite;
  if (auto* shatter = GetComponent<engine::SpriteShatter>()) {
    shatter->SetUp();
    shatter->Shatter();
  }
  if (transform()->childCount() <= kShardHolderChild) return;
  GameObject* holder = transform()->GetChild(kShardHolderChild)->gameObject();
  // A pooled block may still have the component from an earlier break, so it is reused and enabled
  // again rather than added twice.
  auto* cleanUp = holder->GetComponent<SelfDestructShatter>();
  if (!cleanUp) cleanUp = holder->AddComponent<SelfDestructShatter>();
  cleanUp->SetEnabled(true);
  // The shards keep falling after the block has gone back to its pool.
  GameControll* level = GameControll::instane;
  engine::Transform* shards = level && level->shateredParent ? level->shateredParent->transform() : nullptr;
  holder->transform()->SetParent(shards, true);
}

void Item::SetColor() {
  if (!sprite) return;
  // The remainder keeps the sign of the number, so -3 gives -3 and the picture stays as it is. A
  // value of 13 gives 5, which is pink.
  const int r = value % 8;
  if (r < 0) return;
  const engine::SpritePtr* byRest[8] = {&red, &blue, &green, &purple, &orange, &pink, &lightYellow, &yellow};
  sprite->sprite = *byRest[r];
}

void Item::ShowValue() {
  if (!text) return;
  text->text = std::to_string(value);
  // White reads badly on the two yellows: their numbers are dark.
  const bool light = sprite && sprite->sprite && (sprite->sprite == lightYellow || sprite->sprite == yellow);
  text->color = light ? engine::Color::Hex(palette::kBlockTextDark) : engine::Color::white();
}

// From the hit size of 32 to the full 42 takes ten steps of 0.1 s, about a second for one
// sequence. Overlapping sequences each add their own steps, so the label grows faster.
engine::Coroutine Item::Revert() {
  while (text && text->fontSize < kFontSize) {
    co_await engine::WaitForSecondsRealtime(kGrowStepSeconds);
    // Sequences run side by side after quick hits; none takes the size past full.
    if (text && text->fontSize < kFontSize) text->fontSize += 1;
  }
}
