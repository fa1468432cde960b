#pragma once

namespace engine {

// The ad SDK and the video network as a player at a desktop sees them: house ads on the
// AdScreen that load after a short delay, a banner strip, an interstitial card with a close
// button after 2 s, and video cards with a countdown and a skip button. Every call and outcome
// is recorded in AdCalls, as the scripted ones do.
struct DesktopAds {
  static constexpr float kDefaultLoadSeconds = 0.8f;
  static constexpr float kDefaultVideoSeconds = 5.0f;
  // From the settings "desktopAdLoadMs" and "desktopAdVideoSeconds" at Install.
  static inline float loadSeconds = kDefaultLoadSeconds;
  static inline float videoSeconds = kDefaultVideoSeconds;
  // Makes the desktop ad SDK and video network current and puts the AdScreen on screen.
  static void Install();
  // Back to the scripted ones, the AdScreen off (tests).
  static void Uninstall();
};

}  // namespace engine
