/*
 * Ends a loan by clearing its marker and restoring the default size together, so a repeated call
 * finds nothing to do.
 */
#include "level/LentBallSize.h"

#include "common/BallSizes.h"
#include "common/DataString.h"
#include "platform/store/ObscuredPrefs.h"

void LentBallSize::End() {
  using engine::ObscuredPrefs;
  if (ObscuredPrefs::GetInt(DataString::mustRevert) != 1) return;
  ObscuredPrefs::SetInt(DataString::mustRevert, 0);
  ObscuredPrefs::SetString(DataString::selectedSize, BallSizes::kDefault);
  ObscuredPrefs::Save();
}
