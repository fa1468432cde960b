#pragma once
#include <string_view>

#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundRecipe.h"

namespace engine {

// Sound effects are made by code, so none ship as files. The clip is mono, 44100 Hz, starts and
// ends at silence (a high-pass removes any DC step, short fades guard both ends) and is scaled
// so its loudest sample is the recipe's peak. The same recipe always gives the same samples.
// A recipe with a value out of range gives a clip with no samples and a log line.
SoundClip Synthesize(const SoundRecipe& recipe, std::string_view name);

}  // namespace engine
