#include "platform/store/PrefsTransaction.h"

#include "platform/store/PrefsDatabase.h"

namespace engine {

PrefsTransaction::PrefsTransaction() { PrefsDatabase::HoldSaves(); }

PrefsTransaction::~PrefsTransaction() { PrefsDatabase::ReleaseSaves(); }

}  // namespace engine
