/*
 * Answers the driver's "sounds" command with the list Audio::PlayedNames() gives when the command
 * arrives.
 */
#include "app/AudioCommands.h"

#include "app/Driver.h"
#include "platform/audio/Audio.h"

namespace app {

void RegisterAudioCommands() {
  Driver::Register("sounds", [](const engine::Value::Object&, engine::Value::Object& reply) {
    reply["sounds"] = engine::ToValue(engine::Audio::PlayedNames());
  });
}

}  // namespace app
