/*
 * Cuts a form body at its boundary and collects each part's name and content. Parameter reads both
 * the boundary from the content type and the name from a part's Content-Disposition line. Parts
 * wait in a local list and move to the caller's map only after the closing delimiter, so a body
 * that fails halfway adds nothing.
 */
#include "MultipartForm.h"

#include <string_view>
#include <utility>
#include <vector>

namespace server {
namespace {

std::string LowerCopy(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// The value of `key=` among the ";"-separated parameters of a header value, unquoted.
std::string Parameter(std::string_view value, std::string_view key) {
  // The search runs on the lowered copy but the cut is made in the original: lowering ASCII
  // letters shifts no position, and a boundary must keep its case.
  const std::string lower = LowerCopy(value);
  std::size_t at = 0;
  while ((at = lower.find(key, at)) != std::string::npos) {
    // Looking for name in filename="a" hits at offset 4, right after an "e", so it is passed over.
    const bool starts = at == 0 || lower[at - 1] == ';' || lower[at - 1] == ' ';
    const std::size_t equals = at + key.size();
    if (starts && equals < lower.size() && lower[equals] == '=') {
      std::string_view rest = value.substr(equals + 1);
      if (!rest.empty() && rest.front() == '"') {
        const auto close = rest.find('"', 1);
        return close == std::string_view::npos ? std::string() : std::string(rest.substr(1, close - 1));
      }
      return std::string(rest.substr(0, rest.find(';')));
    }
    at = equals;
  }
  return {};
}

}  // namespace

bool ParseMultipartForm(const std::string& contentType, const std::string& body,
                        std::multimap<std::string, std::string>& fields) {
  if (LowerCopy(contentType).rfind("multipart/form-data", 0) != 0) return false;
  const std::string boundary = Parameter(contentType, "boundary");
  if (boundary.empty()) return false;
  const std::string delimiter = "--" + boundary;
  std::vector<std::pair<std::string, std::string>> parts;
  std::size_t at = body.find(delimiter);
  if (at == std::string::npos) return false;
  while (true) {
    at += delimiter.size();
    if (body.compare(at, 2, "--") == 0) break;
    if (body.compare(at, 2, "\r\n") != 0) return false;
    // Searching from the CRLF after the delimiter lets a part without headers match at once; its
    // name stays empty and the form is refused.
    const std::size_t headersEnd = body.find("\r\n\r\n", at);
    if (headersEnd == std::string::npos) return false;
    std::string name;
    std::size_t line = at + 2;
    while (line < headersEnd) {
      const std::size_t end = body.find("\r\n", line);
      const std::string_view header(body.data() + line, end - line);
      if (LowerCopy(header.substr(0, header.find(':'))) == "content-disposition")
        name = Parameter(header.substr(header.find(':') + 1), "name");
      line = end + 2;
    }
    const std::size_t contentStart = headersEnd + 4;
    // The CRLF before a delimiter is part of it, not of the content; stepping over those 2 bytes
    // puts the position back on the dashes.
    const std::size_t next = body.find("\r\n" + delimiter, contentStart);
    if (next == std::string::npos || name.empty()) return false;
    parts.emplace_back(std::move(name), body.substr(contentStart, next - contentStart));
    at = next + 2;
  }
  for (auto& [name, content] : parts) fields.emplace(std::move(name), std::move(content));
  return true;
}

}  // namespace server
