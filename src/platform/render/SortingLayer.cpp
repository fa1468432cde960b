/*
 * Keeps one process-wide list of layer names whose positions are the drawing ranks. SetLayers
 * replaces the whole list, so a rank looked up before it may no longer match.
 */
#include "platform/render/SortingLayer.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<std::string>& Names() {
  static std::vector<std::string> names{"Default"};
  return names;
}
}  // namespace

void SortingLayer::SetLayers(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  Names() = std::move(names);
}

const std::vector<std::string>& SortingLayer::layers() { return Names(); }

int SortingLayer::GetLayerValueFromName(const std::string& name) {
  const auto& n = Names();
  auto it = std::find(n.begin(), n.end(), name);
  // SetLayers keeps "Default" in the list, so this second search finds it and the result is a
  // valid index.
  if (it == n.end()) it = std::find(n.begin(), n.end(), "Default");
  return static_cast<int>(it - n.begin());
}

bool SortingLayer::Exists(const std::string& name) {
  const auto& n = Names();
  return std::find(n.begin(), n.end(), name) != n.end();
}

}  // namespace engine
