#pragma once

#include <string>

#include "Api.h"
#include "HttpRequest.h"

namespace server {

// Between the wire and the handlers: a parsed request in the handlers' form, and an answer as
// the bytes to send.
ApiRequest ToApiRequest(HttpRequest request, const std::string& peer);

// `head` sends the length of the body but not the body; `close` announces the connection's end.
std::string ResponseBytes(const ApiResponse& answer, bool head, bool close);

class WebPage;

// Runs one request through `web` (when there is one and the path is its) or `api`; a failure
// is a 500, never an exception out of here.
std::string Answer(const Api& api, const WebPage* web, HttpRequest request, const std::string& peer,
                   bool close);

}  // namespace server
