#pragma once

namespace httplib {
class Server;
}

namespace server {

class Api;

// Hands every request of `http` to `api` and turns whatever the library answers by itself
// (unknown methods, bodies over the limit, malformed requests) into JSON errors too.
void InstallRoutes(httplib::Server& http, const Api& api);

}  // namespace server
