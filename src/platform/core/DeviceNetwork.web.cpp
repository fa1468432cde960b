#include "platform/core/DeviceNetwork.h"

#include <emscripten.h>

namespace engine {
namespace {
// clang-format off
EM_JS(int, BrowserOnline, (), { return navigator.onLine ? 1 : 0; });
// clang-format on
}  // namespace

// The browser's own answer: false only when it knows it has no network.
bool DeviceHasNetwork() { return BrowserOnline() != 0; }

}  // namespace engine
