#pragma once

#include <string>
#include <utility>
#include <vector>

namespace server {

// One request as it came off the wire, already held to the server's limits.
struct HttpRequest {
  std::string method;
  std::string target;                                        // path and query, as sent
  int version = 11;                                          // 10 for HTTP/1.0, 11 for HTTP/1.1
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case, in order
  std::string body;
  bool keepAlive = true;
};

}  // namespace server
