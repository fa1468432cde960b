// Balls: the swept solver.
#include <cmath>
#include <tuple>
#include <utility>

#include "PhysicsFixture.h"

using namespace engine;

namespace {
// Turns counter-clockwise for positive degrees, with x to the right and y up: {1, 0} by 90 gives
// {0, 1}. Length is kept, so a unit normal put through it is still a unit normal.
Vector2 Rotate(Vector2 v, float degrees) {
  float r = degrees * Mathf::Deg2Rad;
  return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}
}  // namespace

TEST_F(PhysicsTest, SweptBallWithBounceOneKeepsItsSpeedAndStaysInside) {
  Walls(9, 12);
  Box("block", {1, 2}, {1, 1});
  auto* tri = GameObject::Create("triangle");
  tri->transform()->SetPosition({-2, -1});
  tri->AddComponent<PolygonCollider2D>()->SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}});
  auto* ball = Ball("ball", {0.3f, -4}, {7.3f, 11.9f});
  const float speed = Body(ball)->velocity().magnitude();
  for (int i = 0; i < 1500; ++i) {
    Steps(1);
    Vector2 p = Pos(ball);
    // Compared with the launch speed rather than the step before, so tiny losses cannot add up
    // unnoticed over 1500 steps.
    ASSERT_NEAR(Body(ball)->velocity().magnitude(), speed, speed * 1e-5f) << "step " << i;
    // The inner faces stand at x = 4.5 and y = 6 on either side of the origin. The centre has to
    // stay one radius short of them, at 4.4 and 5.9.
    ASSERT_LE(std::fabs(p.x), 4.5f - 0.1f + 1e-3f) << "step " << i;
    ASSERT_LE(std::fabs(p.y), 6.f - 0.1f + 1e-3f) << "step " << i;
  }
  // Without these counts the checks above would also pass for a ball that kept missing the
  // obstacles.
  EXPECT_GT(Rec(ball)->hits.size(), 40u);
  EXPECT_GT(Rec(ball)->HitsFrom("triangle"), 0);
  EXPECT_GT(Rec(ball)->HitsFrom("block"), 0);
}

// Both in degrees. An approach of 0 is head on; towards 90 the ball runs nearly along the wall.
struct WallApproach {
  float wallAngle, approach;
};
// A wall turned by `wallAngle`, met `approach` degrees off its normal, from a start `phase`
// fractions of a step's travel apart.
class SweptTunnelTest : public PhysicsTest,
                        public ::testing::WithParamInterface<std::tuple<WallApproach, int>> {};

// A step lasts 0.02 s, so the ball travels 4 units in one, forty times the wall's thickness.
// Comparing positions at the ends of steps would miss the wall.
TEST_P(SweptTunnelTest, SweptBallAtEightTimesLaunchSpeedNeverTunnelsThroughAThinWall) {
  const auto [c, phase] = GetParam();
  const float r = 0.1f, speed = 200.f;
  auto* wall = Box("wall", {0, 0}, {0.1f, 40}, 0);
  wall->transform()->SetRotation(c.wallAngle);
  Vector2 n = Rotate({1, 0}, c.wallAngle);  // the wall's face normal
  // Start in front of the wall, at a different fraction of a step's travel each time.
  Vector2 start = n * -(3.f + phase * 0.37f);
  // The start lies on the -n side, so any approach below 90 closes in. At 75 degrees from 4.48
  // away, the ball drifts about 16.2 along the wall before touching, still within its half length
  // of 20, and gets there in the fifth of the 12 steps.
  Vector2 dir = Rotate(n, c.approach);
  auto* ball = Ball("ball", start, dir * speed, r);
  for (int i = 0; i < 12; ++i) {
    Steps(1);
    // Signed distance from the wall's middle plane, negative on the starting side. Contact comes
    // at -(0.05 + 0.1) = -0.15, and the bounce makes it more negative again, so one bound serves
    // before and after.
    float side = Vector2::Dot(Pos(ball), n);
    ASSERT_LE(side, -(0.05f + r) + 1e-3f) << "step " << i;
  }
  // Nothing else is there to send the ball back, so a second hit would mean one contact was
  // reported twice.
  EXPECT_EQ(Rec(ball)->HitsFrom("wall"), 1);
  EXPECT_EQ(Rec(wall)->HitsFrom("ball"), 1);
}

