#include "platform/core/DeviceNetwork.h"

#include <fstream>
#include <string>

namespace engine {

bool DeviceHasNetwork() {
  // A default route on Linux means a network is there.
  std::ifstream routes("/proc/net/route");
  std::string iface, dest;
  std::getline(routes, iface);  // header
  while (routes >> iface >> dest) {
    if (dest == "00000000" && iface != "lo") return true;
    std::getline(routes, iface);
  }
  return false;
}

}  // namespace engine
