/*
 * Calls `ready` before Mount returns; Flush has nothing to do.
 */
#include "platform/store/PersistentStorage.h"

namespace engine {

void PersistentStorage::Mount(const std::string&, std::function<void()> ready) { ready(); }

void PersistentStorage::Flush() {}

}  // namespace engine
