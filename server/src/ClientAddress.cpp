/*
 * Works out the one address a request is counted under when proxies may stand between the client
 * and the server. Of starts from the peer, flattens the forwarded headers into one list of hops
 * and walks that list backwards. Each hop is unwrapped and then normalised before it replaces the
 * current client, so the trusted check can be plain string equality. Only the final result is cut
 * down to its network, because the trusted list is compared with whole addresses.
 */
#include "ClientAddress.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>

namespace server {
namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The /64 network of a normalised IPv6 address; an IPv4 address stays as it is.
std::string Counted(const std::string& address) {
  in6_addr v6{};
  if (inet_pton(AF_INET6, address.c_str(), &v6) != 1) return address;
  // Clears the lower 64 bits, so 1:2:3:4:5:6:7:8 is counted as 1:2:3:4::/64.
  std::memset(v6.s6_addr + 8, 0, 8);
  char text[INET6_ADDRSTRLEN] = {};
  inet_ntop(AF_INET6, &v6, text, sizeof text);
  return std::string(text) + "/64";
}

// A hop as proxies write it: "[v6]", "[v6]:port" and "v4:port" besides the plain forms.
std::string Unwrapped(const std::string& hop) {
  std::string text = Trimmed(hop);
  if (!text.empty() && text.front() == '[') {
    const auto close = text.find(']');
    // A bracket that is never closed gives an empty text, which Normalised refuses, and that ends
    // the walk in Of.
    return close == std::string::npos ? "" : text.substr(1, close - 1);
  }
  // Exactly one colon means "v4:port"; a bare IPv6 address has at least two and must pass whole.
  if (std::count(text.begin(), text.end(), ':') == 1) return text.substr(0, text.find(':'));
  return text;
}

}  // namespace

std::optional<std::string> ClientAddress::Normalised(const std::string& text) {
  char out[INET6_ADDRSTRLEN] = {};
  in_addr v4{};
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1)
    return std::string(inet_ntop(AF_INET, &v4, out, sizeof out));
  in6_addr v6{};
  if (inet_pton(AF_INET6, text.c_str(), &v6) != 1) return std::nullopt;
  if (IN6_IS_ADDR_V4MAPPED(&v6)) {
    std::memcpy(&v4, v6.s6_addr + 12, 4);
    return std::string(inet_ntop(AF_INET, &v4, out, sizeof out));
  }
  return std::string(inet_ntop(AF_INET6, &v6, out, sizeof out));
}

std::string ClientAddress::Of(const std::string& peer, const std::vector<std::string>& forwardedFor,
                              const std::vector<std::string>& trusted) {
  std::string client = Normalised(peer).value_or(peer);
  const auto isTrusted = [&](const std::string& address) {
    return std::find(trusted.begin(), trusted.end(), address) != trusted.end();
  };
  std::vector<std::string> hops;
  for (const std::string& header : forwardedFor) {
    std::size_t at = 0;
    for (std::size_t comma; (comma = header.find(',', at)) != std::string::npos; at = comma + 1)
      hops.push_back(header.substr(at, comma - at));
    hops.push_back(header.substr(at));
  }
  // The test is on the client found so far, not on the hop about to be read. With hops "A, B" and
  // both the peer and B trusted, the client becomes B and then A; with B untrusted, A is never
  // read.
  for (auto hop = hops.rbegin(); hop != hops.rend() && isTrusted(client); ++hop) {
    const auto address = Normalised(Unwrapped(*hop));
    if (!address) break;  // a proxy that wrote nothing usable: count the request under it
    client = *address;
  }
  return Counted(client);
}

}  // namespace server
