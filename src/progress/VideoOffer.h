#pragma once

// The rewarded-video offers of the windows (the shop's diamonds, the size trials). The offer sets
// its flags (RewardRule::AskFor...) and then asks here.
class VideoOffer {
 public:
  // A video network exists in this build.
  static bool NetworkExists();
  // The network test first: without a network the no-internet window opens and false comes
  // back. Otherwise true when a video has started.
  static bool Ask();
};
