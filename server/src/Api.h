#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "DataFiles.h"
#include "ServerClock.h"
#include "Store.h"

namespace server {

// A request as the handlers see it, whatever carried it (the HTTP front end, a test, the fuzzer).
struct ApiRequest {
  std::string method;          // "GET", "POST", ...
  std::string path;            // as sent (percent-encoded), without the query
  std::string host;            // the Host header the request reached us by
  std::string forwardedProto;  // X-Forwarded-Proto, set by a TLS proxy in front
  std::string peer;            // the address the connection came from (a proxy's, behind one)
  // Every header as sent, names in lower case; a repeated header appears once per line.
  std::multimap<std::string, std::string> headers;
  std::multimap<std::string, std::string> query;
  std::multimap<std::string, std::string> form;  // fields of a form-encoded or multipart body
  std::string body;
};

struct ApiResponse {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers{};  // more headers to send (Retry-After)
};

// Every endpoint of the server. Stateless: all it knows comes from the clock, the data folder
// and the store, so any copy answers any request.
class Api {
 public:
  static constexpr std::size_t kMaxBodyBytes = 4096;
  static constexpr int kDefaultTop = 10;
  static constexpr int kMaxTop = 100;

  // `ownHost` stands in for a missing or unusable Host header in feed addresses.
  Api(std::string dataDir, std::string ownHost, const ServerClock& clock, Store& store);

  ApiResponse Handle(const ApiRequest& request) const;

  static ApiResponse Error(int status, const std::string& message);

 private:
  ApiResponse DateTime() const;
  ApiResponse Feed(const ApiRequest& request) const;
  ApiResponse Image(const std::string& name) const;
  ApiResponse Config(const std::string& appId) const;
  ApiResponse NewPlayer(const ApiRequest& request) const;
  ApiResponse RenamePlayer(const std::string& player, const ApiRequest& request) const;
  ApiResponse PostScore(const std::string& board, const ApiRequest& request) const;
  ApiResponse ReadBoard(const std::string& board, const ApiRequest& request) const;

  DataFiles files_;
  std::string ownHost_;
  const ServerClock& clock_;
  Store& store_;
};

}  // namespace server
