/*
 * Breaks a sprite into an uneven grid of pieces that fly apart from the object's position. Layouts
 * are cut once per sprite, grid size and variant and then cached; the objects that show them come
 * from ShardPool. Bake cuts the layouts and promises the pool enough pieces, SetUp places a random
 * variant's pieces under the holder, and Shatter launches them, calling SetUp first if none are
 * prepared. From then on the pieces belong to the holder, and Reset gives them back and shows the
 * whole sprite again.
 */
#include "platform/render/SpriteShatter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ShapeArt.h"
#include "platform/render/ShardHolder.h"
#include "platform/render/ShardPool.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {

constexpr int kVariants = 3;
constexpr int kCoverageSamples = 4;  // per side of a cell
// Of the 16 samples in a cell; with fewer, the cell gets no piece.
constexpr int kMinCoveredSamples = 2;
constexpr int kShapeMaskPixels = 48;
// Most cells per side. MakeLayout sizes its cut arrays by this, so callers clamp columns and rows
// to it first.
constexpr int kMaxCuts = 12;

struct Piece {
  SpritePtr sprite;
  Vector2 centre;  // 0..1 of the sprite, origin bottom left
};
using Layout = std::vector<Piece>;

// The weak pointer keeps the cache from holding a sprite alive, and tells a living sprite from a
// new one that got the same address.
struct Entry {
  const Sprite* key = nullptr;
  std::weak_ptr<Sprite> source;
  int columns = 0, rows = 0;
  Layout variants[kVariants];
};

// Cuts come from their own generator so that caching them never shifts the game's random stream.
class CutRandom {
 public:
  // The added constant gives seed 0 a state other than 0, which the shifts in Range could never
  // leave.
  explicit CutRandom(uint32_t seed) : s_(seed * 2654435761u + 0x9E3779B9u) {}
  float Range(float lo, float hi) {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    // The low 24 bits fit a float exactly, and both lo and hi can come out.
    return lo + (hi - lo) * static_cast<float>(s_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
  }

 private:
  uint32_t s_;
};

// Opacity of the sprite's picture at (u, v), 0..1 of the sprite, origin bottom left.
class AlphaProbe {
 public:
  explicit AlphaProbe(const Sprite& s) : sprite_(s) {
    if (s.texture()) {
      image_ = &s.texture()->coverage().image();
    } else if (s.shape()) {
      // Each shape is drawn once and kept; a map's entries stay where they are as it grows, so
      // image_ stays valid.
      static std::map<Shape, Image> masks;
      auto it = masks.find(*s.shape());
      if (it == masks.end()) it = masks.emplace(*s.shape(), DrawShape(*s.shape(), kShapeMaskPixels)).first;
      image_ = &it->second;
      whole_ = true;
    }
  }
  int Alpha(float u, float v) const {
    // Without a picture to look at, every cell counts as covered.
    if (!image_ || image_->Empty()) return 255;
    // The sprite may itself be a part of its picture.
    const Vector2 lo = whole_ ? Vector2{0, 0} : sprite_.uvMin, hi = whole_ ? Vector2{1, 1} : sprite_.uvMax;
    const float pu = lo.x + (hi.x - lo.x) * u, pv = lo.y + (hi.y - lo.y) * v;
    const int x = std::clamp(static_cast<int>(pu * image_->width), 0, image_->width - 1);
    // Image rows run from the top while v runs from the bottom. The clamp catches the far edge: pu
    // = 1 at width 48 gives 48, held to 47.
    const int y = std::clamp(static_cast<int>((1 - pv) * image_->height), 0, image_->height - 1);
    return image_->Pixel(x, y)[3];
  }

 private:
  const Sprite& sprite_;
  const Image* image_ = nullptr;
  bool whole_ = false;
};

// Fills n + 1 ascending edges. A cut moves at most 0.3 of a cell, so neighbouring cuts stay at
// least 0.4 of a cell apart and never cross: with n = 4 the first lies between 0.175 and 0.325.
void Cuts(CutRandom& rng, int n, float* out) {
  out[0] = 0;
  out[n] = 1;
  for (int i = 1; i < n; ++i)
    out[i] = (static_cast<float>(i) + rng.Range(-0.3f, 0.3f)) / static_cast<float>(n);
}

Layout MakeLayout(const Sprite& s, int columns, int rows, int variant) {
  // Seeded by variant and grid alone, so a given variant has the same cuts whichever sprite it is
  // made for.
  CutRandom rng(static_cast<uint32_t>(variant * 7919 + columns * 31 + rows));
  float xs[kMaxCuts + 1], ys[kMaxCuts + 1];
  Cuts(rng, columns, xs);
  Cuts(rng, rows, ys);
  const AlphaProbe probe(s);
  Layout out;
  out.reserve(static_cast<size_t>(columns * rows));
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      const Vector2 lo{xs[i], ys[j]}, hi{xs[i + 1], ys[j + 1]};
      int covered = 0;
      for (int b = 0; b < kCoverageSamples; ++b)
        for (int a = 0; a < kCoverageSamples; ++a) {
          const float u = lo.x + (hi.x - lo.x) * (a + 0.5f) / kCoverageSamples;
          const float v = lo.y + (hi.y - lo.y) * (b + 0.5f) / kCoverageSamples;
          covered += probe.Alpha(u, v) > 40;
        }
      // Nearly transparent cells are left out, so a layout may hold fewer than columns * rows
      // pieces, or none.
      if (covered < kMinCoveredSamples) continue;
      out.push_back({Sprite::Part(s, lo, hi), (lo + hi) * 0.5f});
    }
  }
  return out;
}

