#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/render/Sprite.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
class TextMesh;
struct Collision2D;
}  // namespace engine
class HitPop;
class ObjectPooler;

// A numbered block on the board: a square, a right triangle, or a square carrying a bomb.
// Every ball contact and every laser beam costs it one point; at zero it breaks, scores, leaves
// a broken-block effect, shatters (plain blocks) or fires its blast (bombs). A blast blows up
// every block it overlaps, bombs included, so bombs chain. Plain blocks take the colour of
// their number. The block writes its cell of the level's lists through `stt`.
//
// The template's children, in this order: 0 the number's label, 1 the aim ray's target
// (layer 16), 2 the holder of the shards. Whoever places the block writes `value` and `stt`
// before activating it.
class Item : public engine::Behaviour {
 public:
  engine::SpritePtr tempSprite;
  bool ableToTakeDamage = true;
  int value = 0;
  engine::SpritePtr blue, green, lightYellow, purple, red, yellow, orange, pink;
  int stt = 0;
  engine::SpriteRenderer* sprite = nullptr;
  engine::TextMesh* text = nullptr;
  bool none = false;
  bool horizontal = false, vertical = false, cross = false, square = false;
  bool effectSquare = false, effectTgtl = false, effectTgtr = false, effectTgbl = false, effectTgbr = false;
  HitPop* pop = nullptr;  // the hit's punch, on top of the touch flash

  static constexpr int kFontSize = 42;
  static constexpr int kHitFontSize = 32;
  static constexpr float kGrowStepSeconds = 0.1f;
  static constexpr int kShardHolderChild = 2;

  void OnEnable() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  void TakeDamage();
  void Bom();
  void HorizontalBom();
  void VerticalBom();
  void SquareBom();
  void GetEffect();
  void SetColor();
  void ShowValue();
  engine::Coroutine Revert();

  // Bombs of this block, in flag order; with sound when a hit broke it.
  void FireBombs(bool withSound);
  void BreakEffect();
  void Shatter();
  void PlaceFrom(ObjectPooler* pool, engine::Vector3 where);
  // A touch flash from the pool of `kind`, or this block's own still showing, started afresh:
  // hundreds of stacked flashes on one block would cost the frame and show nothing more.
  void Flash(int kind, ObjectPooler* pool, engine::Vector3 where);
  static constexpr int kFlashKinds = 5;
  engine::GameObject* flashes_[kFlashKinds] = {};
  uint64_t flashIds_[kFlashKinds] = {};
  bool CellInLists();
  bool warnedCell_ = false;

  static const bool kReflected;
};
