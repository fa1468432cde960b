#pragma once
#include <functional>
#include <string>

namespace engine {

// Where the data folder really lives. On a desktop it is a folder on disk and a commit is on
// disk when it returns. In a browser the folder is a copy in memory of the page's IndexedDB:
// it is loaded before the game starts and written back after every commit.
class PersistentStorage {
 public:
  // Makes `folder` the persistent data folder, then calls `ready` (at once on a desktop; once
  // the browser has handed the saved files over on the web, even when it could not).
  static void Mount(const std::string& folder, std::function<void()> ready);
  // Writes the folder's changes through to lasting storage (nothing to do on a desktop).
  static void Flush();
};

}  // namespace engine
