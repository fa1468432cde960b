#pragma once
#include <memory>

#include "platform/net/HttpJob.h"

namespace engine::detail {

// The one network thread: every transfer runs side by side on it (libcurl's multi interface),
// so a slow server holds up nothing but its own request. Finished jobs wait in a queue until
// the main loop collects them.
class HttpWorker {
 public:
  static void Submit(std::shared_ptr<HttpJob> job);
  // Main loop: marks finished jobs done and runs their callbacks.
  static void Collect();
  // Jobs still on the network thread or waiting to be collected.
  static int Pending();
  static uint64_t run();
};

}  // namespace engine::detail
