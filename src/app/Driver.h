#pragma once
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>

#include "platform/core/Value.h"

namespace app {

// A command failed: the reply is {"ok":false,"error":what()}.
struct DriverError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The line protocol that tests and tools play the game through (docs/driver.md).
class Driver {
 public:
  // A handler fills the reply's fields beyond "ok", or throws DriverError.
  using Handler = std::function<void(const engine::Value::Object& command, engine::Value::Object& reply)>;
  static void Register(const std::string& name, Handler handler);
  // Runs the frames of the game; set by the front end.
  static void SetFrameStepper(std::function<void()> step);
  static void StepFrame();
  // Called by `quit`: the app's quit path; the front end then exits 0.
  static void SetQuitPath(std::function<void()> quit);
  static bool quitting();

  // One command line in, one reply line out.
  static std::string HandleLine(const std::string& line);
  // Reads commands until `quit` or the end of input. Returns the exit code.
  static int Run(std::istream& in, std::ostream& out);

  static void RegisterBuiltins();
};

}  // namespace app
