/*
 * Sends raw bytes to a loopback port and cuts what comes back into HTTP answers. Received bytes
 * gather in one buffer: Fill appends to it and Read removes one whole answer, so the start of a
 * pipelined next answer stays for the next Read. A failed connect leaves the descriptor at -1,
 * which Send and Fill report as false.
 */
#include "RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace server_test {

RawConnection::RawConnection(int port) {
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd_);
    fd_ = -1;
  }
}

RawConnection::~RawConnection() {
  if (fd_ >= 0) close(fd_);
}

bool RawConnection::Send(const std::string& bytes) {
  std::size_t sent = 0;
  while (fd_ >= 0 && sent < bytes.size()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error return; otherwise SIGPIPE would end the test program.
    const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return fd_ >= 0;
}

// Does one receive at most. The deadline is a fixed moment shared by all calls of one Read, so a
// server that trickles bytes cannot stretch the wait.
bool RawConnection::Fill(std::chrono::steady_clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (fd_ < 0 || left.count() <= 0) return false;
  pollfd wait{fd_, POLLIN, 0};
  if (poll(&wait, 1, static_cast<int>(left.count())) != 1) return false;
  char chunk[65536];
  const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
  if (n <= 0) return false;
  buffer_.append(chunk, static_cast<std::size_t>(n));
  return true;
}

RawConnection::Answer RawConnection::Read(std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  std::size_t split;
  while ((split = buffer_.find("\r\n\r\n")) == std::string::npos)
    if (!Fill(deadline)) return {};
  Answer answer;
  // Keeps the line end of the last header, and drops the empty line that follows.
  answer.headers = buffer_.substr(0, split + 2);
  if (answer.headers.rfind("HTTP/1.1 ", 0) == 0) answer.status = std::atoi(answer.headers.c_str() + 9);
  std::size_t length = 0;
  const auto field = answer.headers.find("Content-Length: ");
  if (field != std::string::npos) length = std::strtoul(answer.headers.c_str() + field + 16, nullptr, 10);
  // The 4 is the "\r\n\r\n" between headers and body. With split at 100 and a length of 20, the
  // answer is whole at 124 bytes.
  while (buffer_.size() < split + 4 + length)
    if (!Fill(deadline)) return {};
  answer.body = buffer_.substr(split + 4, length);
  buffer_.erase(0, split + 4 + length);
  return answer;
}

bool RawConnection::ClosedWithin(std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd ready{fd_, POLLIN, 0};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // At least 1 ms, because the time left can reach zero or less after the loop's check, and a
    // negative timeout would make poll wait without end.
    if (poll(&ready, 1, static_cast<int>(std::max<long long>(1, left.count()))) != 1) continue;
    char chunk[65536];
    const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) return true;
  }
  return false;
}

bool RawConnection::HasData() {
  pollfd ready{fd_, POLLIN, 0};
  return !buffer_.empty() || poll(&ready, 1, 0) == 1;
}

}  // namespace server_test