// The reference points into the cache and holds only until the next call, which may add or erase
// entries. The variant must be below kVariants.
const Layout& LayoutFor(const SpritePtr& s, int columns, int rows, int variant) {
  static std::vector<Entry> cache;
  for (Entry& e : cache)
    if (e.key == s.get() && !e.source.expired() && e.columns == columns && e.rows == rows) {
      // Variants are cut on first use; an empty one counts as not made yet.
      if (e.variants[variant].empty()) e.variants[variant] = MakeLayout(*s, columns, rows, variant);
      return e.variants[variant];
    }
  // Sprites that are gone take their pieces (and their pictures) with them.
  std::erase_if(cache, [](const Entry& e) { return e.source.expired(); });
  Entry& e = cache.emplace_back();
  e.key = s.get();
  e.source = s;
  e.columns = columns;
  e.rows = rows;
  e.variants[variant] = MakeLayout(*s, columns, rows, variant);
  return e.variants[variant];
}

}  // namespace

// A holder that was destroyed or moved to another parent no longer counts as this object's.
GameObject* SpriteShatter::holder() const {
  if (!GameObject::IsAlive(holder_) || holder_->parentObject() != gameObject()) return nullptr;
  return holder_;
}

GameObject* SpriteShatter::EnsureHolder() {
  if (GameObject* h = holder()) return h;
  holder_ = nullptr;
  // A holder the template brought along.
  for (Transform* child : transform()->children())
    if (child->gameObject()->GetComponent<ShardHolder>()) {
      holder_ = child->gameObject();
      return holder_;
    }
  holder_ = ShardPool::TakeHolder(transform());
  if (holderIndex >= 0 && holderIndex < transform()->childCount())
    holder_->transform()->SetSiblingIndex(holderIndex);
  return holder_;
}

void SpriteShatter::DropPreparedPieces() {
  for (GameObject* p : pieces_) ShardPool::GivePiece(p);
  pieces_.clear();
}

void SpriteShatter::SetUp() {
  auto* r = GetComponent<SpriteRenderer>();
  if (!r || !r->sprite) {
    Log::Write("SpriteShatter: '" + gameObject()->name() + "' has no sprite to cut");
    return;
  }
  const int cols = std::clamp(columns, 1, kMaxCuts), rws = std::clamp(rows, 1, kMaxCuts);
  // Clears promised_ as well, so a later OnDisable does not withdraw the same promise twice.
  Withdraw();  // what the pool kept for this sprite is taken now
  GameObject* h = EnsureHolder();
  // Given back before new ones are taken, so the same objects can serve again.
  DropPreparedPieces();
  const Layout& layout = LayoutFor(r->sprite, cols, rws, Random::Range(0, kVariants));
  const Sprite& s = *r->sprite;
  const Vector2 size = s.worldSize();
  const std::string& layer = pieceSortingLayerName.empty() ? r->sortingLayerName : pieceSortingLayerName;
  // TakePieces writes straight into this storage, so it must have its full size first.
  pieces_.resize(layout.size());
  ShardPool::TakePieces(h->transform(), static_cast<int>(layout.size()), pieces_.data());
  for (size_t i = 0; i < layout.size(); ++i) {
    const Piece& piece = layout[i];
    GameObject* p = pieces_[i];
    // The pool hands pieces out on layer 0.
    p->SetLayer(h->layer());
    // Offset from the pivot in world units: centre 0.25, pivot 0.5 and width 2 give -0.5, or 0.5
    // when flipped.
    float x = (piece.centre.x - s.pivot.x) * size.x, y = (piece.centre.y - s.pivot.y) * size.y;
    if (r->flipX) x = -x;
    if (r->flipY) y = -y;
    p->transform()->SetLocalPosition({x, y, 0});
    auto* pr = p->GetComponent<SpriteRenderer>();
    pr->sprite = piece.sprite;
    pr->color = r->color;
    pr->flipX = r->flipX;
    pr->flipY = r->flipY;
    pr->sortingLayerName = layer;
    pr->sortingOrder = r->sortingOrder + pieceSortingOrderOffset;
    // Its Rigidbody2D has gravity scale 0: the holder pulls the pieces down.
  }
}

