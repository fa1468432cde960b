#pragma once
#include <string>

// What a video watched to the end pays, by who asked for it. Each offer calls its Ask* just before
// the video, which sets its own kind's flags and clears the other offers', so a video left
// unfinished by one offer never pays another offer's reward.
class RewardRule {
 public:
  static constexpr int kShopDiamonds = 5;
  static constexpr const char* kShopToast = "You received 5 diamonds. Enjoy!";

  // A ball-size trial is being watched for, and its size ("XS", "S", "L", "XL").
  static inline bool isWatching = false;
  static inline std::string whichAdChosen;

  static void AskForContinue();
  static void AskForDoubling();
  static void AskForSizeTrial(const std::string& size);
  static void AskForDiamonds();

  // Starts the video on the service's network if one is ready; false when none is (the ad SDK's
  // path then starts a load). The caller has checked the network.
  static bool ShowVideo();

  static void Apply();
};
