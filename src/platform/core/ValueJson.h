#pragma once
// Engine-side only: game code never sees the JSON library.
#include <nlohmann/json.hpp>

#include "platform/core/Value.h"

namespace engine {

nlohmann::json ToJson(const Value& v);
Value FromJson(const nlohmann::json& j);

}  // namespace engine