void SpriteShatter::Bake(const SpritePtr& sprite) {
  if (!sprite) return;
  const int cols = std::clamp(columns, 1, kMaxCuts), rws = std::clamp(rows, 1, kMaxCuts);
  // SetUp picks its variant at random, so the promise covers the largest: 12, 14 and 13 pieces
  // promise 14.
  int most = 0;
  for (int v = 0; v < kVariants; ++v)
    most = std::max(most, static_cast<int>(LayoutFor(sprite, cols, rws, v).size()));
  if (most == promised_) return;
  // Room for the pieces in this object's lists too (a holder the template brought along).
  pieces_.reserve(static_cast<size_t>(most));
  for (Transform* child : transform()->children())
    if (child->gameObject()->GetComponent<ShardHolder>()) child->ReserveChildren(most);
  // The old promise goes first, since the pool adds promises up.
  Withdraw();
  ShardPool::Promise(most);
  promised_ = most;
}

void SpriteShatter::Withdraw() {
  ShardPool::Withdraw(promised_);
  promised_ = 0;
}

void SpriteShatter::Shatter(Vector2 force) {
  explosionForce = force;
  Shatter();
}

void SpriteShatter::Shatter() {
  if (pieces_.empty()) SetUp();
  GameObject* h = holder();
  auto* r = GetComponent<SpriteRenderer>();
  if (!h || !r || pieces_.empty()) return;
  if (auto* sh = h->GetComponent<ShardHolder>()) {
    sh->fadeDelay = fadeDelay;
    sh->fadeDuration = fadeDuration;
    sh->startAlpha = r->color.a;
    sh->Begin();
  }
  r->SetEnabled(false);
  const Vector2 centre = transform()->position();
  const Transform* ht = h->transform();
  // The two components are the ends of the speed range in either order: (6, 3) gives speeds from 3
  // to 6.
  const float lo = std::min(explosionForce.x, explosionForce.y),
              hi = std::max(explosionForce.x, explosionForce.y);
  for (GameObject* p : pieces_) {
    if (!GameObject::IsAlive(p)) continue;
    p->SetActive(true);
    auto* rb = p->GetComponent<Rigidbody2D>();
    if (!rb) continue;
    // The same sum as position(), without its walk for the depth, which is not wanted here.
    const Transform* pt = p->transform();
    const Vector2 at =
        pt->parent() == ht ? ht->TransformPoint(Vector2(pt->localPosition())) : Vector2(pt->position());
    Vector2 out = (at - centre).normalized();
    // A piece right at the centre has no direction of its own, so it goes up.
    if (out == Vector2::zero()) out = Vector2::up();
    // Up to 20 degrees either way, so the pieces do not fly in exact rays.
    const float turn = Random::Range(-20.f, 20.f) * Mathf::Deg2Rad;
    const float c = std::cos(turn), sn = std::sin(turn);
    out = {out.x * c - out.y * sn, out.x * sn + out.y * c};
    rb->SetVelocity(out * Random::Range(lo, hi) + Vector2(0, lift));
    rb->SetAngularVelocity(Random::Range(-spin, spin));
  }
  // Forgotten here but still children of the holder, where Reset finds them. The next Shatter sets
  // up new ones.
  pieces_.clear();
  shattered_ = true;
}

void SpriteShatter::Reset() {
  // Prepared pieces are also the holder's children; giving them back first takes them out from
  // under it, so the loop below does not give them twice.
  DropPreparedPieces();
  if (GameObject* h = holder()) {
    while (h->transform()->childCount() > 0) ShardPool::GivePiece(h->transform()->GetChild(0)->gameObject());
    if (auto* sh = h->GetComponent<ShardHolder>()) sh->SetEnabled(false);
  }
  if (auto* r = GetComponent<SpriteRenderer>()) r->SetEnabled(true);
  shattered_ = false;
}

// OnEnable does not renew the promise; that takes another Bake.
void SpriteShatter::OnDisable() { Withdraw(); }

void SpriteShatter::OnEnable() {
  // A pooled object whose pieces went away with their holder comes back whole.
  if (shattered_ && !holder()) {
    if (auto* r = GetComponent<SpriteRenderer>()) r->SetEnabled(true);
    shattered_ = false;
  }
}

}  // namespace engine
