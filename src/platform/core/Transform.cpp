/*
 * Works out world position, rotation and scale from local values up the parent chain, and keeps
 * the ordered child lists. Each local change takes a new version and marks the transforms below as
 * stale; World() rebuilds its matrix only when the newest version on its chain is not the one it
 * was built for. Points go through that matrix, while rotation, scale and z are gathered by
 * walking the parents.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace engine {
namespace {
// One counter for all transforms, so a change anywhere is newer than everything before it. With
// separate counters, a parent going from 3 to 4 would be hidden by a child at 9.
uint64_t g_versionCounter = 0;
}

// The newest version is the chain's too, unless the parent is still to be read (and so this one).
void Transform::Touch() {
  version_ = ++g_versionCounter;
  for (Transform* c : children_) c->MarkChainStale();
  if (!parent_ || !parent_->chainStale_) {
    chainVersion_ = version_;
    chainStale_ = false;
  }
}

// Stops at a stale one: everything below it is stale already.
void Transform::MarkChainStale() {
  if (chainStale_) return;
  chainStale_ = true;
  for (Transform* c : children_) c->MarkChainStale();
}

uint64_t Transform::ChainVersion() const {
  // parent_->version() refreshes the stale ancestors first, so no fresh transform is left under a
  // stale one. Own version 7 under a parent's 9 gives 9.
  chainVersion_ = parent_ ? std::max(version_, parent_->version()) : version_;
  chainStale_ = false;
  return chainVersion_;
}

void Transform::UpdateWorld() const {
  float r = localRotation_ * Mathf::Deg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  // Scale first, then rotation, then the move: at 90 degrees with scale (2, 1), the point (1, 0)
  // lands at (0, 2) from the local position.
  Affine local{cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y,
               cs * localScale_.y, localPosition_.x,   localPosition_.y};
  if (parent_) {
    const Affine& p = parent_->World();
    // Parent times local, all six values read before local is replaced. A child at x 3 under an
    // unrotated parent at x 10 with scale 2 gets tx 16.
    local = {p.a * local.a + p.c * local.b,          p.b * local.a + p.d * local.b,
             p.a * local.c + p.c * local.d,          p.b * local.c + p.d * local.d,
             p.a * local.tx + p.c * local.ty + p.tx, p.b * local.tx + p.d * local.ty + p.ty};
  }
  world_ = local;
  worldVersion_ = version();
  worldMovesOnly_ = local.a == 1 && local.b == 0 && local.c == 0 && local.d == 1;
}

Vector2 Transform::TransformPoint(Vector2 l) const {
  const Affine& m = World();
  return {m.a * l.x + m.c * l.y + m.tx, m.b * l.x + m.d * l.y + m.ty};
}

Vector2 Transform::InverseTransformPoint(Vector2 w) const {
  const Affine& m = World();
  float x = w.x - m.tx, y = w.y - m.ty;
  // The general form below with its exact multiplications and division by one left out.
  if (worldMovesOnly_) return {x - m.c * y, -m.b * x + y};
  float det = m.a * m.d - m.b * m.c;
  // A scale of 0 on either axis flattens the plane and leaves no inverse; a default Vector2 is
  // returned instead of dividing by zero.
  if (std::fabs(det) < 1e-12f) return {};
  return {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det};
}

Vector2 Transform::TransformDirection(Vector2 l) const {
  // Uses the angle rather than the matrix, so scale does not change the vector's length.
  float r = rotation() * Mathf::Deg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * l.x - sn * l.y, sn * l.x + cs * l.y};
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  Vector2 p = parent_->TransformPoint({localPosition_.x, localPosition_.y});
  float z = localPosition_.z;
  for (const Transform* t = parent_; t; t = t->parent_) z += t->localPosition_.z;
  return {p.x, p.y, z};
}

void Transform::SetPosition(Vector3 p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  Vector2 l = parent_->InverseTransformPoint({p.x, p.y});
  float z = p.z;
  // Undoes the sum in position(), where z is added up without scale: world z 10 under parents at 5
  // and 2 gives local z 3.
  for (const Transform* t = parent_; t; t = t->parent_) z -= t->localPosition_.z;
  SetLocalPosition({l.x, l.y, z});
}

float Transform::rotation() const {
  float r = localRotation_;
  // A plain sum, not wrapped: 350 under 20 gives 370.
  for (const Transform* t = parent_; t; t = t->parent_) r += t->localRotation_;
  return r;
}

void Transform::SetRotation(float degrees) {
  SetLocalRotation(degrees - (parent_ ? parent_->rotation() : 0.f));
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) {
    s.x *= t->localScale_.x;
    s.y *= t->localScale_.y;
    s.z *= t->localScale_.z;
  }
  return s;
}

void Transform::Detach() {
  if (!parent_) return;
  // The chain is about to lose its ancestors, so the versions kept here and below no longer hold.
  MarkChainStale();
  auto& sib = parent_->children_;
  // From the back: a pool takes its newest child first, and a holder of hundreds has it last.
  auto it = std::find(sib.rbegin(), sib.rend(), this);
  // A reverse iterator's base() is one place past its element, hence the next: for the last of
  // three children this gives index 2.
  if (it != sib.rend()) sib.erase(std::next(it).base());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  gameObject_->SetParentInternal(parent, worldPositionStays);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return gameObject_->RootIndex();
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    gameObject_->SetRootIndex(index);
    return;
  }
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // Clamped after the removal, so the index counts the other children: with three in all, 5
  // becomes 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes the first child of each name and never goes back to try a namesake. An empty path gives
// this transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject_->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

}  // namespace engine
