#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"
#include "platform/render/Sprite.h"

namespace engine {

class SpriteRenderer;

// Breaks the sprite of this object's SpriteRenderer into pieces that fly apart and fall.
//
// SetUp() cuts the sprite along a jittered grid (pieces that would show nothing, such as the
// empty half of a triangle, are left out) and hangs one inactive child per piece under the
// holder, a child of this object carrying a ShardHolder. Shatter() hides the sprite, wakes the
// pieces as bodies under gravity, throws them outward and lets the holder fade them.
// The holder may then be moved to another parent: the pieces go with it and stay alive. The
// next SetUp() makes a new holder if this one is gone. Reset() puts the sprite back whole.
//
// Pieces have no collider: they take part in nothing but gravity. Cuts are made once per
// sprite and shared (a few variants; Bake makes them ahead), and the pieces' objects come from
// the ShardPool, so shattering makes nothing once the pool has grown.
class SpriteShatter : public Behaviour {
 public:
  // Range of the pieces' outward speed in world units per second; each piece draws from it.
  Vector2 explosionForce{2.5f, 5.5f};
  int columns = 4;
  int rows = 4;
  // Sibling index the holder gets when SetUp has to make one; -1 puts it last.
  int holderIndex = -1;
  // Sorting layer of the pieces; empty: the sprite's own. The order is the sprite's plus offset.
  std::string pieceSortingLayerName;
  int pieceSortingOrderOffset = 0;
  float lift = 2.f;    // extra upward speed, so pieces rise a little before they fall
  float spin = 360.f;  // largest turn rate of a piece, degrees per second
  float fadeDelay = 0.25f;
  float fadeDuration = 0.6f;

  void SetUp();
  // Cuts `sprite` now, every variant, and has the shard pool keep the pieces and a holder ready
  // for it while this object stays on, so that a later SetUp on it makes nothing and reads no
  // picture: for a sprite known before the moment it breaks.
  void Bake(const SpritePtr& sprite);
  void Shatter();
  void Shatter(Vector2 force);
  void Reset();

  // The holder this effect uses now (null before the first SetUp or once it left this object).
  GameObject* holder() const;
  bool shattered() const { return shattered_; }
  int preparedPieces() const { return static_cast<int>(pieces_.size()); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Withdraw();
  int promised_ = 0;  // pieces the shard pool keeps for this sprite
  GameObject* EnsureHolder();
  void DropPreparedPieces();
  GameObject* holder_ = nullptr;
  std::vector<GameObject*> pieces_;  // made by SetUp, not yet thrown
  bool shattered_ = false;
};

}  // namespace engine
