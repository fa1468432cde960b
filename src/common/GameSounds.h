#pragma once
// The game's sound effects: recipes for the engine's synthesiser, registered by name at start-up
// (GameSounds.cpp), so no sound ships as a file. Sources take their clip with
// engine::AudioClip::Get(GameSounds::kHit).
#include <array>
#include <string_view>

struct GameSounds {
  static constexpr std::string_view kHit = "hit";  // a ball hits a block; short, it repeats fast
  static constexpr std::string_view kExplosion = "explosion";
  static constexpr std::string_view kPickup = "pickup";  // an extra ball collected
  static constexpr std::string_view kLaser = "laser";
  static constexpr std::string_view kWarning = "warning";  // the board reaches the warning zone
  static constexpr std::string_view kFloor = "floor";      // the first ball back on the floor
  static constexpr std::string_view kWin = "win";
  static constexpr std::string_view kFail = "fail";
  static constexpr std::string_view kButton = "button";
  static constexpr std::string_view kLevelStart = "levelStart";
  static constexpr std::string_view kStar = "star";
  static constexpr std::string_view kCoin = "coin";

  // Breaks in one volley: each break plays the next step up, the last step repeats.
  static constexpr std::array<std::string_view, 10> kChain{"chain1", "chain2", "chain3", "chain4", "chain5",
                                                           "chain6", "chain7", "chain8", "chain9", "chain10"};

  // In the order they are registered and made beside the game, the volley's first (the chain's
  // steps after them).
  static constexpr std::array kAll{kHit, kExplosion, kPickup, kLaser,      kWarning, kFloor,
                                   kWin, kFail,      kButton, kLevelStart, kStar,    kCoin};
};
