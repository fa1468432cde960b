/*
 * Turns a parsed request into the form the handlers take and their answer into the bytes of an
 * HTTP/1.1 response. Answer ties the two together: the web page is asked first, the API handles
 * what it leaves, and a standard exception from either becomes a 500. Strings are moved along the
 * way, so the order in which fields are read matters.
 */
#include "HttpRoutes.h"

#include <httplib.h>

#include <iostream>

#include "MultipartForm.h"
#include "WebPage.h"

namespace server {
namespace {

const char* Reason(int status) {
  switch (status) {
    case 100:
      return "Continue";
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 404:
      return "Not Found";
    case 408:
      return "Request Timeout";
    case 413:
      return "Payload Too Large";
    case 414:
      return "URI Too Long";
    case 429:
      return "Too Many Requests";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      // An unlisted status gets an empty reason, which HTTP allows since clients go by the number.
      return "";
  }
}

const std::string* Header(const ApiRequest& request, const std::string& name) {
  const auto it = request.headers.find(name);
  return it == request.headers.end() ? nullptr : &it->second;
}

}  // namespace

ApiRequest ToApiRequest(HttpRequest http, const std::string& peer) {
  ApiRequest request;
  request.method = std::move(http.method);
  const auto question = http.target.find('?');
  // Without a question mark the position is npos, and substr then takes the whole target.
  request.path = http.target.substr(0, question);
  if (question != std::string::npos)
    httplib::detail::parse_query_text(http.target.substr(question + 1), request.query);
  // This has to come before the Header lookups below, which search the request's own map.
  for (auto& [name, value] : http.headers) request.headers.emplace(std::move(name), std::move(value));
  request.peer = peer;
  if (const auto* host = Header(request, "host")) request.host = *host;
  if (const auto* proto = Header(request, "x-forwarded-proto")) request.forwardedProto = *proto;
  request.body = std::move(http.body);
  const std::string* type = Header(request, "content-type");
  // A prefix test, so that a parameter such as "; charset=UTF-8" after the type does no harm.
  if (type && type->rfind("application/x-www-form-urlencoded", 0) == 0)
    httplib::detail::parse_query_text(request.body, request.form);
  else if (type)
    ParseMultipartForm(*type, request.body, request.form);
  return request;
}

std::string ResponseBytes(const ApiResponse& answer, bool head, bool close) {
  std::string bytes = "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) + "\r\n";
  bytes += "Content-Type: " + answer.contentType + "\r\n";
  // The length is that of the full body even for HEAD, where the body itself is left out below.
  bytes += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
  for (const auto& [name, value] : answer.headers) bytes += name + ": " + value + "\r\n";
  if (close) bytes += "Connection: close\r\n";
  bytes += "\r\n";
  if (!head) bytes += answer.body;
  return bytes;
}

std::string Answer(const Api& api, const WebPage* web, HttpRequest request, const std::string& peer,
                   bool close) {
  // Taken now because the request may be moved away before the response is built.
  const bool head = request.method == "HEAD";
  ApiResponse answer;
  try {
    std::optional<ApiResponse> file;
    if (web) file = web->Answer(request.method, request.target.substr(0, request.target.find('?')));
    // The request is moved only when the web page gave no answer; until then it got copies or
    // references, so the API still receives it whole.
    answer = file ? std::move(*file) : api.Handle(ToApiRequest(std::move(request), peer));
  } catch (const std::exception& e) {
    std::cerr << "request failed: " << e.what() << std::endl;
    answer = Api::Error(500, "internal error");
  }
  return ResponseBytes(answer, head, close);
}

}  // namespace server
