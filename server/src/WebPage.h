#pragma once

#include <optional>
#include <string>

#include "Api.h"

namespace server {

// The game's browser build (scripts/build-web.sh) served under /play/, so the page's origin is
// the server its game talks to.
class WebPage {
 public:
  // Answers nothing, with `error` filled, when `dir` holds no page.
  static std::optional<WebPage> Open(const std::string& dir, std::string& error);

  // The answer for `method` on `path` (as sent, without the query) when the path is under /play,
  // else nothing: the API answers everything else.
  std::optional<ApiResponse> Answer(const std::string& method, const std::string& path) const;

 private:
  explicit WebPage(std::string dir) : dir_(std::move(dir)) {}
  std::string dir_;
};

}  // namespace server
