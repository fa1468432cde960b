#include "WebPage.h"

#include <httplib.h>

#include <filesystem>

namespace server {
namespace {
constexpr const char* kMount = "/play";
constexpr const char* kPage = "brickshot.html";

struct FileType {
  const char* extension;
  const char* contentType;
};
// A browser compiles a module while it downloads only when it is served as application/wasm.
constexpr FileType kTypes[] = {
    {"html", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"wasm", "application/wasm"},
    {"data", "application/octet-stream"},
};
}  // namespace

bool ServeWebPage(httplib::Server& http, const std::string& dir, std::string& error) {
  if (!std::filesystem::is_regular_file(std::filesystem::path(dir) / kPage)) {
    error = "--web " + dir + ": no " + kPage + " there (scripts/build-web.sh builds it)";
    return false;
  }
  for (const FileType& t : kTypes) http.set_file_extension_and_mimetype_mapping(t.extension, t.contentType);
  // The file names carry no version: a browser asks again each time, so the page, its script
  // and its module always come from the same build.
  const httplib::Headers headers = {{"Cache-Control", "no-cache"}, {"X-Content-Type-Options", "nosniff"}};
  if (!http.set_mount_point(kMount, dir, headers)) {
    error = "--web " + dir + ": cannot serve that folder";
    return false;
  }
  const std::string page = std::string(kMount) + "/" + kPage;
  http.Get(std::string(kMount) + "/?",
           [page](const httplib::Request&, httplib::Response& res) { res.set_redirect(page); });
  return true;
}

}  // namespace server
