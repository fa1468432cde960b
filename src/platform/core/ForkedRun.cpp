/*
 * Runs a calculation in a forked copy of the process and passes its one double back through a
 * pipe, giving nothing on failure or timeout.
 */
#include "platform/core/ForkedRun.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/PrefsDatabase.h"

namespace engine {

std::optional<double> RunInForkedCopy(const std::function<double()>& work, int timeoutMs) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return std::nullopt;
  }
  if (pid == 0) {
    close(fds[0]);
    PrefsDatabase::DetachFile();
    const double answer = work();
    [[maybe_unused]] ssize_t written = write(fds[1], &answer, sizeof answer);
    _exit(0);
  }
  // Must be closed here, or the pipe would not read as ended when the copy dies without an answer,
  // and the wait would last until the timeout.
  close(fds[1]);
  std::optional<double> answer;
  pollfd p{fds[0], POLLIN, 0};
  if (poll(&p, 1, timeoutMs) > 0) {
    double got = 0;
    if (read(fds[0], &got, sizeof got) == static_cast<ssize_t>(sizeof got)) answer = got;
  } else {
    kill(pid, SIGKILL);
  }
  close(fds[0]);
  int status = 0;
  // Reaps the copy, whether killed or done, so no zombie stays.
  waitpid(pid, &status, 0);
  return answer;
}

}  // namespace engine
