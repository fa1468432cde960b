/*
 * Checks world positions, their inverses and version numbers of nested transforms. Chain builds
 * the objects, and Ref recomputes the expected matrix from their locals on each call, so a stale
 * result inside the transforms cannot leak into the expected value. The later tests read a
 * transform first, then change it or something above it, and expect the next read to notice. Their
 * positions are worked out by hand from small offsets and quarter turns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

using namespace engine;

namespace {
using TransformTest = EngineTest;

struct Local {
  Vector3 pos;
  float rot = 0;
  Vector3 scale{1, 1, 1};
};

// The world matrix and its inverse worked out from the locals alone, with the general formulas.
struct Ref {
  // The columns are (a, b) and (c, d), so a point maps to (a*x + c*y + tx, b*x + d*y + ty). The
  // defaults are the identity.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  // Recurses up to the root and multiplies parent by local on the way back. The order matters: the
  // parent's turn and scale must also act on the child's offset before the parent's own offset is
  // added.
  static Ref Of(const Transform& t) {
    float r = t.localRotation() * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    Vector3 s = t.localScale(), p = t.localPosition();
    Ref l{cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
    if (!t.parent()) return l;
    Ref m = Of(*t.parent());
    return {m.a * l.a + m.c * l.b, m.b * l.a + m.d * l.b,          m.a * l.c + m.c * l.d,
            m.b * l.c + m.d * l.d, m.a * l.tx + m.c * l.ty + m.tx, m.b * l.tx + m.d * l.ty + m.ty};
  }
  // Takes the translation off first, then applies the inverse of the 2x2 part. A zero scale would
  // make det zero, so the cases use nonzero scales. For the mirrored parent a = -1 and d = 1, so
  // det = -1 and a world x of 3.5 becomes -3.5.
  Vector2 Inverse(Vector2 w) const {
    float det = a * d - b * c;
    float x = w.x - tx, y = w.y - ty;
    return {(d * x - c * y) / det, (-b * x + a * y) / det};
  }
};

// Compares bits because == calls 0 and -0 equal, and the exact cases must tell them apart.
bool Same(float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// A chain of objects from the root down, each with its locals; the last is the one placed.
std::vector<Transform*> Chain(const std::vector<Local>& locals) {
  std::vector<Transform*> chain;
  for (const Local& l : locals) {
    // The previous transform becomes the parent, so an entry's locals are relative to the entry
    // before it; the first gets null and is a root.
    GameObject* g = GameObject::Create("t", chain.empty() ? nullptr : chain.back());
    Transform* t = g->transform();
    t->SetLocalPosition(l.pos);
    t->SetLocalRotation(l.rot);
    t->SetLocalScale(l.scale);
    chain.push_back(t);
  }
  return chain;
}

TEST_F(TransformTest, PlacingInWorldMatchesTheGeneralFormulas) {
  struct Case {
    const char* what;
    std::vector<Local> parents;
    bool exact;  // parents that only translate: the same bits as the general formulas
  };
  const Case cases[] = {
      {"a root", {}, true},
      {"a moved parent", {{{3.5f, -2.25f, 1}}}, true},
      {"a parent at the origin", {{{0, 0, 0}}}, true},
      {"moved parents nested", {{{1.1f, 2.2f, 0}}, {{-0.3f, 7.7f, 2}}, {{10, -4, 0}}}, true},
      {"a turned parent", {{{1, 2, 0}, 30}}, false},
      {"a scaled parent", {{{1, 2, 0}, 0, {2, 0.5f, 1}}}, false},
      {"a mirrored parent", {{{0, 0, 0}, 0, {-1, 1, 1}}}, false},
      {"a moved parent under a turned one", {{{0, 0, 0}, 90}, {{5, 1, 0}}}, false},
      {"a turned parent under a moved one", {{{5, 1, 0}}, {{0, 0, 0}, -45, {3, 3, 1}}}, false},
  };
  // Zeros of either sign among them: the moves-only form must keep the general one's signs.
  const Vector2 places[] = {{0, 0},          {-0.f, -1},      {-0.f, 2.5f},  {-3, -0.f},
                            {12.5f, -3.75f}, {-0.001f, 1e4f}, {3.5f, -2.25f}};
  for (const Case& k : cases) {
    std::vector<Local> locals = k.parents;
    // The placed object starts with default locals, so turns and scales come from its parents
    // alone.
    locals.push_back({});
    std::vector<Transform*> chain = Chain(locals);
    Transform* t = chain.back();
    for (Vector2 w : places) {
      t->SetPosition({w.x, w.y, 4});
      Ref parent = t->parent() ? Ref::Of(*t->parent()) : Ref{};
      // A root takes w as it is: sent through the identity's inverse, an x of -0 could come out as
      // +0 and fail the bit comparison.
      Vector2 want = t->parent() ? parent.Inverse(w) : w;
      Vector3 local = t->localPosition();
      Vector3 back = t->position();
      if (k.exact) {
        // Take the parent at the origin and w = (-0, 2.5). There c is -0, so d*x - c*y is -0 -
        // (-0), which is +0, while a plain w.x - tx would give -0.
        EXPECT_TRUE(Same(local.x, want.x) && Same(local.y, want.y))
            << k.what << " at " << w.x << "," << w.y << ": " << local.x << "," << local.y;
        // Compared with the matrix of the stored locals and not with w, since subtracting a
        // parent's offset and adding it again can change the last bits.
        Ref world = Ref::Of(*t);
        EXPECT_TRUE(Same(back.x, world.tx) && Same(back.y, world.ty)) << k.what;
      } else {
        EXPECT_NEAR(local.x, want.x, 1e-3f) << k.what;
        EXPECT_NEAR(local.y, want.y, 1e-3f) << k.what;
        EXPECT_NEAR(back.x, w.x, 1e-2f) << k.what;
        EXPECT_NEAR(back.y, w.y, 1e-2f) << k.what;
      }
      EXPECT_FLOAT_EQ(back.z, 4) << k.what;
      // The object's own world position is its local origin, so it must map back to (0, 0)
      // whatever the parents do.
      Vector2 in = t->InverseTransformPoint(Vector2(back));
      EXPECT_NEAR(in.x, 0, 1e-2f) << k.what;
      EXPECT_NEAR(in.y, 0, 1e-2f) << k.what;
    }
  }
}

TEST_F(TransformTest, VersionMovesWithAnyChangeHereOrAboveAndOnlyThen) {
  struct Case {
    const char* what;
    // A plain function pointer takes only lambdas without captures, so the transforms come in as
    // arguments.
    void (*change)(Transform* grand, Transform* parent, Transform* self, Transform* sibling,
                   Transform* other);
    bool moves;
  };
  const Case cases[] = {
      {"nothing", [](Transform*, Transform*, Transform*, Transform*, Transform*) {}, false},
      {"itself moved",
       [](Transform*, Transform*, Transform* s, Transform*, Transform*) {
         s->SetLocalPosition({1, 1, 0});
       },
       true},
      {"its parent turned",
       [](Transform*, Transform* p, Transform*, Transform*, Transform*) { p->SetLocalRotation(5); }, true},
      {"its grandparent scaled",
       [](Transform* g, Transform*, Transform*, Transform*, Transform*) { g->SetLocalScale(2); }, true},
      {"a sibling moved",
       [](Transform*, Transform*, Transform*, Transform* b, Transform*) {
         b->SetLocalPosition({9, 9, 0});
       },
       false},
      {"another tree moved",
       [](Transform*, Transform*, Transform*, Transform*, Transform* o) {
         o->SetLocalPosition({9, 9, 0});
       },
       false},
      {"moved under another tree",
       [](Transform*, Transform*, Transform* s, Transform*, Transform* o) { s->SetParent(o); }, true},
      {"moved under another tree, keeping its locals",
       [](Transform*, Transform*, Transform* s, Transform*, Transform* o) { s->SetParent(o, false); }, true},
  };
  for (const Case& k : cases) {
    // New objects for each case, so one case's change cannot reach the next one's versions.
    Transform* grand = GameObject::Create("grand")->transform();
    Transform* parent = GameObject::Create("parent", grand)->transform();
    Transform* self = GameObject::Create("self", parent)->transform();
    Transform* child = GameObject::Create("child", self)->transform();
    Transform* sibling = GameObject::Create("sibling", parent)->transform();
    Transform* other = GameObject::Create("other")->transform();
    // Both are read before the change, so the later reads have to notice it. The test asks only
    // whether the number differs, not by how much.
    uint64_t before = self->version(), childBefore = child->version();
    EXPECT_EQ(self->version(), before) << k.what << ": read twice";
    k.change(grand, parent, self, sibling, other);
    EXPECT_EQ(self->version() != before, k.moves) << k.what;
    EXPECT_EQ(child->version() != childBefore, k.moves) << k.what << ": its child";
  }
}

TEST_F(TransformTest, ReadsFollowParentsChangedAfterThemAndAfterReparenting) {
  std::vector<Transform*> chain = Chain({{{1, 0, 0}}, {{0, 2, 0}}, {{3, 0, 0}}});
  Transform *top = chain[0], *mid = chain[1], *leaf = chain[2];
  EXPECT_EQ(Vector2(leaf->position()), Vector2(4, 2));
  uint64_t v = leaf->version();
  top->SetLocalPosition({-1, 0, 0});  // moved after the leaf's read
  EXPECT_NE(leaf->version(), v);
  EXPECT_EQ(Vector2(leaf->position()), Vector2(2, 2));
  mid->SetLocalRotation(90);  // turned after the leaf's read: no longer a plain translation
  // mid stands at (-1, 2), and its quarter turn takes the leaf's offset (3, 0) to (0, 3): together
  // (-1, 5).
  EXPECT_NEAR(leaf->position().x, -1, 1e-5f);
  EXPECT_NEAR(leaf->position().y, 5, 1e-5f);
  leaf->SetPosition({0, 0, 0});
  // From mid at (-1, 2) to the origin is (1, -2); turned back by 90 degrees that is (-2, -1).
  EXPECT_NEAR(leaf->localPosition().x, -2, 1e-5f);
  EXPECT_NEAR(leaf->localPosition().y, -1, 1e-5f);
  mid->SetLocalRotation(0);  // and back: the fast form again
  leaf->SetPosition({5, 5, 0});
  EXPECT_EQ(Vector2(leaf->localPosition()), Vector2(6, 3));

  // Under a new parent, the old one's changes no longer reach it, the new one's do.
  Transform* other = GameObject::Create("other")->transform();
  other->SetLocalPosition({10, 0, 0});
  leaf->SetParent(other);
  // SetParent keeps the world position by default, so under a parent at x = 10 the local one
  // becomes (-5, 5).
  EXPECT_EQ(Vector2(leaf->position()), Vector2(5, 5));
  v = leaf->version();
  top->SetLocalPosition({100, 0, 0});
  EXPECT_EQ(leaf->version(), v);
  EXPECT_EQ(Vector2(leaf->position()), Vector2(5, 5));
  other->SetLocalPosition({20, 0, 0});
  EXPECT_NE(leaf->version(), v);
  EXPECT_EQ(Vector2(leaf->position()), Vector2(15, 5));
  // A root again, keeping its locals.
  leaf->SetParent(nullptr, false);
  // The local (-5, 5) is kept and now is the world position, so the leaf jumps there from (15, 5).
  EXPECT_EQ(Vector2(leaf->position()), Vector2(-5, 5));
  other->SetLocalPosition({30, 0, 0});
  EXPECT_EQ(Vector2(leaf->position()), Vector2(-5, 5));
}
}  // namespace
