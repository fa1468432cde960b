#pragma once
#include <string>

#include "platform/services/VideoAdNetwork.h"

// What the video network's controller and its demo ask of the network, each call guarded and
// logged under `who`.
namespace VideoNetworkCalls {
bool Ready(const char* who, const std::string& zone);
bool Showing(const char* who);
// Logs how a video ended; true when it was watched to the end (the one ending that pays).
bool LogResult(engine::ShowResult result);
}  // namespace VideoNetworkCalls
