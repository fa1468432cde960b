#pragma once

#include <chrono>
#include <string>

namespace server_test {

// A plain TCP connection to a loopback port, for requests no HTTP client library would send:
// malformed framing, pipelines, requests that stop halfway.
class RawConnection {
 public:
  explicit RawConnection(int port);
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return fd_ >= 0; }
  // False when the server no longer takes bytes (it closed the connection).
  bool Send(const std::string& bytes);

  struct Answer {
    int status = 0;  // 0: none came whole within the wait
    std::string headers;
    std::string body;
  };
  // The next whole answer (by its Content-Length), waiting up to `wait` for it.
  Answer Read(std::chrono::milliseconds wait = std::chrono::seconds(20));
  // True when the server closes the connection within `wait` (what it sends first is dropped).
  bool ClosedWithin(std::chrono::milliseconds wait = std::chrono::seconds(20));
  // Bytes waiting to be read now, without blocking: answers whether any came.
  bool HasData();

 private:
  bool Fill(std::chrono::steady_clock::time_point deadline);

  int fd_ = -1;
  std::string buffer_;
};

}  // namespace server_test
