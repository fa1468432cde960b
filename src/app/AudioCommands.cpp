#include "app/AudioCommands.h"

#include "app/Driver.h"
#include "platform/audio/Audio.h"

namespace app {

void RegisterAudioCommands() {
  Driver::Register("sounds", [](const nlohmann::json&, nlohmann::json& reply) {
    reply["sounds"] = engine::Audio::PlayedNames();
  });
}

}  // namespace app
