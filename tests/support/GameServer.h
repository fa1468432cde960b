#pragma once
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"

// The real brickshot-server on a free loopback port, on a data folder the test fills (it starts
// with the shipped declaration of the game's leaderboards), with its clock read from a file the
// test writes. Stopped (SIGTERM) when the test ends.
class GameServer {
 public:
  std::filesystem::path data;
  int port = -1;

  explicit GameServer(std::filesystem::path dataDir) : data(std::move(dataDir)) {
    std::filesystem::create_directories(data);
    std::filesystem::copy_file(BRICKSHOT_SERVER_SAMPLES "/boards.json", data / "boards.json",
                               std::filesystem::copy_options::overwrite_existing);
    SetClock("2026-12-23 10:00:00");
  }
  ~GameServer() { Stop(); }

  void Write(const std::string& relative, const std::string& bytes) const {
    auto file = data / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // The server's local clock, "YYYY-MM-DD HH:MM:SS"; read again at each request.
  void SetClock(const std::string& when) const { Write("clock", when + "\n"); }

  bool Start() {
    const std::vector<std::string> args = {
        "--port", "0", "--data", data.string(), "--clock-file", (data / "clock").string()};
    int out[2];
    if (pipe(out) != 0) return false;
    pid_ = test_support::SpawnChild(BRICKSHOT_SERVER_BINARY, args, {.out = out[1]}, {out[0]});
    close(out[1]);
    if (pid_ < 0) {
      close(out[0]);
      return false;
    }
    std::string line;
    pollfd wait{out[0], POLLIN, 0};
    char c = 0;
    while (line.size() < 256 && poll(&wait, 1, 20000) == 1 && read(out[0], &c, 1) == 1 && c != '\n')
      line += c;
    close(out[0]);
    const auto colon = line.rfind(':');
    if (line.rfind("listening on ", 0) == 0 && colon != std::string::npos)
      port = std::atoi(line.c_str() + colon + 1);
    return port > 0;
  }
  std::string Host() const { return "http://127.0.0.1:" + std::to_string(port); }

  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Allows about ten seconds (2000 waits of 5 ms) for a normal exit before SIGKILL.
    for (int i = 0; i < 2000; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};
