#include "app/Driver.h"

#include <iostream>
#include <map>

#include "platform/core/Engine.h"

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
  nlohmann::json reply = nlohmann::json::object();
  auto fail = [&](const std::string& e) {
    nlohmann::json r = {{"ok", false}, {"error", e}};
    return r.dump();
  };
  nlohmann::json cmd = nlohmann::json::parse(line, nullptr, false);
  if (cmd.is_discarded()) return fail("malformed JSON line");
  if (!cmd.is_object()) return fail("a command must be a JSON object");
  auto it = cmd.find("cmd");
  if (it == cmd.end() || !it->is_string()) return fail("missing \"cmd\" (a string)");
  std::string name = it->get<std::string>();
  auto h = S().handlers.find(name);
  if (h == S().handlers.end()) return fail("unknown command: " + name);
  try {
    h->second(cmd, reply);
  } catch (const DriverError& e) {
    return fail(e.what());
  } catch (const nlohmann::json::exception& e) {
    return fail(std::string("bad arguments for ") + name + ": " + e.what());
  } catch (const std::exception& e) {
    return fail(name + " failed: " + e.what());
  }
  if (name == "quit") {
    S().quitting = true;
    if (S().quit) S().quit();
  }
  nlohmann::json out = {{"ok", true}};
  for (auto& [k, v] : reply.items()) out[k] = v;
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int Driver::Run(std::istream& in, std::ostream& out) {
  std::string line;
  while (!S().quitting && std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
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
