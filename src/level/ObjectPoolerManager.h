#pragma once
#include <array>

#include "level/ObjectPooler.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

// Owns every pool of the game for the whole run. Its object is the board container: each
// pool is a child of it and each pooled piece a child of its pool, so moving this one object
// moves the whole board. Whoever builds the object names it "ObjectPooling".
//
// On creation the first manager publishes itself in Instance and is kept across scene loads;
// a later one destroys its own object at the end of the frame. The first manager then makes
// every pool the scene did not give it, in table order, each filled with PoolLength copies of
// its template. A pool the scene does give is used as it is.
class ObjectPoolerManager : public engine::Behaviour {
 public:
  static ObjectPoolerManager* Instance;

  ObjectPooler* effectTouchTgtrPooler = nullptr;
  ObjectPooler* effectTouchTgtlPlooer = nullptr;
  ObjectPooler* effectTouchTgbrPooler = nullptr;
  ObjectPooler* effectTouchTgblPlooer = nullptr;
  ObjectPooler* effectTouchSquarePooler = nullptr;
  ObjectPooler* effectStartPooler = nullptr;
  ObjectPooler* effectPlusBallPooler = nullptr;
  ObjectPooler* brokenPooler = nullptr;
  ObjectPooler* effectLazerVerticalPooler = nullptr;
  ObjectPooler* effectLazerHorizontalPooler = nullptr;
  ObjectPooler* effectBoomSquarePooler = nullptr;
  ObjectPooler* effectBoomVerticalPooler = nullptr;
  ObjectPooler* effectBoomHorizontalPooler = nullptr;
  ObjectPooler* xoayPooler = nullptr;
  ObjectPooler* plusBallPooler = nullptr;
  ObjectPooler* laserCrossPooler = nullptr;
  ObjectPooler* laserVerticalPooler = nullptr;
  ObjectPooler* laserHorizontalPooler = nullptr;
  ObjectPooler* squarePooler = nullptr;
  ObjectPooler* ballPooler = nullptr;
  ObjectPooler* triangleBottomLeftPooler = nullptr;
  ObjectPooler* triagleBottomRightPooler = nullptr;
  ObjectPooler* triagleTopLeftPooler = nullptr;
  ObjectPooler* triagleTopRightPooler = nullptr;
  ObjectPooler* squareHorizontalBomPooler = nullptr;
  ObjectPooler* squareVerticalBomPooler = nullptr;
  ObjectPooler* squareCrossBomPooler = nullptr;
  ObjectPooler* squareSquareBomPooler = nullptr;

  engine::Prefab effectTouchTgtrTemplate;
  engine::Prefab effectTouchTgtlTemplate;
  engine::Prefab effectTouchTgbtTemplate;
  engine::Prefab effectTouchTgblTemplate;
  engine::Prefab effectTouchSquareTemplate;
  engine::Prefab effectStartTemplate;
  engine::Prefab effectPlusBallTemplate;
  engine::Prefab brokenTemplate;
  engine::Prefab effectLazerVerticalTemplate;
  engine::Prefab effectLazerHorizontalTemplate;
  engine::Prefab effectBoomSquareTemplate;
  engine::Prefab effectBoomVerticalTemplate;
  engine::Prefab effectBoomHorizontalTemplate;
  engine::Prefab xoayTemplate;
  engine::Prefab plusBallTemplate;
  engine::Prefab laserCrossTemplate;
  engine::Prefab laserVerticalTemplate;
  engine::Prefab laserHorizontalTemplate;
  engine::Prefab squareTemplate;
  engine::Prefab ballTemplate;
  engine::Prefab triangleBottomLeftTemplate;
  engine::Prefab triagleBottomRightTemplate;
  engine::Prefab triagleTopLeftTemplate;
  engine::Prefab triagleTopRightTemplate;
  engine::Prefab squareHorizontalBomTemplate;
  engine::Prefab squareVerticalBomTemplate;
  engine::Prefab squareCrossBomTemplate;
  engine::Prefab squareSquareBomTemplate;

  // One row per pool: its field, the name its object gets when the manager makes it (the
  // field's name except for effectTouchTgbrPooler), and its template field.
  struct PoolRow {
    const char* field;
    const char* objectName;
    const char* templateField;
    ObjectPooler* ObjectPoolerManager::*pool;
    engine::Prefab ObjectPoolerManager::*tmpl;
  };
  static constexpr int kPoolCount = 28;
  static const std::array<PoolRow, kPoolCount>& Pools();

  // Every copy of every pool back to free. Each child of this object is a pool.
  void OffAllObject();

  void Awake() override;
  void OnDestroy() override;
};