// Eight wall and approach pairs with phases 0 to 4 give 40 cases, starting 3 to 4.48 units from
// the wall's middle plane.
INSTANTIATE_TEST_SUITE_P(WallsAndApproaches, SweptTunnelTest,
                         ::testing::Combine(::testing::Values(WallApproach{0, 0}, WallApproach{0, 40},
                                                              WallApproach{0, 75}, WallApproach{37, 0},
                                                              WallApproach{37, 60}, WallApproach{90, 20},
                                                              WallApproach{135, 45}, WallApproach{135, 70}),
                                            ::testing::Range(0, 5)));

struct Incoming {
  float surfaceAngle;  // the floor turned by this much
  Vector2 velocity;
};
class SweptReflectionTest : public PhysicsTest, public ::testing::WithParamInterface<Incoming> {};

TEST_P(SweptReflectionTest, SweptReflectionMirrorsTheVelocityExactlyAboutTheSurface) {
  const Incoming c = GetParam();
  auto* floor = Box("floor", {0, 0}, {60, 1});
  floor->transform()->SetRotation(c.surfaceAngle);
  Vector2 n = Rotate({0, 1}, c.surfaceAngle);
  // Aim at the floor's centre from 3 units above its surface.
  Vector2 hitAt = n * 0.5f;
  Vector2 v = c.velocity;
  // The ball's centre is one radius off the surface when it touches at hitAt, so the path is
  // traced back from there. For {3, -4} on the flat floor, hitAt is {0, 0.5}, the centre at
  // contact {0, 0.7} and the start {-1.8, 3.1}.
  Vector2 start = hitAt + n * 0.2f - v.normalized() * 3.f;
  auto* ball = Ball("ball", start, v, 0.2f);
  // Stops at the first contact. The slowest case moves at about 3.16 units a second and covers 6.3
  // in 100 steps, enough for the 3 it needs.
  for (int i = 0; i < 100 && Rec(ball)->hits.empty(); ++i) Steps(1);
  ASSERT_EQ(Rec(ball)->hits.size(), 1u) << c.surfaceAngle;
  const Recorder::Hit& h = Rec(ball)->hits[0];
  // Only the part along the normal changes sign: {3, -4} on a flat floor becomes {3, 4}. The
  // tolerance below grows with the speed.
  Vector2 want = Vector2::Reflect(v, n);
  EXPECT_NEAR(h.ownVelocity.x, want.x, 1e-4f * v.magnitude()) << c.surfaceAngle;
  EXPECT_NEAR(h.ownVelocity.y, want.y, 1e-4f * v.magnitude()) << c.surfaceAngle;
  EXPECT_NEAR(h.normal.x, n.x, 1e-4f);
  EXPECT_NEAR(h.normal.y, n.y, 1e-4f);
  // The touch is on the surface, where the ball's edge met it.
  EXPECT_NEAR(Vector2::Dot(h.point - hitAt, n), 0.f, 3e-3f);
  EXPECT_NEAR(Vector2::Distance(h.point, hitAt), 0.f, 0.01f) << c.surfaceAngle;
  // The floor hears the same contact the other way round.
  ASSERT_EQ(Rec(floor)->hits.size(), 1u);
  EXPECT_NEAR(Rec(floor)->hits[0].normal.x, -n.x, 1e-4f);
  EXPECT_NEAR(Rec(floor)->hits[0].normal.y, -n.y, 1e-4f);
  // The relative velocity is the one before the bounce: v as the floor hears it, -v as the ball
  // does.
  EXPECT_NEAR(Rec(floor)->hits[0].relativeVelocity.x, v.x, 1e-4f);
  EXPECT_NEAR(Rec(floor)->hits[0].relativeVelocity.y, v.y, 1e-4f);
  EXPECT_NEAR(h.relativeVelocity.x, -v.x, 1e-4f);
}

// Each velocity points into its turned surface. They range from head on, such as {-6, -6} at -45
// degrees, to {-10, -0.5}, which skims in about 3 degrees off the floor.
INSTANTIATE_TEST_SUITE_P(Surfaces, SweptReflectionTest,
                         ::testing::Values(Incoming{0, {3, -4}}, Incoming{0, {-10, -0.5f}},
                                           Incoming{0, {0, -25}}, Incoming{30, {2, -9}},
                                           Incoming{-45, {-6, -6}}, Incoming{60, {1, -3}}));

