#pragma once
#include "platform/core/Behaviour.h"

// A placeholder ad holder: it never loads anything.
class AdManager2 : public engine::Behaviour {
 public:
  bool adLoaded = false;
  void Start() override { adLoaded = false; }
  void LoadAd() {}
  bool IsAdLoaded() { return adLoaded; }
};
