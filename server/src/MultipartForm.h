#pragma once

#include <map>
#include <string>

namespace server {

// The fields of a multipart/form-data body: each part's name and content. `contentType` is the
// request's Content-Type (it carries the boundary). Answers false, adding nothing, when the body
// is not such a form.
bool ParseMultipartForm(const std::string& contentType, const std::string& body,
                        std::multimap<std::string, std::string>& fields);

}  // namespace server
