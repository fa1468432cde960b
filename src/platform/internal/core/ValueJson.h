#pragma once
// Values to and from the JSON library's documents, inside the engine. Other layers use Json.h.
#include <nlohmann/json.hpp>

#include "platform/core/Value.h"

namespace engine {

nlohmann::json ToJson(const Value& v);
Value FromJson(const nlohmann::json& j);

}  // namespace engine
