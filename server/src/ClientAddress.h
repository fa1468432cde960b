#pragma once

#include <optional>
#include <string>
#include <vector>

namespace server {

// The address a request's player is counted under for the rate limits.
class ClientAddress {
 public:
  // A plain IPv4 or IPv6 address in its one written form (IPv4-mapped IPv6 as IPv4); nothing
  // when `text` is not one.
  static std::optional<std::string> Normalised(const std::string& text);

  // The peer, unless it is one of `trusted` (normalised) proxies: then the nearest address in
  // `forwardedFor` (the X-Forwarded-For values in order; "[v6]:port" and "v4:port" taken too)
  // that is not a trusted proxy, read from
  // the right, where each proxy appended the address it saw; what a client wrote on the left is
  // never believed past an untrusted hop. An IPv6 client counts by its /64, the block one
  // subscriber is given.
  static std::string Of(const std::string& peer, const std::vector<std::string>& forwardedFor,
                        const std::vector<std::string>& trusted);
};

}  // namespace server
