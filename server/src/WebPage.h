#pragma once
#include <string>

namespace httplib {
class Server;
}

namespace server {

// Serves the game's browser build (brickshot.html and its .js, .wasm and .data) from `dir`
// under /play/, so the page's origin is the server its game talks to. Call before the API's
// routes. False, with the reason, when `dir` holds no page.
bool ServeWebPage(httplib::Server& http, const std::string& dir, std::string& error);

}  // namespace server
