#pragma once
#include <limits>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

// The 2D physics settings and queries. Layers are 0-31 (GameObject::layer()); a layer mask has
// bit n set for layer n. Queries see colliders as they stand now, also between fixed steps.
// Every setting here goes back to its default when a new run starts (Engine::ResetRun).
class Physics2D {
 public:
  static constexpr int AllLayers = ~0;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  // Casts longer than this are cut to it (float precision of the hit point).
  static constexpr float MaxCastDistance = 1000.f;

  static inline Vector2 gravity{0, -9.81f};
  // Casts and overlaps report triggers too.
  static inline bool queriesHitTriggers = true;
  // A cast that starts inside a collider reports it at distance 0.
  static inline bool queriesStartInColliders = true;
  // Impacts a swept body may have in one fixed step; the rest of a step after that is dropped.
  static inline int maxSweptImpacts = 8;
  static inline int velocityIterations = 8;
  static inline int positionIterations = 3;

  // The collision matrix. Changes apply to contacts from the next step on and to swept bodies
  // at once. Layers outside 0-31 are refused with a log line.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static int GetLayerCollisionMask(int layer);
  static void SetLayerCollisionMask(int layer, int mask);

  // The first collider along the ray, or a miss. `direction` need not be a unit vector.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                              int layerMask = DefaultRaycastLayers);
  // Every collider along the ray, nearest first. The vector form fills `results` (cleared first)
  // and returns the count without allocating once it has grown.
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                              int layerMask = DefaultRaycastLayers);
  static int RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                        std::vector<RaycastHit2D>& results);

  // A box of `size` turned by `angle` degrees moved from `origin` along `direction`. With distance
  // 0 it reports what the box overlaps where it stands.
  static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                              float distance = Infinity, int layerMask = DefaultRaycastLayers);
  static std::vector<RaycastHit2D> BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                              float distance = Infinity,
                                              int layerMask = DefaultRaycastLayers);
  static int BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                        int layerMask, std::vector<RaycastHit2D>& results);
  static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = Infinity,
                                 int layerMask = DefaultRaycastLayers);
  static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                 float distance = Infinity,
                                                 int layerMask = DefaultRaycastLayers);

  // Colliders that contain the point, or overlap (touching counts) the circle or box.
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
  static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                   int layerMask = DefaultRaycastLayers);
  static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle,
                                int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                int layerMask = DefaultRaycastLayers);

  // Puts physics bodies where their objects are now (queries and steps do it themselves).
  static void SyncTransforms();
  // Settings back to their defaults (part of a new run).
  static void ResetSettings();
};

}  // namespace engine
