#pragma once
// The game binary in a child process, spoken to through the driver protocol line by line.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

class DriverProcess {
 public:
  // `inChild` runs in the child before the binary starts (limits, another user); `binary` is
  // the game's build unless another copy is named.
  explicit DriverProcess(const std::vector<std::string>& args, const std::function<void()>& inChild = {},
                         std::string binary = BRICKSHOT_BINARY) {
    int in[2], out[2];
    errors_ = std::tmpfile();  // a file, not a pipe: a chatty log can never block the game
    if (!errors_ || pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = test_support::SpawnChild(binary, args, {in[0], out[1], fileno(errors_)}, {in[1], out[0]}, inChild);
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = fdopen(out[0], "r");
  }
  ~DriverProcess() { Kill(); }
  DriverProcess(const DriverProcess&) = delete;
  DriverProcess& operator=(const DriverProcess&) = delete;

  // One command, its reply; an empty object when the game has gone.
  nlohmann::json Send(const nlohmann::json& command) { return SendLine(command.dump()); }
  // One command without waiting for its reply: the game may still be running it when the
  // next call (a kill) comes.
  void Post(const nlohmann::json& command) {
    const std::string line = command.dump() + "\n";
    if (to_ >= 0 && write(to_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) Release();
  }
  nlohmann::json SendLine(const std::string& text) {
    const std::string line = text + "\n";
    if (to_ < 0 || write(to_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
      return nlohmann::json::object();
    return nlohmann::json::parse(ReadLine(from_), nullptr, false);
  }
  // Closes the input and waits for the exit code (-1 for a signal); then the standard error
  // is in `stderrText`.
  int Wait() {
    if (to_ >= 0) close(to_), to_ = -1;
    int status = 0;
    if (pid_ > 0) waitpid(pid_, &status, 0);
    pid_ = -1;
    if (errors_) {
      std::rewind(errors_);
      for (int c; (c = std::fgetc(errors_)) != EOF;) stderrText += static_cast<char>(c);
    }
    Release();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // SIGKILL: no quit path, no save, no destructor.
  void Kill() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    Release();
  }
  std::string stderrText;
  pid_t pid() const { return pid_; }

 private:
  static std::string ReadLine(std::FILE* f) {
    std::string line;
    for (int c; f && (c = std::fgetc(f)) != EOF && c != '\n';) line += static_cast<char>(c);
    return line;
  }
  void Release() {
    if (to_ >= 0) close(to_), to_ = -1;
    if (from_) std::fclose(from_), from_ = nullptr;
    if (errors_) std::fclose(errors_), errors_ = nullptr;
  }
  pid_t pid_ = -1;
  int to_ = -1;
  std::FILE* from_ = nullptr;
  std::FILE* errors_ = nullptr;
};
