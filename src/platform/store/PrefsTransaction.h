#pragma once

namespace engine {

// Makes every save asked for while it lives one commit, made when the outermost one ends: a
// flow whose steps save on their own (a payment, then the snapshot of what it bought) lands
// whole or not at all. Scopes nest; main thread only.
//   { PrefsTransaction one; Pay(); GiveWhatItBuys(); }  // one commit here
class PrefsTransaction {
 public:
  PrefsTransaction();
  ~PrefsTransaction();
  PrefsTransaction(const PrefsTransaction&) = delete;
  PrefsTransaction& operator=(const PrefsTransaction&) = delete;
};

}  // namespace engine
