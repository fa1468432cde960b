#include "app/Driver.h"

#include <iostream>
#include <map>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"

namespace app {
namespace {
struct State {
  std::map<std::string, Driver::Handler> handlers;
  std::function<void()> step;
  std::function<void()> quit;
  bool quitting = false;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void Driver::Register(const std::string& name, Handler handler) { S().handlers[name] = std::move(handler); }
void Driver::SetFrameStepper(std::function<void()> step) { S().step = std::move(step); }
void Driver::StepFrame() {
  if (S().step) S().step();
}
void Driver::SetQuitPath(std::function<void()> quit) { S().quit = std::move(quit); }
bool Driver::quitting() { return S().quitting; }

std::string Driver::HandleLine(const std::string& line) {
  using engine::Value;
  auto fail = [](const std::string& e) {
    Value::Object r;
    r["ok"] = false;
    r["error"] = e;
    return engine::DumpJson(std::move(r));
  };
  // A client waits for one reply a line, blank ones too.
  if (line.find_first_not_of(" \t\r") == std::string::npos)
    return fail("empty line: a command is one JSON object");
  std::optional<Value> cmd = engine::ParseJson(line);
  if (!cmd) return fail("malformed JSON line");
  if (!cmd->isObject()) return fail("a command must be a JSON object");
  const Value::Object& fields = cmd->asObject();
  auto it = fields.find("cmd");
  if (it == fields.end() || !it->second.isString()) return fail("missing \"cmd\" (a string)");
  const std::string name = it->second.asString();
  auto h = S().handlers.find(name);
  if (h == S().handlers.end()) return fail("unknown command: " + name);
  Value::Object reply;
  try {
    // What the command destroys or loads happens when it is done, as at a frame's end.
    engine::FrameScope scope;
    h->second(fields, reply);
  } catch (const DriverError& e) {
    return fail(e.what());
  } catch (const std::exception& e) {
    return fail(name + " failed: " + e.what());
  }
  if (name == "quit") {
    S().quitting = true;
    if (S().quit) S().quit();
  }
  reply["ok"] = true;
  return engine::DumpJson(Value(std::move(reply)));
}

int Driver::Run(std::istream& in, std::ostream& out) {
  std::string line;
  while (!S().quitting && std::getline(in, line)) {
    out << HandleLine(line) << '\n';
    out.flush();
    // The game quit itself during the command (the quit confirmation): the reply is out, now
    // the app's quit path, then the exit.
    if (!S().quitting && engine::Engine::quitRequested()) {
      S().quitting = true;
      if (S().quit) S().quit();
    }
  }
  if (!S().quitting && S().quit) S().quit();  // the end of input closes the app like a quit
  return 0;
}

}  // namespace app
