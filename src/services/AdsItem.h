#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace engine::ui {
class Image;
}
namespace MoreApp {
class AdsItemType1;
}

// One slot of the promotion window: waits (loading indicator) until its entry's picture has
// arrived, then shows it and opens the entry's store page on a tap.
class AdsItem : public engine::Behaviour {
 public:
  int imageindex = 0;  // 0 the large entry, 1 and 2 the small ones, 3 the further app
  engine::GameObject* Loading = nullptr;
  engine::ui::Image* AppImage = nullptr;
  engine::ui::Image* download = nullptr;
  std::string AppStoreUrl;
  bool isLoaded = false;
  bool isdone = false;

  void Update() override;
  void ImageClick();
  void SetInfo(const MoreApp::AdsItemType1& ads);
  void CheckIndex();
};
