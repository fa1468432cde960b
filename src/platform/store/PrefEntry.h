#pragma once
#include <string>
#include <variant>

#include "platform/core/Color32.h"

namespace engine {

// A stored value keeps its type: a read of another type gives the reader's default.
using PrefValue = std::variant<int, float, std::string, Color32>;

// One decoded entry of either store, as handed to the driver.
struct PrefEntry {
  std::string key;
  PrefValue value;
  bool operator==(const PrefEntry&) const = default;
};

}  // namespace engine
