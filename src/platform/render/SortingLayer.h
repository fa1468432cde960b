#pragma once
#include <string>
#include <vector>

namespace engine {

// Named drawing layers, drawn in list order. "Default" always exists; a name that is not in
// the list draws on "Default". The list is project-wide: set it once at start-up.
class SortingLayer {
 public:
  static void SetLayers(std::vector<std::string> names);  // "Default" is added first if missing
  static const std::vector<std::string>& layers();
  // Drawing rank of a layer: its place in the list.
  static int GetLayerValueFromName(const std::string& name);
  static bool Exists(const std::string& name);
};

}  // namespace engine
