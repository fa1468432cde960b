// Level data, the grid and placing pieces from the pools.
#include "common/SceneIndex.h"
#include "level/BoardGrid.h"
#include "level/CellKind.h"
#include "level/GameControll.h"
#include "level/LevelData.h"
#include "level/ObjectPooler.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/Item.h"
#include "pieces/ItemLaser.h"
#include "pieces/ItemPlusBall.h"
#include "pieces/ItemXoay.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

using engine::GameObject;

// The parts that Load has already parsed are parsed again from valueData, so a fresh level fills
// keys, values and totalBricks by the same two methods as a saved one.
void GameControll::LoadDataMap() {
  LevelData data = LevelData::Load(levelPlaying);
  valueData = data.valueData;
  levelBroken = !data.loadable;
  if (levelBroken) {
    // A broken board is worse than none: back to the menu, progress untouched.
    engine::Log::Write("Level " + std::to_string(levelPlaying) + " cannot be played; back to the menu");
    keys.clear();
    values.clear();
    totalBricks = 0;
    engine::SceneManager::LoadScene(SceneIndex::kMenu);
    return;
  }
  GetDataKeys();
  GetDataValues();
}

// ParseCells reverses the list, so keys[0] is the last entry in the text. With no valueData, keys
// stays empty and totalBricks stays 0.
void GameControll::GetDataKeys() {
  keys.clear();
  totalBricks = 0;
  if (!valueData.empty()) LevelData::ParseCells(valueData[0], keys, "cell kinds");
  totalBricks = LevelData::CountBricks(keys);
  if (const std::vector<int> unknown = CellKind::UnknownKinds(keys); !unknown.empty()) {
    std::string list;
    for (int k : unknown) list += (list.empty() ? "" : ", ") + std::to_string(k);
    engine::Log::Write("Level " + std::to_string(levelPlaying) +
                       " holds cell kinds that place nothing: " + list + " (they still count as bricks)");
  }
}

void GameControll::GetDataValues() {
  values.clear();
  if (valueData.size() > 1) LevelData::ParseCells(valueData[1], values, "cell values");
}

void GameControll::GetPositionSpawnItem() {
  posSpawnItem = BoardGrid::Positions(Xstart, Ystart, Xspace, Yspace);
}

void GameControll::CheckKeys() { checkKey = CellKind::AnyBlock(keysDim); }

// The cell picks the kind and number, while gridIndex picks the place on the board. The two match
// only for the opening board: MoveNext puts later cells into the top row, so the first cell of an
// entering row goes to kTopRowFirstCell whatever its own index is. A bad index, a kind without a
// pool or a missing pool places nothing.
void GameControll::SpawnItem(int cell, int gridIndex) {
  if (cell < 0 || cell >= static_cast<int>(keys.size())) return;
  const int kind = keys[static_cast<size_t>(cell)];
  const char* poolName = CellKind::PoolName(kind);
  if (!poolName || !ObjectPoolerManager::Instance) return;
  engine::Transform* poolT = ObjectPoolerManager::Instance->transform()->Find(poolName);
  ObjectPooler* pool = poolT ? poolT->gameObject()->GetComponent<ObjectPooler>() : nullptr;
  if (!pool || gridIndex < 0 || gridIndex >= static_cast<int>(posSpawnItem.size())) return;
  GameObject* piece = pool->GetPooledObject();
  piece->transform()->SetPosition(posSpawnItem[static_cast<size_t>(gridIndex)]);
  // Number and cell before activation: a block reads them for its colour and label.
  const int value = cell < static_cast<int>(values.size()) ? values[static_cast<size_t>(cell)] : 0;
  // Only an Item carries a number; the other pieces take just their cell index in stt.
  if (auto* item = piece->GetComponent<Item>()) {
    item->value = CellKind::BlockNumber(kind, value);
    item->stt = cell;
  } else if (auto* laser = piece->GetComponent<ItemLaser>()) {
    laser->stt = cell;
  } else if (auto* plus = piece->GetComponent<ItemPlusBall>()) {
    plus->stt = cell;
  } else if (auto* xoay = piece->GetComponent<ItemXoay>()) {
    xoay->stt = cell;
  }
  piece->SetActive(true);
}

// Both keys and posSpawnItem must be filled first, since SpawnItem skips a cell that has no
// position. The count kept in loaded is also the next cell to enter, and MoveNext goes on from
// there.
void GameControll::SpawnItemFirst() {
  const int n = static_cast<int>(keys.size());
  loaded = LevelData::OpeningCells(n);
  for (int i = 0; i < loaded; ++i) SpawnItem(i, i);
}
