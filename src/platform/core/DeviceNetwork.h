#pragma once

namespace engine {

// Whether the device is on a network at all, found without sending anything (an answer may be
// up to a second old).
bool DeviceHasNetwork();

}  // namespace engine
