/*
 * Builds the small board that block tests share and gives them short ways to place, hit and
 * inspect blocks. SetUp creates the pools, sound controller and level controller in that order,
 * each on an inactive object so its fields are filled before anything can wake. Place then writes
 * the static board arrays and wakes a pooled block, Call and Hit drive it by operation name, and
 * the remaining helpers read back what happened. The arrays and the list of played sounds are
 * static, so SetUp resets them for each test.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/GameControll.h"
#include "level/ObjectPooler.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/Item.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "scenes/BlockPrefabs.h"
#include "services/ControlSound.h"

// A tiny level: the pool manager with the block and effect templates, the sound controller, a
// level controller that keeps the score and the shards container, and 81 empty cells.
class BlockTest : public EngineTest {
 protected:
  // Plain pointers to engine objects, filled by SetUp; the fixture does not delete them.
  ObjectPoolerManager* pools = nullptr;
  GameControll* level = nullptr;
  engine::GameObject* shattered = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    engine::Audio::UseNullBackend();
    engine::Audio::ClearPlayed();

    engine::GameObject* board = engine::GameObject::Create("ObjectPooling");
    board->SetActive(false);
    pools = board->AddComponent<ObjectPoolerManager>();
    scenes::RegisterBlockPrefabs(*pools);
    // Activation comes after the templates are registered, so the manager wakes with them in
    // place.
    board->SetActive(true);

    engine::GameObject* s = engine::GameObject::Create("ControlSound");
    s->SetActive(false);
    auto* sound = s->AddComponent<ControlSound>();
    sound->soundTouchItem = Source(*s, "hit");
    sound->soundBoom = Source(*s, "explosion");
    s->SetActive(true);

    // Only its score and its shards container are used: it never wakes, so no level loads.
    engine::GameObject* lc = engine::GameObject::Create("GameControll");
    lc->SetActive(false);
    level = lc->AddComponent<GameControll>();
    // Set by hand, because the controller's object stays inactive and its own start-up does not
    // run.
    GameControll::instane = level;
    shattered = engine::GameObject::Create("Shattered");
    level->shateredParent = shattered;

    // Both arrays need the same 81 entries, since a cell index from 0 to 80 is used in each.
    // Assigning also wipes what the last test wrote.
    GameControll::keysDim.assign(81, 0);
    GameControll::valuesDim.assign(81, 0);
  }

  static engine::AudioSource* Source(engine::GameObject& g, const char* clip) {
    auto* a = g.AddComponent<engine::AudioSource>();
    a->clip = engine::AudioClip::Get(clip);
    return a;
  }

  // Kinds 1 and 2 share the square pool and differ only in the value Place stores. Kinds outside 1
  // to 10 give null, which Place would dereference, so callers must keep to that range.
  ObjectPooler* PoolFor(int kind) const {
    switch (kind) {
      case 1:
      case 2:
        return pools->squarePooler;
      case 3:
        return pools->triangleBottomLeftPooler;
      case 4:
        return pools->triagleBottomRightPooler;
      case 5:
        return pools->triagleTopRightPooler;
      case 6:
        return pools->triagleTopLeftPooler;
      case 7:
        return pools->squareHorizontalBomPooler;
      case 8:
        return pools->squareVerticalBomPooler;
      case 9:
        return pools->squareCrossBomPooler;
      case 10:
        return pools->squareSquareBomPooler;
    }
    return nullptr;
  }

  // As the level set-up places a block: cell written, number and cell index given, then woken.
  Item* Place(int kind, int cell, int value, engine::Vector2 at) {
    GameControll::keysDim[static_cast<size_t>(cell)] = kind;
    // For kind 2 the board keeps half the number while the block gets all of it: a value of 10
    // stores 5 here and 10 in the item. Odd values round down, so 7 stores 3.
    GameControll::valuesDim[static_cast<size_t>(cell)] = kind == 2 ? value / 2 : value;
    engine::GameObject* g = PoolFor(kind)->GetPooledObject();
    g->transform()->SetPosition({at.x, at.y, 0});
    auto* item = g->GetComponent<Item>();
    item->value = value;
    item->stt = cell;
    g->SetActive(true);
    return item;
  }

  // The block's operations are its own; tests reach them by name, as the driver does.
  static void Call(Item* item, const char* op) {
    bool ok = true;
    engine::Reflection::Of(item)->ops.at(op).call(item, {}, ok);
    // A failed ASSERT leaves only this helper; the calling test carries on after it.
    ASSERT_TRUE(ok) << op;
  }
  static void Hit(Item* item, int times = 1) {
    for (int i = 0; i < times; ++i) Call(item, "TakeDamage");
  }

  // Identifies a block's colour by the name of its sprite, or an empty string when it has none.
  static std::string Colour(const Item* item) {
    return item->sprite->sprite ? item->sprite->sprite->name() : "";
  }
  // Also false when a parent is switched off, not just the block itself.
  static bool Active(const Item* item) { return item->gameObject()->activeInHierarchy(); }
  static int Key(int cell) { return GameControll::keysDim[static_cast<size_t>(cell)]; }
  static int Value(int cell) { return GameControll::valuesDim[static_cast<size_t>(cell)]; }

  static std::vector<engine::GameObject*> InUse(const ObjectPooler* pool) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* g : pool->PooledObjects)
      if (g->activeInHierarchy()) out.push_back(g);
    return out;
  }
  // Counts exact name matches since the last ClearPlayed, which SetUp calls.
  static int Played(const std::string& name) {
    const auto& names = engine::Audio::PlayedNames();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }

  // Makes a trigger box with no movement of its own, so it stays at the given point until a test
  // moves it.
  static engine::GameObject* StillTrigger(const char* name, int layer, engine::Vector2 at,
                                          engine::Vector2 size) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->SetLayer(layer);
    g->transform()->SetPosition({at.x, at.y, 0});
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return g;
  }
};
