// bench_report: prints one `name: value` line per figure. `--quick` keeps it under a minute;
// `--gbench` runs the registered Google Benchmark cases instead; `--only PART` one part.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "AllocationCounter.h"
#include "Report.h"
#include "platform/core/Log.h"

namespace bench {
// Constant-initialised, so the count is ready before any static constructor that allocates can
// run.
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
  bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure here, so a request for zero bytes
  // asks for one.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Forwards to the single-object form, which does the counting, so an array adds one and not two.
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
// Each operator new above gets its memory from malloc, so each form of delete has to hand it to
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace bench {
// Reports of other parts, linked in when they exist.
void ReportVolley(bool quick) __attribute__((weak));
void ReportPhysics(bool quick) __attribute__((weak));
void ReportGame(bool quick) __attribute__((weak));
void ReportFlight(bool quick) __attribute__((weak));
void ReportStartup(bool quick) __attribute__((weak));
void ReportMenu(bool quick) __attribute__((weak));
void ReportFeel(bool quick) __attribute__((weak));
}  // namespace bench

int main(int argc, char** argv) {
  bool quick = false, gbench = false;
  const char* only =
      nullptr;  // --only volley|engine|physics|game|flight|startup|menu|feel: one part, for profiling
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--quick")) quick = true;
    if (!std::strcmp(argv[i], "--gbench")) gbench = true;
    if (!std::strcmp(argv[i], "--only") && i + 1 < argc) only = argv[++i];
  }
  auto wanted = [&](const char* part) { return !only || !std::strcmp(only, part); };
  engine::Log::SetEcho(false);
  if (gbench) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
  }
  // First: its first turn is the process's first play, as a player's first volley is.
  if (wanted("volley") && bench::ReportVolley) bench::ReportVolley(quick);
  if (wanted("engine")) bench::ReportEngine(quick);
  if (wanted("physics") && bench::ReportPhysics) bench::ReportPhysics(quick);
  if (wanted("game") && bench::ReportGame) bench::ReportGame(quick);
  if (wanted("flight") && bench::ReportFlight) bench::ReportFlight(quick);
  if (wanted("startup") && bench::ReportStartup) bench::ReportStartup(quick);
  if (wanted("menu") && bench::ReportMenu) bench::ReportMenu(quick);
  if (wanted("feel") && bench::ReportFeel) bench::ReportFeel(quick);
  return 0;
}
