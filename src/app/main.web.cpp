#include "app/App.h"
#include "platform/store/PersistentStorage.h"

// The page's game: the player's data lives in the browser (IndexedDB), loaded before the game
// starts; main returns at once and the page's animation frames run the game.
int main() {
  static char name[] = "brickshot", flag[] = "--data-dir", folder[] = "/data";
  engine::PersistentStorage::Mount(folder, [] {
    char* argv[] = {name, flag, folder, nullptr};
    app::Main(3, argv);
  });
  return 0;
}
