#pragma once

#include <chrono>

namespace server {

// How long a connection may keep the server waiting at each stage of a request.
struct HttpTimeouts {
  std::chrono::milliseconds header{5000};  // from a request's first byte to the end of its header
  std::chrono::milliseconds body{10000};   // from the end of the header to the end of the body
  std::chrono::milliseconds idle{30000};   // a kept-alive connection between requests
  std::chrono::milliseconds write{10000};  // for the client to take an answer
};

}  // namespace server