TEST_F(PhysicsTest, SweptBallStopsWhereItsCurrentRadiusMeetsTheSurface) {
  Box("floor", {0, -0.5f}, {20, 1});
  auto* ball = Ball("ball", {0, 3}, {0, -10}, 0.1f);
  // Size and scale change after the ball was built, so a radius remembered from creation would let
  // it sink to y = 0.1.
  ball->GetComponent<CircleCollider2D>()->SetRadius(0.4f);
  ball->transform()->SetLocalScale(Vector3{2, 2, 1});  // radius 0.8 in the world
  Vector2 at;
  // Reading the position inside the handler requires the ball to be at the contact already when
  // the callback runs. Sleep then holds it there for the remaining steps.
  Rec(ball)->onCollision = [&](const Collision2D&) {
    at = Pos(Rec(ball)->gameObject());
    Body(ball)->Sleep();
  };
  Steps(60);
  ASSERT_EQ(Rec(ball)->hits.size(), 1u);
  EXPECT_NEAR(at.y, 0.8f, 3e-3f);
  EXPECT_NEAR(Pos(ball).y, 0.8f, 3e-3f);
}

TEST_F(PhysicsTest, SweptBallSleepsWakesAndGlidesThroughEverythingWithItsColliderOff) {
  Box("wall", {2, 0}, {0.2f, 10});
  auto* ball = Ball("ball", {0, 0}, {5, 0});
  Rigidbody2D* rb = Body(ball);
  // Sleeping also drops the velocity given at creation, so the ball has nothing to resume with
  // until a new one is set.
  rb->Sleep();
  Steps(20);
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_EQ(rb->velocity(), Vector2{});
  EXPECT_EQ(Pos(ball), Vector2{});

  rb->SetVelocity({5, 0});  // a velocity wakes it
  EXPECT_FALSE(rb->IsSleeping());
  // The centre touches at x = 1.8 after 18 steps, and the other 12 carry it back to about 0.6.
  Steps(30);
  EXPECT_EQ(Rec(ball)->HitsFrom("wall"), 1);
  EXPECT_LT(rb->velocity().x, 0);

  // Collider off: through the wall and on, with no contact.
  rb->SetVelocity({5, 0});
  ball->GetComponent<CircleCollider2D>()->SetEnabled(false);
  Steps(60);
  EXPECT_GT(Pos(ball).x, 3.f);
  EXPECT_EQ(Rec(ball)->HitsFrom("wall"), 1);
  EXPECT_NEAR(rb->velocity().x, 5.f, 1e-5f);
}

TEST_F(PhysicsTest, SweptContactHandlerSettingTheVelocityWins) {
  Box("bottom", {0, -0.5f}, {20, 1});
  Box("wall", {3, 2}, {0.2f, 10});
  auto* ball = Ball("ball", {0, 5}, {6, -1});
  Rigidbody2D* rb = Body(ball);
  // A plain bounce off the wall would leave x at -6. Finding -1 afterwards shows that the solver
  // does not write its own result over the handler's.
  Rec(ball)->onCollision = [&](const Collision2D& c) {
    if (c.gameObject->name() == "bottom")
      rb->Sleep();  // the ball lands
    else
      rb->SetVelocity({-1, rb->velocity().y});  // an axis rule of its own
  };
  // Ends on the step of the hit, so the velocity checked next is what the handler left.
  for (int i = 0; i < 100 && Rec(ball)->HitsFrom("wall") == 0; ++i) Steps(1);
  ASSERT_EQ(Rec(ball)->HitsFrom("wall"), 1);
  EXPECT_EQ(rb->velocity().x, -1.f);
  EXPECT_EQ(rb->velocity().y, -1.f);
  for (int i = 0; i < 400 && Rec(ball)->HitsFrom("bottom") == 0; ++i) Steps(1);
  ASSERT_EQ(Rec(ball)->HitsFrom("bottom"), 1);
  Vector2 landed = Pos(ball);
  Steps(10);
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_EQ(Pos(ball), landed);
}

TEST_F(PhysicsTest, SweptBallsPassThroughEachOther) {
  // Head on, same line: balls never meet, even where the matrix would allow it.
  auto* a = Ball("a", {-2, 0}, {10, 0});
  auto* b = Ball("b", {2, 0}, {-10, 0});
  Steps(30);
  EXPECT_TRUE(Rec(a)->hits.empty());
  EXPECT_TRUE(Rec(b)->hits.empty());
  // Thirty steps carry it 6 units, to about x = 4, beyond where the other ball began.
  EXPECT_GT(Pos(a).x, 2.f);
}

