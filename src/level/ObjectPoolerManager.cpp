/*
 * Creates the game's pools and gives the rest of the program one place to find them. A single
 * table of member pointers drives both Awake, which fills the pool fields still null, and the
 * reflection setup, which exposes each pool and template by name. OffAllObject does not use the
 * table; it walks the object's children in the hierarchy. Instance is set in Awake and cleared in
 * OnDestroy, so code that needs a pool has to run between the two.
 */
#include "level/ObjectPoolerManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

using engine::GameObject;

// Null until the first manager wakes, and null again once that manager is destroyed.
ObjectPoolerManager* ObjectPoolerManager::Instance = nullptr;

// The table is a local static, built on the first call. The reflection setup below calls this
// during static initialisation, when a table at namespace scope in another source file might not
// be ready yet.
const std::array<ObjectPoolerManager::PoolRow, ObjectPoolerManager::kPoolCount>&
ObjectPoolerManager::Pools() {
  using M = ObjectPoolerManager;
  // A new pool needs its two fields, a row here and a higher kPoolCount. Too many rows do not
  // compile, but too few do: the remaining rows are filled with null member pointers, which Awake
  // must not follow. The strings are not checked against the pointers beside them, and the
  // spellings differ between columns in places, so copy each name exactly from its field.
  static const std::array<PoolRow, kPoolCount> rows{{
      {"effectTouchTgtrPooler", "effectTouchTgtrPooler", "effectTouchTgtrTemplate", &M::effectTouchTgtrPooler,
       &M::effectTouchTgtrTemplate},
      {"effectTouchTgtlPlooer", "effectTouchTgtlPlooer", "effectTouchTgtlTemplate", &M::effectTouchTgtlPlooer,
       &M::effectTouchTgtlTemplate},
      {"effectTouchTgbrPooler", "effectTouchTgbtPooler", "effectTouchTgbtTemplate", &M::effectTouchTgbrPooler,
       &M::effectTouchTgbtTemplate},
      {"effectTouchTgblPlooer", "effectTouchTgblPlooer", "effectTouchTgblTemplate", &M::effectTouchTgblPlooer,
       &M::effectTouchTgblTemplate},
      {"effectTouchSquarePooler", "effectTouchSquarePooler", "effectTouchSquareTemplate",
       &M::effectTouchSquarePooler, &M::effectTouchSquareTemplate},
      {"effectStartPooler", "effectStartPooler", "effectStartTemplate", &M::effectStartPooler,
       &M::effectStartTemplate},
      {"effectPlusBallPooler", "effectPlusBallPooler", "effectPlusBallTemplate", &M::effectPlusBallPooler,
       &M::effectPlusBallTemplate},
      {"brokenPooler", "brokenPooler", "brokenTemplate", &M::brokenPooler, &M::brokenTemplate},
      {"effectLazerVerticalPooler", "effectLazerVerticalPooler", "effectLazerVerticalTemplate",
       &M::effectLazerVerticalPooler, &M::effectLazerVerticalTemplate},
      {"effectLazerHorizontalPooler", "effectLazerHorizontalPooler", "effectLazerHorizontalTemplate",
       &M::effectLazerHorizontalPooler, &M::effectLazerHorizontalTemplate},
      {"effectBoomSquarePooler", "effectBoomSquarePooler", "effectBoomSquareTemplate",
       &M::effectBoomSquarePooler, &M::effectBoomSquareTemplate},
      {"effectBoomVerticalPooler", "effectBoomVerticalPooler", "effectBoomVerticalTemplate",
       &M::effectBoomVerticalPooler, &M::effectBoomVerticalTemplate},
      {"effectBoomHorizontalPooler", "effectBoomHorizontalPooler", "effectBoomHorizontalTemplate",
       &M::effectBoomHorizontalPooler, &M::effectBoomHorizontalTemplate},
      {"xoayPooler", "xoayPooler", "xoayTemplate", &M::xoayPooler, &M::xoayTemplate},
      {"plusBallPooler", "plusBallPooler", "plusBallTemplate", &M::plusBallPooler, &M::plusBallTemplate},
      {"laserCrossPooler", "laserCrossPooler", "laserCrossTemplate", &M::laserCrossPooler,
       &M::laserCrossTemplate},
      {"laserVerticalPooler", "laserVerticalPooler", "laserVerticalTemplate", &M::laserVerticalPooler,
       &M::laserVerticalTemplate},
      {"laserHorizontalPooler", "laserHorizontalPooler", "laserHorizontalTemplate", &M::laserHorizontalPooler,
       &M::laserHorizontalTemplate},
      {"squarePooler", "squarePooler", "squareTemplate", &M::squarePooler, &M::squareTemplate},
      {"ballPooler", "ballPooler", "ballTemplate", &M::ballPooler, &M::ballTemplate},
      {"triangleBottomLeftPooler", "triangleBottomLeftPooler", "triangleBottomLeftTemplate",
       &M::triangleBottomLeftPooler, &M::triangleBottomLeftTemplate},
      {"triagleBottomRightPooler", "triagleBottomRightPooler", "triagleBottomRightTemplate",
       &M::triagleBottomRightPooler, &M::triagleBottomRightTemplate},
      {"triagleTopLeftPooler", "triagleTopLeftPooler", "triagleTopLeftTemplate", &M::triagleTopLeftPooler,
       &M::triagleTopLeftTemplate},
      {"triagleTopRightPooler", "triagleTopRightPooler", "triagleTopRightTemplate", &M::triagleTopRightPooler,
       &M::triagleTopRightTemplate},
      {"squareHorizontalBomPooler", "squareHorizontalBomPooler", "squareHorizontalBomTemplate",
       &M::squareHorizontalBomPooler, &M::squareHorizontalBomTemplate},
      {"squareVerticalBomPooler", "squareVerticalBomPooler", "squareVerticalBomTemplate",
       &M::squareVerticalBomPooler, &M::squareVerticalBomTemplate},
      {"squareCrossBomPooler", "squareCrossBomPooler", "squareCrossBomTemplate", &M::squareCrossBomPooler,
       &M::squareCrossBomTemplate},
      {"squareSquareBomPooler", "squareSquareBomPooler", "squareSquareBomTemplate", &M::squareSquareBomPooler,
       &M::squareSquareBomTemplate},
  }};
  return rows;
}

