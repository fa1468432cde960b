#pragma once

namespace app {

// The driver's audio command: "sounds", the names of the clips played so far this run.
void RegisterAudioCommands();

}  // namespace app
