/*
 * Starts the server binary as a child process and reads its output through a pipe. A ServerProcess
 * object keeps its child running, takes the port from the first line and ends the child in Stop,
 * which the destructor calls too. Run instead collects the output of a command expected to end by
 * itself. Both kill a child that outstays its time. The temporary data folders are made and
 * removed here as well.
 */
#include "ServerProcess.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "support/ChildProcess.h"

namespace server_test {
namespace {

// Limits the wait for each next byte of the first line, not for the whole line.
constexpr int kStartTimeoutMs = 30000;
constexpr int kRunQuietLimitMs = 10000;
constexpr auto kStopTimeout = std::chrono::seconds(20);

pid_t Spawn(const std::vector<std::string>& args, int stdoutFd, int stderrFd) {
  return test_support::SpawnChild(BRICKSHOT_SERVER_BINARY, args, {.out = stdoutFd, .err = stderrFd});
}

// Gives the exit status, or 128 plus the signal number, such as 137 after SIGKILL. On -1 the child
// has not been reaped, so the caller must still kill it and wait for it.
int WaitExit(pid_t pid, std::chrono::steady_clock::duration limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return -1;
}

}  // namespace

TempDir::TempDir() {
  // mkdtemp overwrites the X's in place, so it needs a writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "brickshot-server-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code remove_all reports failures there instead of throwing, which matters in a
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& relative, const std::string& bytes) const {
  const auto file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string ServerProcess::Database() {
  const char* url = std::getenv("BRICKSHOT_SERVER_TEST_DATABASE");
  return url ? url : "";
}

ServerProcess::ServerProcess(const std::filesystem::path& dataDir, std::vector<std::string> extraArgs) {
  std::vector<std::string> args = {"--port", "0", "--data", dataDir.string()};
  if (!Database().empty()) args.insert(args.end(), {"--database", Database()});
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  int out[2];
  if (pipe(out) != 0) return;
  pid_ = Spawn(args, out[1], STDERR_FILENO);
  // While the parent held this end open, the read below would never see the end of the output if
  // the child exited early.
  close(out[1]);
  if (pid_ < 0) {
    close(out[0]);
    return;
  }
  // The first line names the port; nothing else is read from standard output.
  std::string line;
  pollfd wait{out[0], POLLIN, 0};
  char c = 0;
  while (line.size() < 256 && poll(&wait, 1, kStartTimeoutMs) == 1 && read(out[0], &c, 1) == 1 && c != '\n')
    line.push_back(c);
  close(out[0]);
  firstLine_ = line;
  const auto colon = line.rfind(':');
  if (line.rfind("listening on ", 0) == 0 && colon != std::string::npos)
    port_ = std::atoi(line.c_str() + colon + 1);
}

int ServerProcess::Stop(int signal) {
  if (pid_ < 0) return -1;
  kill(pid_, signal);
  const int status = WaitExit(pid_, kStopTimeout);
  if (status == -1) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  // Makes a second Stop, such as the destructor's, return at once and not signal a process id that
  // may be in use again.
  pid_ = -1;
  return status;
}

ServerProcess::~ServerProcess() { Stop(SIGTERM); }

int ServerProcess::Run(const std::vector<std::string>& args, std::string& output) {
  int out[2];
  if (pipe(out) != 0) return -1;
  const pid_t pid = Spawn(args, out[1], out[1]);
  close(out[1]);
  // Bounded: a server that should have refused to start but serves instead is stopped.
  char buffer[4096];
  ssize_t got = 0;
  pollfd wait{out[0], POLLIN, 0};
  while (poll(&wait, 1, kRunQuietLimitMs) == 1 && (got = read(out[0], buffer, sizeof buffer)) > 0)
    output.append(buffer, static_cast<std::size_t>(got));
  close(out[0]);
  if (pid < 0) return -1;
  // Its output has ended: on a loaded machine the exit itself may still take a moment.
  const int status = WaitExit(pid, kStopTimeout);
  if (status != -1) return status;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

}  // namespace server_test
