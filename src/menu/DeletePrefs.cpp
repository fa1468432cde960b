#include "menu/DeletePrefs.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/store/PlayerPrefs.h"

void DeletePrefs::Start() {
  engine::PlayerPrefs::DeleteAll();
  // Saved at once: an erase that a crash could undo would not be an erase.
  engine::PlayerPrefs::Save();
  engine::Log::Write("DeletePrefs: every stored key was erased");
}

namespace {
const bool reflected = engine::Reflect<DeletePrefs>("DeletePrefs");
}  // namespace
