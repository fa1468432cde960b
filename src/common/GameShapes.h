#pragma once
#include "platform/render/ShapeArt.h"

// The game's interface pictures (rewards, the map, frames, icons), drawn by code and registered
// with the engine's shapes at start-up, as the pieces' are (PieceArt). White (or grey shades) for
// tinting, but Star and Diamond, whose colours are the point.
struct GameShapes {
  static constexpr engine::Shape Glow{engine::Shape::kFirstGameId +
                                      64};  // soft radial glow, zero at the canvas edge
  static constexpr engine::Shape Star{engine::Shape::kFirstGameId + 65};  // gold, faceted
  static constexpr engine::Shape StarOff{engine::Shape::kFirstGameId +
                                         66};  // the same star in grey shades, for an unearned star (tint it)
  static constexpr engine::Shape Diamond{engine::Shape::kFirstGameId + 67};  // cyan and blue facets
  static constexpr engine::Shape Lock{engine::Shape::kFirstGameId +
                                      68};  // padlock: white body, grey shackle and keyhole
  static constexpr engine::Shape Button{
      engine::Shape::kFirstGameId +
      69};  // rounded rectangle face (corner 0.22) over a darker bottom lip of 0.08
  static constexpr engine::Shape Frame{engine::Shape::kFirstGameId +
                                       70};  // outline of Panel: corner 0.2, line 0.06
  static constexpr engine::Shape Ribbon{engine::Shape::kFirstGameId + 71};  // banner with folded tails
  static constexpr engine::Shape Ring{engine::Shape::kFirstGameId +
                                      72};  // circle outline, line 0.1 of the side
  static constexpr engine::Shape Dot{engine::Shape::kFirstGameId +
                                     73};  // small disc with a soft halo: aiming guide
  static constexpr engine::Shape Bar{engine::Shape::kFirstGameId + 74};
  static constexpr engine::Shape IconPause{engine::Shape::kFirstGameId + 75};
  static constexpr engine::Shape IconPlay{engine::Shape::kFirstGameId + 76};
  static constexpr engine::Shape IconHome{engine::Shape::kFirstGameId + 77};
  static constexpr engine::Shape IconRetry{engine::Shape::kFirstGameId + 78};
  static constexpr engine::Shape IconNext{engine::Shape::kFirstGameId + 79};  // arrow to the right
  static constexpr engine::Shape IconBack{engine::Shape::kFirstGameId + 80};  // arrow to the left
  static constexpr engine::Shape IconSoundOn{engine::Shape::kFirstGameId + 81};
  static constexpr engine::Shape IconSoundOff{engine::Shape::kFirstGameId + 82};
  static constexpr engine::Shape IconSettings{engine::Shape::kFirstGameId + 83};
  static constexpr engine::Shape IconShop{engine::Shape::kFirstGameId + 84};
  static constexpr engine::Shape IconPlus{engine::Shape::kFirstGameId + 85};
  static constexpr engine::Shape IconCheck{engine::Shape::kFirstGameId + 86};
  static constexpr engine::Shape IconVideo{engine::Shape::kFirstGameId + 87};
  static constexpr engine::Shape IconHelp{engine::Shape::kFirstGameId + 88};
  static constexpr engine::Shape IconTrophy{engine::Shape::kFirstGameId + 89};
  static constexpr engine::Shape IconGift{engine::Shape::kFirstGameId + 90};
  static constexpr engine::Shape IconHand{engine::Shape::kFirstGameId + 91};
  static constexpr engine::Shape IconBolt{engine::Shape::kFirstGameId + 92};
  static constexpr engine::Shape IconFastForward{engine::Shape::kFirstGameId + 93};
  static constexpr engine::Shape IconArrowDown{engine::Shape::kFirstGameId +
                                               94};  // arrow down onto a floor line: call the balls back
  static constexpr engine::Shape IconNoInternet{engine::Shape::kFirstGameId + 95};
  static constexpr engine::Shape IconMoreGames{engine::Shape::kFirstGameId + 96};
};
