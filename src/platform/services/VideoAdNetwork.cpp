/*
 * Holds the shared network in one slot; when it is empty, Current installs the scripted ads, which
 * fill it through Use.
 */
#include "platform/services/VideoAdNetwork.h"

#include "platform/services/ScriptedAds.h"

namespace engine {
namespace {
std::shared_ptr<VideoAdNetwork>& Slot() {
  static std::shared_ptr<VideoAdNetwork> network;
  return network;
}
}  // namespace

VideoAdNetwork& VideoAdNetwork::Current() {
  if (!Slot()) ScriptedAds::Install();
  return *Slot();
}

void VideoAdNetwork::Use(std::shared_ptr<VideoAdNetwork> network) { Slot() = std::move(network); }

}  // namespace engine
