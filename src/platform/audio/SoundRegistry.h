#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundRecipe.h"

namespace engine {

// The sounds the game names, each by its recipe. The game registers them from static
// initialisers, so they are all known before anything plays; nothing is synthesised until a
// clip is needed (AudioClip::Get). A second claim on a name, or an empty name, is refused with a
// log line: the first recipe keeps it.
void RegisterSound(std::string name, SoundRecipe recipe);

// Every registered name, in the order registered.
const std::vector<std::string>& RegisteredSoundNames();

// The registered sound of that name; an unknown name gives a clip with no samples.
SoundClip Synthesize(std::string_view name);

}  // namespace engine
