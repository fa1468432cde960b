// Whole-game figures: loading a level, its snapshot, saving the stores.
#include <chrono>
#include <filesystem>

#include "BenchLevel.h"
#include "Report.h"
#include "level/GameControll.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsDatabase.h"

namespace {
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
}  // namespace

namespace bench {
void ReportGame(bool quick) {
  fs::path dir = LevelWorkspace(500, 100);
  engine::Random::InitState(5);

  // Loading and spawning a 90-cell level.
  double loadMs = 1e30;
  for (int r = 0; r < (quick ? 3 : 10); ++r) {
    auto t0 = Clock::now();
    LoadLevel();
    loadMs = std::min(loadMs, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }

  GameControll* g = LoadLevel();
  Line("level_load_ms", loadMs, "loading and spawning a 90-cell level, best round");

  // The snapshot of the 90-cell level in progress, written and made durable.
  double snapshotMs = 1e30;
  for (int r = 0; r < (quick ? 5 : 20); ++r) {
    g->score += 10;  // a new turn's numbers, so every save has changes to write
    auto s0 = Clock::now();
    g->SaveGame();
    snapshotMs = std::min(snapshotMs, std::chrono::duration<double, std::milli>(Clock::now() - s0).count());
  }
  Line("level_snapshot_ms", snapshotMs, "that level's snapshot written and on disk, best round");

  // Saving 100 changed keys in both stores.
  double saveMs = 1e30;
  for (int r = 0; r < (quick ? 3 : 10); ++r) {
    for (int i = 0; i < 50; ++i) {
      engine::PlayerPrefs::SetInt("bench" + std::to_string(i), r * 100 + i);
      engine::ObscuredPrefs::SetInt("bench" + std::to_string(i), r * 100 + i);
    }
    auto s0 = Clock::now();
    engine::PlayerPrefs::Save();
    saveMs = std::min(saveMs, std::chrono::duration<double, std::milli>(Clock::now() - s0).count());
  }
  Line("store_save_ms", saveMs, "50 plain and 50 obscured keys changed, one save of both stores, best round");

  engine::Engine::ResetRun();
  engine::PrefsDatabase::Close();
  fs::remove_all(dir);
}
}  // namespace bench
