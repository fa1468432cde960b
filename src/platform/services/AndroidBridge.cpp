/*
 * Records calls meant for Android classes in a list, which each engine reset empties, and then as
 * JSON lines in a file that grows across resets.
 */
#include "platform/services/AndroidBridge.h"

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace engine {
namespace {
std::vector<BridgeCall>& All() {
  static std::vector<BridgeCall> calls;
  return calls;
}

// Its initialiser runs at program start, which registers the reset without a call from elsewhere.
[[maybe_unused]] const bool kReset = [] {
  Engine::RegisterReset([] { All().clear(); });
  return true;
}();
}  // namespace

void AndroidBridge::CallStatic(const std::string& className, const std::string& method, Value::List args) {
  Value::Object line;
  line["class"] = className;
  line["method"] = method;
  // Copied here, because args is moved into the list next.
  line["args"] = args;
  All().push_back({className, method, std::move(args)});
  // Without a data folder the call is kept in memory only.
  if (Paths::DataDir().empty()) return;
  const std::filesystem::path file = std::filesystem::path(Paths::DataDir()) / "notifications.jsonl";
  std::ofstream out(file, std::ios::app);
  if (!out) {
    Log::Write("Cannot write " + file.string());
    return;
  }
  out << DumpJson(Value(std::move(line))) << '\n';
}

const std::vector<BridgeCall>& AndroidBridge::Calls() { return All(); }

void AndroidBridge::Clear() { All().clear(); }

}  // namespace engine
