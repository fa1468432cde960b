#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace engine {

// The game's sound effects are made by code at start-up, so none ship as files.
// Every clip is mono, 44100 Hz, starts and ends at silence and peaks a little below full
// scale. The same name always gives the same samples.
//
// Names: "hit", "explosion", "pickup", "laser", "warning", "floor", "win", "fail",
// "button", "levelStart", "star", "coin". An unknown name gives a clip with no samples.
SoundClip Synthesize(std::string_view name);

// Every name Synthesize knows, in a fixed order.
const std::vector<std::string>& SynthesizedNames();

}  // namespace engine
