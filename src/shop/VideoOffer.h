#pragma once
#include <string>

// The rewarded-video offers of the windows (the shop's diamonds, the size trials): the network
// test, then a video if one is ready (RewardRule pays it). Without a ready video nothing changes.
class VideoOffer {
 public:
  static void ForDiamonds();
  static void ForSizeTrial(const std::string& size);
};
