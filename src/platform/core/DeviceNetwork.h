#pragma once

namespace engine {

// Whether the device is on a network at all, found without sending anything.
bool DeviceHasNetwork();

}  // namespace engine
