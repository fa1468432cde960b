// Real volleys on a shipped late level: the first turn after the level loads, from the launch to
// the turn's end (the board stepped down and the aim open again), with blocks breaking and every
// effect the game plays. Balls leave one every 0.1 s and a ball on this board lands within a
// second or two, so the floor bounces them (its tag held back) until they have all been out for
// as long as the launch took; then it takes them in and the turn ends as in play. Speed counts
// only frames where at least half of the launched balls fly, and is refused when fewer than 80 %
// of them flew on average over those frames.
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Report.h"
#include "common/DataString.h"
#include "common/SceneIndex.h"
#include "level/GameControll.h"
#include "level/ObjectPooler.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/BallControll.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/ForkedRun.h"
#include "platform/core/GameObject.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsDatabase.h"
#include "scenes/Scenes.h"

namespace {
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kLevel = 900;
constexpr float kFrame = 1.f / 60.f;
constexpr double kFlyingShare = 0.5;  // frames that count towards the speed
constexpr double kFairShare = 0.8;    // below this average the speed is not printed
constexpr int kTurnFrameLimit = 60 * 600;

struct Turn {
  int balls = 0;
  int frames = 0;                  // launch to the turn's end
  int measured = 0;                // frames with at least half of the balls in flight
  double measuredSec = 0;          // their wall-clock time
  double inFlightSum = 0;          // over the measured frames
  long allocs = 0;                 // over the whole turn
  bool ended = false;              // the aim came back without a panel in the way
  int volleyFrames = 0;            // launch to the last ball home
  std::vector<double> frameMs;     // wall clock, every frame of the turn
  std::vector<double> frameCpuMs;  // this thread's processor time, the volley's frames
  double endFrameMs = 0;           // the turn's last frame (the board stepped down and saved)

  double InFlightAvg() const { return measured ? inFlightSum / measured : 0; }
  double Speed() const { return measuredSec > 0 ? (measured * kFrame) / measuredSec : 0; }
};

// Frame times of a volley (processor time, so that the machine's other work taking the processor
// away is no hitch): the median, the slowest frame, and the one over the other.
double Median(const std::vector<double>& ms) {
  if (ms.empty()) return 0;
  std::vector<double> sorted = ms;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2),
                   sorted.end());
  return sorted[sorted.size() / 2];
}
int Slowest(const std::vector<double>& ms) {
  return static_cast<int>(std::max_element(ms.begin(), ms.end()) - ms.begin());
}
double MaxOverMedian(const std::vector<double>& ms) {
  const double median = Median(ms);
  return median > 0 ? ms[static_cast<size_t>(Slowest(ms))] / median : 0;
}

int BallsInFlight() {
  int n = 0;
  if (!ObjectPoolerManager::Instance || !ObjectPoolerManager::Instance->ballPooler) return 0;
  for (engine::GameObject* b : ObjectPoolerManager::Instance->ballPooler->PooledObjects) {
    if (!b->activeInHierarchy()) continue;
    auto* c = b->GetComponent<BallControll>();
    n += c && !c->end;
  }
  return n;
}

bool Shown(engine::GameObject* g) { return g && g->activeInHierarchy(); }

// The shipped board of kLevel, started with `balls`: the level's start count as the load reads
// it, so that the level gets ready for the volley as it would for its own count.
void UseBallCount(const fs::path& levels, int balls) {
  fs::create_directories(levels);
  const fs::path board = levels / ("mapdata" + std::to_string(kLevel));
  if (!fs::exists(board)) fs::create_symlink(fs::path(BRICKSHOT_LEVELS) / board.filename(), board);
  std::ifstream shipped(fs::path(BRICKSHOT_LEVELS) / "ball_starting");
  std::ofstream out(levels / "ball_starting", std::ios::trunc);
  std::string line;
  for (int n = 1; std::getline(shipped, line); ++n)
    out << (n == kLevel ? std::to_string(balls) : line) << '\n';
}

