/*
 * Reads files below the data folder and prepares what is needed to serve them: a stamp to notice
 * changes, a content type, and JSON whose local paths are made absolute. Failures come back as a
 * status or an empty optional, so the caller chooses the answer. AbsoluteAddresses parses a
 * document, lets Rewrite change its strings in place and writes it out again; whenever one of the
 * first two steps fails, the original text is returned instead.
 */
#include "DataFiles.h"

#include <sys/stat.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace server {
namespace {

// Room for a hostile-but-honest test document; the game caps what it reads on its own side.
constexpr std::size_t kMaxFileBytes = 32u << 20;
constexpr std::size_t kMaxHostLength = 255;

// Writing JSON back recurses once per level: past this depth the document goes out untouched.
constexpr std::size_t kMaxRewriteDepth = 256;

// False when the document nests too deep to be written back.
bool Rewrite(nlohmann::json& value, const std::string& prefix) {
  // An explicit stack instead of recursion, so the nesting of the document cannot exhaust the call
  // stack. The stored pointers stay valid because only string values are replaced and no array or
  // object changes its size.
  std::vector<std::pair<nlohmann::json*, std::size_t>> pending{{&value, 0}};
  while (!pending.empty()) {
    auto [node, depth] = pending.back();
    pending.pop_back();
    // The root has depth 0. Some strings may already be changed when this gives up, so the caller
    // must drop the parsed value.
    if (depth > kMaxRewriteDepth) return false;
    if (node->is_string()) {
      const auto& text = node->get_ref<const std::string&>();
      if (!text.empty() && text[0] == '/' && (text.size() == 1 || text[1] != '/')) *node = prefix + text;
    } else if (node->is_structured()) {
      for (auto& child : *node) pending.emplace_back(&child, depth + 1);
    }
  }
  return true;
}

}  // namespace

DataFiles::File DataFiles::Read(const std::string& relative) const {
  // Opening at the end lets tellg give the size, which is checked before any memory is taken for
  // the content.
  std::ifstream in(dataDir_ + "/" + relative, std::ios::binary | std::ios::ate);
  if (!in) return {Status::kMissing, {}};
  const std::streamoff size = in.tellg();
  if (size < 0) return {Status::kUnreadable, {}};
  if (static_cast<std::size_t>(size) > kMaxFileBytes) return {Status::kTooLarge, {}};
  File file{Status::kOk, std::string(static_cast<std::size_t>(size), '\0')};
  in.seekg(0);
  // A file that shrank since its size was taken ends the read early and is reported as unreadable,
  // not returned half filled.
  if (!in.read(file.bytes.data(), size)) return {Status::kUnreadable, {}};
  return file;
}

std::optional<DataFiles::Stamp> DataFiles::StampOf(const std::string& relative) const {
  struct stat info {};
  // A folder or other special file counts as missing here, just as a failed stat does.
  if (::stat((dataDir_ + "/" + relative).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  const auto ns = [](const timespec& t) { return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec; };
  return Stamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
               static_cast<std::uint64_t>(info.st_size), ns(info.st_mtim), ns(info.st_ctim)};
}

std::string DataFiles::ContentTypeOf(const std::string& name) {
  const auto dot = name.rfind('.');
  std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  // The cast matters: tolower is undefined for a negative char, which a byte above 127 can be.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == "png") return "image/png";
  if (extension == "jpg" || extension == "jpeg") return "image/jpeg";
  if (extension == "gif") return "image/gif";
  if (extension == "webp") return "image/webp";
  if (extension == "bmp") return "image/bmp";
  if (extension == "svg") return "image/svg+xml";
  return "application/octet-stream";
}

bool DataFiles::IsSafeHost(const std::string& host) {
  if (host.empty() || host.size() > kMaxHostLength) return false;
  std::size_t at = 0;
  if (host[0] == '[') {
    const auto close = host.find(']');
    // A close at index 1 is "[]", an address with nothing in it.
    if (close == std::string::npos || close == 1) return false;
    for (std::size_t i = 1; i < close; ++i) {
      const char c = host[i];
      if (!(std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.')) return false;
    }
    at = close + 1;
  } else {
    while (at < host.size() && host[at] != ':') {
      const char c = host[at];
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')) return false;
      ++at;
    }
    if (at == 0) return false;
  }
  if (at == host.size()) return true;
  // What follows the name must be a colon and one to five characters: "h:8080" leaves four, while
  // "h:" is refused.
  if (host[at] != ':' || at + 1 == host.size() || host.size() - at - 1 > 5) return false;
  for (std::size_t i = at + 1; i < host.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(host[i]))) return false;
  }
  return true;
}

std::string DataFiles::AbsoluteAddresses(const std::string& document, const std::string& origin) {
  nlohmann::json parsed = nlohmann::json::parse(document, nullptr, false);
  if (parsed.is_discarded()) return document;
  if (!Rewrite(parsed, origin)) return document;
  // The replace handler puts U+FFFD in place of bytes that are not UTF-8, where the default one
  // would throw.
  return parsed.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace server
