#pragma once
#include "platform/core/GameObject.h"

class ObjectPoolerManager;

namespace scenes {

// Special pieces (triggers the ball passes through, layer 20; the deflector on 19).
engine::Prefab PlusBallPrefab();         // cell kind 21
engine::Prefab LaserHorizontalPrefab();  // 18: fires along its row
engine::Prefab LaserVerticalPrefab();    // 19: fires along its column
engine::Prefab LaserCrossPrefab();       // 20: both
engine::Prefab XoayPrefab();             // 24: the deflector

// Their effects: the beams (layer 18, switch themselves off), the pick-up pop and the
// level-start burst.
engine::Prefab LaserBeamHorizontalPrefab();
engine::Prefab LaserBeamVerticalPrefab();
engine::Prefab PlusBallEffectPrefab();
engine::Prefab StartEffectPrefab();

// Sets the templates of the pools above on a manager that has not woken yet.
void RegisterPiecePrefabs(ObjectPoolerManager& manager);

// A side wall whose inner face stands at `x` (the board's edge, -kBoardHalfWidth or
// +kBoardHalfWidth); it reaches outwards from there, floor to roof. Solid, on the aim ray's
// layer (16), flashes when hit.
engine::GameObject* BuildSideWall(engine::Transform* parent, float x);

// The warning zone: a trigger band over the bottom row (layer 21) whose child "warning" is the
// display (its `showAnim`, the level controller's `dangreous`), hidden until something enters.
// The layer matrix must keep balls, beams and pieces out of layer 21, or every shot warns.
engine::GameObject* BuildWarningZone(engine::Transform* parent);

// Template values the tests and the scene share.
inline constexpr float kBeamTime = 0.25f;  // seconds a laser beam stands
inline constexpr float kPlusBallEffectTime = 0.6f;
inline constexpr float kPieceRadius = 0.32f;  // trigger of the extra ball and the lasers
inline constexpr float kXoayRadius = 0.35f;
inline constexpr float kBeamThickness = 0.3f;
inline constexpr float kRowBeamLength = 9.f;
inline constexpr float kColumnBeamLength = 10.f;

}  // namespace scenes
