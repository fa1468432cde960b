// Start-up: from launching the game to its first drawn frame (the level scene has run its start
// and laid out the board, and the frame is drawn in full on the software renderer, as a
// screenshot), the median of five cold launches, each on a fresh data folder. Beside it, what
// the machine's load moves less: the processor time the launch took (every thread of it) and
// the shared libraries mapped by then.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Report.h"

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct Launch {
  double ms = -1;        // until the driver answered for the drawn frame; negative on failure
  double cpuMs = 0;      // the whole process's processor time, user and system
  size_t libraries = 0;  // shared libraries mapped at the drawn frame
};

// The shared libraries a live process has mapped, by file.
size_t MappedLibraries(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::set<std::string> files;
  for (std::string line; std::getline(maps, line);) {
    const size_t slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::string file = line.substr(slash);
    if (file.find(".so") != std::string::npos) files.insert(file);
  }
  return files.size();
}

Launch LaunchOnce(const fs::path& dataDir) {
  Launch launch;
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0) return launch;
  if (pipe(fromChild) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return launch;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  posix_spawn_file_actions_addclose(&actions, toChild[1]);
  posix_spawn_file_actions_addclose(&actions, fromChild[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string data = dataDir.string();
  std::vector<std::string> args = {BRICKSHOT_BINARY, "--driver", "--offline", "--seed", "1",
                                   "--data-dir",     data};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  auto t0 = Clock::now();
  pid_t pid = 0;
  int rc = posix_spawn(&pid, BRICKSHOT_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(toChild[0]);
  close(fromChild[1]);
  if (rc != 0) {
    close(toChild[1]);
    close(fromChild[0]);
    return launch;
  }
  FILE* in = fdopen(fromChild[0], "r");
  FILE* out = fdopen(toChild[1], "w");
  const std::string shot = (dataDir.parent_path() / (dataDir.filename().string() + ".png")).string();
  std::fputs("{\"cmd\":\"wait\",\"field\":\"GameControll.levelPlaying\",\"equals\":1,\"timeout\":30}\n", out);
  std::fprintf(out, "{\"cmd\":\"screenshot\",\"file\":\"%s\"}\n", shot.c_str());
  std::fflush(out);
  char line[4096];
  bool ok = true;
  for (int reply = 0; reply < 2; ++reply)
    ok =
        ok && std::fgets(line, sizeof line, in) && std::string(line).find("\"ok\":true") != std::string::npos;
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  launch.libraries = MappedLibraries(pid);
  fs::remove(shot);
  std::fputs("{\"cmd\":\"quit\"}\n", out);
  std::fclose(out);
  while (std::fgets(line, sizeof line, in)) {
  }
  std::fclose(in);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  // Includes the quit, which the wall-clock figure leaves out: a fraction of a millisecond.
  const auto milli = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  launch.cpuMs = milli(usage.ru_utime) + milli(usage.ru_stime);
  if (ok) launch.ms = ms;
  return launch;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
}  // namespace

namespace bench {
void ReportStartup(bool) {
  fs::path base = fs::temp_directory_path() / ("bs-start-" + std::to_string(::getpid()));
  std::vector<double> ms, cpu;
  size_t libraries = 0;
  for (int i = 0; i < 5; ++i) {
    fs::remove_all(base);
    const Launch launch = LaunchOnce(base);
    if (launch.ms < 0) {
      std::fprintf(stderr, "startup: the game did not draw a level's frame\n");
      fs::remove_all(base);
      return;
    }
    ms.push_back(launch.ms);
    cpu.push_back(launch.cpuMs);
    libraries = launch.libraries;
  }
  fs::remove_all(base);
  const auto [least, most] = std::minmax_element(ms.begin(), ms.end());
  char note[200];
  std::snprintf(note, sizeof note,
                "launch to the first level frame drawn, software renderer, fresh data folder, median of 5 "
                "(%.0f to %.0f)",
                *least, *most);
  Line("startup_ms", Median(ms), note);
  Line("startup_cpu_ms", Median(cpu), "processor time of those launches, every thread, median of 5");
  Line("startup_libraries", static_cast<long>(libraries), "shared libraries mapped at that frame");
}
}  // namespace bench