GameControll* LoadShippedLevel(const fs::path& levels, int balls) {
  UseBallCount(levels, balls);
  engine::Engine::ResetRun();
  scenes::RegisterScenes();
  engine::PlayerPrefs::SetInt(DataString::hasReviewed, 1);  // no rating window over the board
  GameControll::levelPlaying = kLevel;
  engine::SceneManager::LoadScene(SceneIndex::kLevel);
  engine::Engine::Step(kFrame);
  // The level makes its sounds on a thread as it wakes, in about 10 ms: long before a finger can
  // launch in play, but the bench plays a volley's first seconds in a few milliseconds. Waiting
  // for them here keeps the thread's pace out of the volley's frames.
  engine::AudioClip::Preload();
  GameControll* g = GameControll::instane;
  if (g && GameControll::totalBall != balls) {
    std::fprintf(stderr, "volley: level %d started with %d balls, not %d\n", kLevel, GameControll::totalBall,
                 balls);
    return nullptr;
  }
  return g;
}

// One turn: aimed a little right of straight up, so the balls climb into the board.
Turn PlayTurn(GameControll* g, int balls) {
  Turn t;
  t.balls = balls;
  t.frameMs.reserve(kTurnFrameLimit);
  t.frameCpuMs.reserve(kTurnFrameLimit);
  bool volley = true;
  engine::GameObject* floor = engine::GameObject::FindWithTag("bottom");
  if (floor) floor->SetTag("Untagged");
  long benchOwn = 0;  // the floor's tag put back
  const long before = bench::Allocations();
  g->PointerDown(g->posBallFirst + engine::Vector2(0.35f, 1.f) * 3.f);
  g->PointerUp();
  int launchFrames = 0, heldFrames = 0;
  for (; t.frames < kTurnFrameLimit; ++t.frames) {
    if (floor) {
      if (g->shotBall)
        ++launchFrames;
      else if (++heldFrames > launchFrames) {
        const long a0 = bench::Allocations();
        floor->SetTag("bottom");
        benchOwn += bench::Allocations() - a0;
        floor = nullptr;
      }
    }
    const double c0 = bench::CpuMs();
    auto f0 = Clock::now();
    engine::Engine::Step(kFrame);
    const double sec = std::chrono::duration<double>(Clock::now() - f0).count();
    const double cpu = bench::CpuMs() - c0;
    t.frameMs.push_back(sec * 1e3);
    const int flying = BallsInFlight();
    if (volley) {
      t.frameCpuMs.push_back(cpu);
      ++t.volleyFrames;
      volley = g->shotBall || flying > 0;
    }
    if (flying >= kFlyingShare * balls) {
      ++t.measured;
      t.measuredSec += sec;
      t.inFlightSum += flying;
    }
    if (Shown(g->panelContinue) || Shown(g->panelEndgame)) break;
    if (g->endTurn && !g->shotBall && flying == 0) {
      t.ended = true;
      t.endFrameMs = sec * 1e3;
      ++t.frames;
      break;
    }
  }
  t.allocs = bench::Allocations() - before - benchOwn;  // its look-ups allocate nothing
  return t;
}

// What a hitch figure measured: the frames, the slowest (counted from the launch) and the median.
void HitchNote(char* out, size_t size, const char* what, const std::vector<double>& ms) {
  const int slowest = ms.empty() ? 0 : Slowest(ms);
  std::snprintf(out, size,
                "%s %d frames (launch to the last ball home) over their median: frame %d, %.4f ms, median "
                "%.4f ms",
                what, static_cast<int>(ms.size()), slowest,
                ms.empty() ? 0.0 : ms[static_cast<size_t>(slowest)], Median(ms));
}

// The first volley of `copies` copies of this process forked before it played anything, each
// frame's least processor time over them: the game is the same in every copy, what the machine
// does beside it is not. Empty when a copy failed or played another game.
std::vector<double> LeastOfFreshCopies(const fs::path& levels, int copies) {
  const size_t room = static_cast<size_t>(kTurnFrameLimit) * sizeof(double);
  void* shared = mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) return {};
  auto* frames = static_cast<double*>(shared);
  std::vector<double> least;
  for (int c = 0; c < copies; ++c) {
    const std::optional<double> n = engine::RunInForkedCopy(
        [&] {
          GameControll* g = LoadShippedLevel(levels, 100);
          if (!g) return -1.0;
          const Turn t = PlayTurn(g, 100);
          std::copy(t.frameCpuMs.begin(), t.frameCpuMs.end(), frames);
          return static_cast<double>(t.frameCpuMs.size());
        },
        60000);
    const size_t count = n && *n > 0 ? static_cast<size_t>(*n) : 0;
    if (count == 0 || (c > 0 && count != least.size())) {
      least.clear();
      break;
    }
    if (c == 0) least.assign(frames, frames + count);
    for (size_t i = 0; i < count; ++i) least[i] = std::min(least[i], frames[i]);
  }
  munmap(shared, room);
  return least;
}