// The matrix, set either way round.
class SweptIgnoredLayersTest : public PhysicsTest,
                               public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(SweptIgnoredLayersTest, SweptBallsPassThroughIgnoredLayersUntilTheyAreBackOn) {
  const auto [x, y] = GetParam();
  Physics2D::IgnoreLayerCollision(x, y);
  // Asked in both orders, because a pair may be set in either order and must read the same.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 10));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(10, 9));
  auto* block = Box("block", {2, 0}, {1, 1}, 10);
  auto* wall = Box("wall", {5, 0}, {1, 4}, 0);
  auto* ball = Ball("ball", {0, 0}, {10, 0});
  // At 0.2 a step this is 6 units: 4.4 out to the wall and 1.6 back, to x = 2.8. That is just
  // clear of the block, which the ball would touch at 2.6, so the layers can be switched on with
  // no overlap.
  Steps(30);  // through the block, off the wall, on the way back
  EXPECT_EQ(Rec(ball)->HitsFrom("block"), 0);
  EXPECT_TRUE(Rec(block)->hits.empty());
  EXPECT_EQ(Rec(ball)->HitsFrom("wall"), 1);
  EXPECT_EQ(Rec(wall)->hits.size(), 1u);
  // Back on: the block stops the ball on its way back.
  Physics2D::IgnoreLayerCollision(y, x, false);
  // The ball meets the block after one step and has only reached about x = 4 at the end, short of
  // a second wall hit at 4.4.
  Steps(8);
  EXPECT_EQ(Rec(ball)->HitsFrom("block"), 1);
  EXPECT_EQ(Rec(block)->HitsFrom("ball"), 1);
}

INSTANTIATE_TEST_SUITE_P(BothWaysRound, SweptIgnoredLayersTest,
                         ::testing::Values(std::pair{9, 10}, std::pair{10, 9}));

TEST_F(PhysicsTest, SweptBallEntersATriggerOncePerCrossing) {
  auto* laser = Box("laser", {0, 0}, {0.05f, 10}, 18, true);
  auto* zone = Box("zone", {-6, 0}, {2, 10}, 19, true);
  Walls(20, 10);
  // 200 units a second: the thin trigger lies entirely inside one step's travel.
  auto* ball = Ball("ball", {-2, 0.3f}, {200, 0});
  // The first step runs from x = -2 to 2, with both ends outside the trigger; the second ends at
  // 6.
  Steps(2);
  EXPECT_EQ(Rec(ball)->TriggersFrom("laser"), 1);
  EXPECT_EQ(Rec(laser)->TriggersFrom("ball"), 1);
  EXPECT_TRUE(Rec(ball)->hits.empty());  // passed through, not bounced
  EXPECT_GT(Pos(ball).x, 5.f);

  // Slowly through the thick zone: one entry however many steps it spends inside.
  Body(ball)->SetVelocity({-2, 0});
  ball->transform()->SetPosition({-3, 0.3f});
  Steps(100);  // 50 steps inside, at the far edge now
  EXPECT_EQ(Rec(ball)->TriggersFrom("zone"), 1);
  EXPECT_EQ(Rec(zone)->TriggersFrom("ball"), 1);
  // Out the far side, off the wall, and back through: a second entry.
  Steps(200);
  EXPECT_EQ(Rec(ball)->HitsFrom("left"), 1);
  EXPECT_EQ(Rec(ball)->TriggersFrom("zone"), 2);
  EXPECT_EQ(Rec(zone)->TriggersFrom("ball"), 2);
  // Putting the ball at x = -3 moved it across the laser without travelling, and that does not
  // count as a crossing.
  EXPECT_EQ(Rec(ball)->TriggersFrom("laser"), 1);
}

TEST_F(PhysicsTest, SweptBallUnderAMovedParentStartsFromWhereTheParentPutIt) {
  auto* pool = GameObject::Create("pool");
  auto* ball = Ball("ball", {0, 0}, {0, 1}, 0.1f, 9, pool->transform());
  Steps(10);
  EXPECT_NEAR(Pos(ball).y, 0.2f, 1e-4f);
  // The ball's offset of 0.2 goes along with the parent, to {5, 0.2}. A solver continuing from its
  // own stored position would bring x back to 0.
  pool->transform()->SetPosition({5, 0});
  Steps(10);
  EXPECT_NEAR(Pos(ball).x, 5.f, 1e-4f);
  EXPECT_NEAR(Pos(ball).y, 0.4f, 1e-4f);
}

class SweptDenseBoardTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(SweptDenseBoardTest, SweptBallsOnADenseBoardNeverEndUpInsideAShapeNorChangeSpeed) {
  // Boxes, turned boxes, triangles and discs a ball's width apart: corners everywhere.
  const float speed = GetParam();
  Physics2D::IgnoreLayerCollision(9, 9);
  Walls(9, 12, 0.5f, 10);
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      auto* g = GameObject::Create("piece");
      g->SetLayer(10);
      g->transform()->SetPosition({c - 4.f, r - 2.5f});
      // Nine is one more than a multiple of four, so the pattern shifts by one in each row and
      // direct neighbours differ in shape.
      switch ((r * 9 + c) % 4) {
        case 0:
          g->AddComponent<BoxCollider2D>()->SetSize({0.7f, 0.7f});
          break;
        case 1:
          g->transform()->SetRotation(90.f * (r % 4));
          g->AddComponent<PolygonCollider2D>()->SetPoints({{-0.4f, -0.4f}, {0.4f, -0.4f}, {-0.4f, 0.4f}});
          break;
        case 2:
          g->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
          break;
        default:
          g->transform()->SetRotation(17.f * c);
          g->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.3f});
      }
    }
  std::vector<Rigidbody2D*> balls;
  for (int i = 0; i < 60; ++i) {
    // Directions fan out from 0.1 to about 3.15 radians, roughly half a turn, from two rows of 30
    // balls below the lowest pieces.
    float a = 0.1f + i * 0.0517f;
    balls.push_back(Body(Ball("ball", {-4.f + (i % 30) * 0.27f, -5.5f + (i / 30) * 0.5f},
                              Vector2{std::cos(a), std::sin(a)} * speed)));
  }
  for (int step = 0; step < 400; ++step) {
    Steps(1);
    for (Rigidbody2D* rb : balls) {
      Vector2 p = rb->position();
      // The probe is 0.003 smaller than the ball, so a ball just touching a piece passes while one
      // sunk deeper fails.
      ASSERT_EQ(Physics2D::OverlapCircle(p, 0.1f - 0.003f, 1 << 10), nullptr)
          << "speed " << speed << " step " << step << " at " << p.x << ", " << p.y;
      ASSERT_NEAR(rb->velocity().magnitude(), speed, speed * 1e-5f) << "step " << step;
    }
  }
}

// A step covers 0.5 units at the slow speed, half the spacing of the pieces, and 4 at the fast
// one, where several bounces can fall within a single step.
INSTANTIATE_TEST_SUITE_P(SlowAndFast, SweptDenseBoardTest, ::testing::Values(25.f, 200.f));

// Drifting bodies (the pieces of effects) move, fall and turn as Box2D would move them, meet
// nothing, and coming and going among the balls never changes what the balls do.
TEST_F(PhysicsTest, DriftingBodiesMoveAndTurnAndLeaveTheBallsAlone) {
  Walls(10, 10);
  auto* piece = GameObject::Create("piece");
  auto* rb = piece->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Swept);
  rb->SetDrifting(true);
  rb->SetVelocity({20, 0});  // faster than any wall allows a ball to go on
  rb->SetAngularVelocity(90);
  Steps(50);  // a second
  EXPECT_NEAR(Pos(piece).x, 20.f, 1e-3f) << "through the wall: it meets nothing";
  EXPECT_NEAR(Pos(piece).y, -0.5f * 9.81f, 0.15f);
  // Box2D's angular drag (0.05 a second) takes a little off the turn rate each step.
  EXPECT_NEAR(piece->transform()->rotation(), 90.f * (1 - 0.05f / 2), 0.2f);
  EXPECT_LT(rb->angularVelocity(), 90.f);

  // Balls, with drifting pieces coming and going between their steps: the walls hear of the
  // balls' hits in the same order as without them (the order balls are moved in is kept).
  auto fly = [&](bool withPieces) {
    Engine::ResetRun();  // each flight from the same start
    SceneManager::Register(0, "Physics", [] {});
    SceneManager::LoadScene(0);
    Walls(10, 10);
    std::vector<GameObject*> balls;
    for (int i = 0; i < 20; ++i)
      balls.push_back(Ball("b" + std::to_string(i), {-4.f + 0.4f * i, -3}, {3.f + 0.5f * i, 9.f - 0.3f * i}));
    std::vector<GameObject*> pieces;
    for (int s = 0; s < 300; ++s) {
      if (withPieces && s % 7 == 0) {
        auto* p = GameObject::Create("p");
        auto* body = p->AddComponent<Rigidbody2D>();
        body->SetBodyType(RigidbodyType2D::Swept);
        body->SetDrifting(true);
        pieces.push_back(p);
        if (pieces.size() > 3) pieces[pieces.size() - 4]->SetActive(false);
      }
      if (s % 50 == 10) balls[static_cast<size_t>(s / 50)]->SetActive(false);  // a ball lands
      Steps(1);
    }
    std::vector<std::string> heard;
    for (const char* wall : {"left", "right", "bottom", "top"})
      for (Recorder::Hit& h : Rec(GameObject::Find(wall))->hits) heard.push_back(wall + (":" + h.other));
    return heard;
  };
  const auto alone = fly(false);
  EXPECT_GT(alone.size(), 100u);
  EXPECT_EQ(fly(true), alone);
}
