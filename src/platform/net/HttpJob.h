#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace engine::detail {

enum class HttpBody { Text, Picture };
enum class HttpOutcome { InProgress, Success, ConnectionError, ProtocolError };

// One request, shared by the game's handle and the worker. The worker writes the answer, then
// hands the job back under the queue's lock; the main loop marks it done, so the game reads
// the answer only on the main thread and only after the worker has let go of it.
struct HttpJob {
  // What to send (set before the job is queued, then only read).
  std::string url;
  std::string method = "GET";
  std::string contentType;
  std::string payload;
  HttpBody body = HttpBody::Text;
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 15000;
  long maxRedirects = 3;
  size_t bodyLimit = 1u << 20;
  int maxPictureSide = 4096;
  uint64_t run = 0;  // the run that asked; a later run gets no callbacks of it

  // The answer (written by the worker, read after `done`).
  HttpOutcome outcome = HttpOutcome::InProgress;
  long status = 0;
  std::string error;
  std::string text;
  Image picture;

  bool done = false;                           // main thread only
  std::function<void(const HttpJob&)> onDone;  // main thread only
};

}  // namespace engine::detail
