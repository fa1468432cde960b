#include "HttpRoutes.h"

#include <httplib.h>

#include <cctype>
#include <iostream>

#include "Api.h"

namespace server {
namespace {

ApiRequest ToApiRequest(const httplib::Request& req) {
  ApiRequest request;
  request.method = req.method;
  request.path = req.target.substr(0, req.target.find('?'));
  request.host = req.get_header_value("Host");
  request.forwardedProto = req.get_header_value("X-Forwarded-Proto");
  request.body = req.body;
  request.peer = req.remote_addr;
  for (const auto& [name, value] : req.headers) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    request.headers.emplace(std::move(lower), value);
  }
  // The library folds query and form fields together; the handlers keep them apart.
  const auto question = req.target.find('?');
  if (question != std::string::npos)
    httplib::detail::parse_query_text(req.target.substr(question + 1), request.query);
  if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0)
    httplib::detail::parse_query_text(req.body, request.form);
  for (const auto& [name, file] : req.files) request.form.emplace(name, file.content);
  return request;
}

void Answer(const ApiResponse& answer, httplib::Response& res) {
  res.status = answer.status;
  for (const auto& [name, value] : answer.headers) res.set_header(name, value);
  res.set_content(answer.body, answer.contentType);
}

}  // namespace

void InstallRoutes(httplib::Server& http, const Api& api) {
  const auto handler = [&api](const httplib::Request& req, httplib::Response& res) {
    Answer(api.Handle(ToApiRequest(req)), res);
  };
  http.Get(".*", handler);
  http.Post(".*", handler);
  http.set_payload_max_length(Api::kMaxBodyBytes);
  http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;
    const char* message = res.status == 413   ? "body over the limit"
                          : res.status == 404 ? "no such endpoint"
                                              : "malformed request";
    Answer(Api::Error(res.status, message), res);
  });
  http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      std::cerr << "request failed: " << e.what() << std::endl;
    } catch (...) {
      std::cerr << "request failed" << std::endl;
    }
    Answer(Api::Error(500, "internal error"), res);
  });
}

}  // namespace server
