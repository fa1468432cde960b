#pragma once
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace engine {

struct BridgeCall {
  std::string className;
  std::string method;
  Value::List args;
};

// Static calls into Android classes. The desktop has none: each call is recorded, in memory and
// as a JSON line in notifications.jsonl in the data folder, so a schedule can be checked.
class AndroidBridge {
 public:
  static void CallStatic(const std::string& className, const std::string& method, Value::List args);
  static const std::vector<BridgeCall>& Calls();
  static void Clear();
};

}  // namespace engine
