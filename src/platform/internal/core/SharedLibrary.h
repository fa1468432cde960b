#pragma once
#include <string>

namespace engine {

// A library opened by the game itself when it first needs it, rather than by the loader at
// launch, where it and everything it links would cost every start, also the many that never
// use it. It stays open for the life of the process: its clean-up calls may run late at exit.
class SharedLibrary {
 public:
  // Opens the library `file` (a name the system's loader finds); false with the loader's reason,
  // which names the file.
  bool Open(const char* file, std::string& error);
  // Sets `function` to the library's function `symbol`; false, with the name in `error`, when
  // the library has none (an older version).
  template <class F>
  bool Find(F& function, const char* symbol, std::string& error) {
    function = reinterpret_cast<F>(Address(symbol, error));
    return function != nullptr;
  }

 private:
  void* Address(const char* symbol, std::string& error);

  void* handle_ = nullptr;
  std::string file_;
};

// A library's table of functions, filled once by `fill(library, table, error)` on the first call
// from any thread; nullptr, with the reason in `error`, when the library is missing or lacks one.
template <class Table, class Fill>
const Table* LoadedOnce(std::string& error, Fill fill) {
  static std::string failure;
  static const Table* loaded = [&]() -> const Table* {
    static Table table;
    SharedLibrary library;
    return fill(library, table, failure) ? &table : nullptr;
  }();
  if (!loaded) error = failure;
  return loaded;
}

}  // namespace engine
