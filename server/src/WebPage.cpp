#include "WebPage.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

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
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".data", "application/octet-stream"},
    {".css", "text/css; charset=utf-8"},
    {".png", "image/png"},
    {".ico", "image/x-icon"},
    {".json", "application/json"},
};

const char* ContentType(const std::filesystem::path& file) {
  for (const FileType& t : kTypes)
    if (file.extension() == t.extension) return t.contentType;
  return "application/octet-stream";
}

// A relative path of plain names: no empty, "." or ".." segment, nothing hidden.
bool IsPlainPath(const std::string& relative) {
  if (relative.empty() || relative.find('\0') != std::string::npos) return false;
  std::size_t at = 0;
  while (at <= relative.size()) {
    const auto slash = relative.find('/', at);
    const std::string segment =
        relative.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
    if (segment.empty() || segment[0] == '.' || segment.find('\\') != std::string::npos) return false;
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  return true;
}

}  // namespace

std::optional<WebPage> WebPage::Open(const std::string& dir, std::string& error) {
  if (!std::filesystem::is_regular_file(std::filesystem::path(dir) / kPage)) {
    error = "--web " + dir + ": no " + kPage + " there (scripts/build-web.sh builds it)";
    return std::nullopt;
  }
  return WebPage(dir);
}

std::optional<ApiResponse> WebPage::Answer(const std::string& method, const std::string& path) const {
  const std::string mount = kMount;
  if (path != mount && path.rfind(mount + "/", 0) != 0) return std::nullopt;
  if (method != "GET" && method != "HEAD") return std::nullopt;
  if (path == mount || path == mount + "/") {
    return ApiResponse{302, "text/plain; charset=utf-8", "", {{"Location", mount + "/" + kPage}}};
  }
  const std::string relative = httplib::detail::decode_url(path.substr(mount.size() + 1), false);
  if (!IsPlainPath(relative)) return Api::Error(404, "no such file");
  const std::filesystem::path file = std::filesystem::path(dir_) / relative;
  std::ifstream in(file, std::ios::binary);
  if (!in || !std::filesystem::is_regular_file(file)) return Api::Error(404, "no such file");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // The file names carry no version: a browser asks again each time, so the page, its script
  // and its module always come from the same build.
  return ApiResponse{200,
                     ContentType(file),
                     bytes.str(),
                     {{"Cache-Control", "no-cache"}, {"X-Content-Type-Options", "nosniff"}}};
}

}  // namespace server