void Report(const char* speedName, const char* flightName, const Turn& t) {
  char note[160];
  std::snprintf(note, sizeof note,
                "level %d, %d balls launched, %d of %d frames with half of them in flight%s", kLevel, t.balls,
                t.measured, t.frames, t.ended ? "" : ", the turn did not end");
  if (t.InFlightAvg() >= kFairShare * t.balls) {
    bench::Line(speedName, t.Speed(), note);
  } else {
    char refused[200];
    std::snprintf(refused, sizeof refused, "refused: %.1f of %d balls in flight on average, under %.0f %%",
                  t.InFlightAvg(), t.balls, kFairShare * 100);
    bench::Text(speedName, refused);
  }
  bench::Line(flightName, t.InFlightAvg(), note);
}
}  // namespace

namespace bench {
void ReportVolley(bool) {
  fs::path dir = fs::temp_directory_path() / ("bs-bench-volley-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path levels = dir / "levels";
  engine::Paths::SetLevelDir(levels.string());
  engine::Paths::SetDataDir((dir / "data").string());
  engine::PrefsDatabase::Close();
  engine::Random::InitState(5);

  // The same first volley in fresh copies first, while this process has played nothing.
  constexpr int kCopies = 3;
  const std::vector<double> least = LeastOfFreshCopies(levels, kCopies);

  // The first turn after the level loads: first frames and first breaks included.
  GameControll* g = LoadShippedLevel(levels, 100);
  if (!g) {
    std::fprintf(stderr, "volley: level %d did not load\n", kLevel);
    return;
  }
  const Turn first = PlayTurn(g, 100);
  Report("volley_sim_speed", "volley_in_flight_avg", first);
  if (first.measured) g_volleyFrameMs = first.measuredSec * 1e3 / first.measured;
  char note[240];
  HitchNote(note, sizeof note, "first turn, processor time, slowest of the volley's", first.frameCpuMs);
  Line("volley_frame_max_over_median", MaxOverMedian(first.frameCpuMs), note);
  if (least.empty()) {
    bench::Text("volley_frame_max_over_median_least_of_3",
                "refused: a fresh copy's volley failed or differed");
  } else {
    std::snprintf(note, sizeof note,
                  "each frame's least over the first volleys of %d fresh copies of the process;", kCopies);
    HitchNote(note + std::strlen(note), sizeof note - std::strlen(note), " slowest of the", least);
    Line("volley_frame_max_over_median_least_of_3", MaxOverMedian(least), note);
  }
  Line("volley_turn_end_frame_ms", first.endFrameMs, "the turn's last frame: the board stepped down, saved");
  std::snprintf(note, sizeof note, "first turn after the load, %d frames", first.frames);
  Line("volley_first_turn_allocs", first.allocs, note);
  // The next turn of the same level: the pools have grown to this volley's size.
  const Turn second = g->endTurn ? PlayTurn(g, 100) : Turn{};
  // The counter sees operator new: SQLite's own malloc calls inside the level's save are not in it.
  std::snprintf(
      note, sizeof note,
      "second turn, launch to its end, %d frames%s; operator new calls (SQLite's own mallocs in the "
      "save not counted)",
      second.frames, second.ended ? "" : ", the turn did not end");
  Line("volley_turn_allocs", second.allocs, note);
  Line("volley_frame_allocs", second.frames ? static_cast<double>(second.allocs) / second.frames : 0.0, note);

  if (GameControll* big = LoadShippedLevel(levels, 1000)) {
    const Turn t = PlayTurn(big, 1000);
    Report("volley_1000_sim_speed", "volley_1000_in_flight_avg", t);
    HitchNote(note, sizeof note, "processor time, slowest of the 1,000-ball volley's", t.frameCpuMs);
    Line("volley_1000_frame_max_over_median", MaxOverMedian(t.frameCpuMs), note);
  }

  engine::Engine::ResetRun();
  engine::PrefsDatabase::Close();
  fs::remove_all(dir);
}
}  // namespace bench
