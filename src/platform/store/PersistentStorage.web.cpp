// The data folder on the page's IndexedDB, through Emscripten's IDBFS: the saved files are
// copied into memory before the game starts (in one tab only), and every commit is copied back. One
// write-back runs at a time; a commit during one asks for another after it, so the last commit always lands.
// `Module.brickshotStorage` tells the page (and its tests) how far the writes are.
#include "platform/store/PersistentStorage.h"

#include <emscripten.h>

#include <utility>

#include "platform/core/Log.h"

namespace engine {
namespace {
std::function<void()>& Ready() {
  static std::function<void()> ready;
  return ready;
}

// clang-format off
EM_JS(void, MountStorage, (const char* folder), {
  const path = UTF8ToString(folder);
  try {
    FS.mkdirTree(path);
  } catch (e) {
  }
  Module.brickshotStorage = {folder : path, writes : 0, written : 0, busy : false, again : false};
  try {
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    console.error("Storage: cannot mount " + path + ": " + e);
  }
  const load = function() {
    FS.syncfs(true, function(error) {
      if (error) console.error("Storage: the saved files could not be read: " + error);
      _brickshot_storage_ready(error ? 0 : 1);
    });
  };
  // One tab at a time plays on the saved data, as one process on a desktop's data folder; the
  // lock goes with the tab. A page that is no secure context has no locks and plays anyway.
  let started = false;
  const start = function() {
    if (!started) load();
    started = true;
  };
  if (!navigator.locks) return start();
  try {
    navigator.locks
        .request("brickshot-data", {ifAvailable : true}, function(lock) {
          if (!lock) {
            if (Module.onGameBusy) Module.onGameBusy();
            return;
          }
          start();
          return new Promise(function() {});
        })
        .catch(start);  // refused outright (an opaque origin): play without the lock
  } catch (e) {
    start();
  }
});
// clang-format on

// clang-format off
EM_JS(void, WriteBack, (), {
  const s = Module.brickshotStorage;
  if (!s) return;
  s.writes++;
  if (s.busy) {
    s.again = true;
    return;
  }
  s.busy = true;
  const run = function() {
    const upTo = s.writes;
    FS.syncfs(false, function(error) {
      if (error) console.error("Storage: the saved files could not be written: " + error);
      else s.written = upTo;
      if (s.again) {
        s.again = false;
        run();
      } else {
        s.busy = false;
      }
    });
  };
  run();
});
// clang-format on
}  // namespace

void PersistentStorage::Mount(const std::string& folder, std::function<void()> ready) {
  Ready() = std::move(ready);
  MountStorage(folder.c_str());
}

void PersistentStorage::Flush() { WriteBack(); }

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void brickshot_storage_ready(int loaded) {
  if (!loaded)
    engine::Log::Write("Storage: the browser's saved data could not be read; the game starts without it");
  auto ready = std::move(engine::Ready());
  if (ready) ready();
}
