#pragma once
#include <string>

#include "platform/net/HttpJob.h"

namespace engine::detail {

// Fills a job's answer from a finished transfer's status and body, the same way for every
// back end: HTTP errors keep their text, a picture is checked against the job's limits and
// decoded.
void SetAnswer(HttpJob& job, long status, std::string body);

}  // namespace engine::detail
