#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BoardList.h"
#include "CachedFile.h"
#include "DataFiles.h"
#include "RateLimiter.h"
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
  std::vector<std::pair<std::string, std::string>> headers;  // beyond the content type
};

// How much one client may ask of this copy (0: no limit).
struct ApiLimits {
  int playersPerMinute = 0;  // new players per client address
  int postsPerMinute = 0;    // score posts per player
  // Proxies (normalised addresses) whose X-Forwarded-For names the client.
  std::vector<std::string> trustedProxies;
};

// Every endpoint of the server. Stateless apart from the rate limits (each copy counts its own):
// all it knows comes from the clock, the data folder and the store, so any copy answers any
// request.
class Api {
 public:
  static constexpr std::size_t kMaxBodyBytes = 4096;
  static constexpr int kDefaultTop = 10;
  static constexpr int kMaxTop = 100;

  // `ownHost` stands in for a missing or unusable Host header in feed addresses.
  Api(std::string dataDir, std::string ownHost, const ServerClock& clock, Store& store,
      ApiLimits limits = {});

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
  // The board's bounds, or the error answer when it is not declared or the list is unreadable.
  std::pair<const BoardList::Bounds*, ApiResponse> Declared(const std::string& board,
                                                            std::shared_ptr<const BoardList>& list) const;
  std::string ClientOf(const ApiRequest& request) const;

  struct ConfigFile {
    bool flat = false;  // an object of booleans, numbers and strings
    std::string body;
  };

  DataFiles files_;
  CachedFile<ConfigFile> configs_;
  CachedFile<BoardList> boards_;
  std::string ownHost_;
  const ServerClock& clock_;
  Store& store_;
  std::vector<std::string> trustedProxies_;
  mutable RateLimiter newPlayers_;
  mutable RateLimiter posts_;
};

}  // namespace server
