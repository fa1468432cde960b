#pragma once

#include <httplib.h>
#include <sys/socket.h>

namespace server {

// The library's server with a listen queue wide enough for a burst of players: its own is 5
// connections deep, and a burst past that loses connections that the clients believe open.
class HttpServer : public httplib::Server {
 public:
  // Call after binding, before listening.
  bool WidenBacklog() { return ::listen(svr_sock_, SOMAXCONN) == 0; }
};

}  // namespace server
