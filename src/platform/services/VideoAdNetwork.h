#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class ShowResult { Finished, Skipped, Failed };

// The video ad network: it loads its own videos once initialised.
class VideoAdNetwork {
 public:
  virtual ~VideoAdNetwork() = default;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsReady(const std::string& placement) = 0;  // "" is the default placement
  // `result` may be empty (show without options).
  virtual void Show(const std::string& placement, std::function<void(ShowResult)> result) = 0;
  virtual bool IsShowing() = 0;

  static VideoAdNetwork& Current();
  static void Use(std::shared_ptr<VideoAdNetwork> network);
};

}  // namespace engine
