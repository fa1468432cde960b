// Start-up: from launching the game to its first drawn frame (the level scene has run its start
// and laid out the board, and the frame is drawn in full on the software renderer, as a
// screenshot), the median of five cold launches, each on a fresh data folder.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Report.h"

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Milliseconds until the driver has drawn the first frame of a level; negative on failure.
double LaunchMs(const fs::path& dataDir) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0) return -1;
  if (pipe(fromChild) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return -1;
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
    return -1;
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
  double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  fs::remove(shot);
  std::fputs("{\"cmd\":\"quit\"}\n", out);
  std::fclose(out);
  while (std::fgets(line, sizeof line, in)) {
  }
  std::fclose(in);
  int status = 0;
  waitpid(pid, &status, 0);
  return ok ? ms : -1;
}
}  // namespace

namespace bench {
void ReportStartup(bool) {
  fs::path base = fs::temp_directory_path() / ("bs-start-" + std::to_string(::getpid()));
  std::vector<double> runs;
  for (int i = 0; i < 5; ++i) {
    fs::remove_all(base);
    double ms = LaunchMs(base);
    if (ms < 0) {
      std::fprintf(stderr, "startup: the game did not draw a level's frame\n");
      fs::remove_all(base);
      return;
    }
    runs.push_back(ms);
  }
  fs::remove_all(base);
  std::sort(runs.begin(), runs.end());
  Line("startup_ms", runs[runs.size() / 2],
       "launch to the first level frame drawn, software renderer, fresh data folder, median of 5");
}
}  // namespace bench