void ObjectPoolerManager::Awake() {
  // A duplicate leaves before it touches Instance or makes a pool, so the pools already in use are
  // undisturbed.
  if (Instance && Instance != this) {
    engine::Destroy(gameObject());  // only the first copy lives
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  for (const PoolRow& row : Pools()) {
    // A pool set beforehand is skipped entirely: it gets no template from this manager and is not
    // initialised here.
    if (this->*row.pool) continue;
    GameObject* g = GameObject::Create(row.objectName, transform());
    auto* pool = g->AddComponent<ObjectPooler>();
    // The template must be in place before Initialize, which builds the copies at once; with an
    // empty prefab they would be bare objects. Parent stays unset, so the copies hang under the
    // pool's own object. PoolLength keeps its default of 10, so a manager given no pools makes 28
    // times 10, or 280 copies.
    pool->PooledObject = this->*row.tmpl;
    // Stored before the pool is filled, so code that runs while the copies are built already finds
    // it through Instance.
    this->*row.pool = pool;
    pool->Initialize();
  }
}

void ObjectPoolerManager::OnDestroy() {
  // A duplicate is destroyed too, and its OnDestroy must not clear the pointer to the manager that
  // stays.
  if (Instance == this) Instance = nullptr;
}

// Visits direct children only, so a pool supplied by the scene has to sit directly under this
// object to be switched off here. The pools and their copies remain; only the active state
// changes.
void ObjectPoolerManager::OffAllObject() {
  // A snapshot: switching copies off may run code that touches the hierarchy.
  std::vector<engine::Transform*> children = transform()->children();
  for (engine::Transform* child : children) {
    auto* pool = child->gameObject()->GetComponent<ObjectPooler>();
    if (!pool) {
      engine::Log::Write(gameObject()->name() + ": child '" + child->gameObject()->name() +
                         "' is not a pool; OffAllObject left it as it was");
      continue;
    }
    pool->DisableAllObject();
  }
}

namespace {
// Runs once during static initialisation, before there is any manager, so what it registers are
// functions that look at a manager later.
const bool reflected = [] {
  engine::Reflect<ObjectPoolerManager> r("ObjectPoolerManager");
  r.Instance(&ObjectPoolerManager::Instance).Op("OffAllObject", &ObjectPoolerManager::OffAllObject);
  // Pools and templates read as the name of their object or prefab, null when not set.
  for (const auto& row : ObjectPoolerManager::Pools()) {
    // The lambda keeps the member pointer, not the pool, so each read shows whatever pool the
    // field holds at that moment.
    r.Getter(row.field, [p = row.pool](ObjectPoolerManager* m) {
      ObjectPooler* pool = m->*p;
      return pool ? engine::Value(pool->gameObject()->name()) : engine::Value();
    });
  }
  for (const auto& row : ObjectPoolerManager::Pools()) {
    r.Getter(row.templateField, [t = row.tmpl](ObjectPoolerManager* m) {
      const engine::Prefab& prefab = m->*t;
      return prefab ? engine::Value(prefab.name) : engine::Value();
    });
  }
  // Takes no manager, so it can answer before the first Awake, with an empty Value.
  r.ClassGetter("Instance", [] {
    auto* m = ObjectPoolerManager::Instance;
    return m ? engine::Value(m->gameObject()->name()) : engine::Value();
  });
  // Drops the pointer without destroying the object, after which the next manager to wake becomes
  // the first. If the old one is destroyed later, its OnDestroy sees that Instance is not itself
  // and leaves it alone.
  r.Reset([] { ObjectPoolerManager::Instance = nullptr; });
  return true;
}();
}  // namespace
