/*
 * Maps each name to its recipe, with the names also in a vector because the map sorts them and
 * loses the order of registration. A lookup synthesises afresh on each call; no clip is kept here.
 */
#include "platform/audio/SoundRegistry.h"

#include <map>
#include <utility>

#include "platform/audio/SoundSynth.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
struct Registry {
  std::map<std::string, SoundRecipe, std::less<>> recipes;
  std::vector<std::string> names;
};

// Built on first use: registrations run from other files' static initialisers.
Registry& TheRegistry() {
  static Registry r;
  return r;
}
}  // namespace

void RegisterSound(std::string name, SoundRecipe recipe) {
  Registry& r = TheRegistry();
  if (name.empty() || r.recipes.contains(name)) {
    Log::Write("Sound: cannot register \"" + name + "\": the name is empty or taken");
    return;
  }
  // Copied before the next line moves the name away; the other way round, the list would get a
  // moved-from string.
  r.names.push_back(name);
  r.recipes.emplace(std::move(name), std::move(recipe));
}

const std::vector<std::string>& RegisteredSoundNames() { return TheRegistry().names; }

SoundClip Synthesize(std::string_view name) {
  const auto& recipes = TheRegistry().recipes;
  if (auto it = recipes.find(name); it != recipes.end()) return Synthesize(it->second, name);
  SoundClip empty;
  empty.name = std::string(name);
  return empty;
}

}  // namespace engine
