#pragma once

// The rewarded-video offers of the windows (the shop's diamonds, the size trials). They go
// through the ad service's video steps; until a video network is built in, none is ready, so an
// offer does nothing and the windows hide its button.
class VideoOffer {
 public:
  // A video network exists in this build.
  static bool NetworkExists();
  // The network test first: without a network the no-internet window opens and false comes
  // back. Otherwise true when a video has been asked for.
  static bool Ask();
};
