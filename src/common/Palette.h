#pragma once
// The game's colours (0xRRGGBB), in one place: deep night background, bright flat blocks.

namespace palette {

inline constexpr unsigned kBackground = 0x141A2E;
inline constexpr unsigned kBoardPanel = 0x1C2440;
inline constexpr unsigned kWall = 0x2A3558;
inline constexpr unsigned kBlockRed = 0xFF4D5E;
inline constexpr unsigned kBlockBlue = 0x3D8BFF;
inline constexpr unsigned kBlockGreen = 0x2ED47A;
inline constexpr unsigned kBlockPurple = 0x9B5CFF;
inline constexpr unsigned kBlockOrange = 0xFF9233;
inline constexpr unsigned kBlockPink = 0xFF5CB8;
inline constexpr unsigned kBlockLightYellow = 0xFFE78A;
inline constexpr unsigned kBlockYellow = 0xFFC93D;
inline constexpr unsigned kBlockText = 0xFFFFFF;
inline constexpr unsigned kBlockTextDark = 0x4A3300;  // numbers on the two yellows
inline constexpr unsigned kBombMark = 0x1A1F33;
inline constexpr unsigned kLaser = 0x4DF2FF;
inline constexpr unsigned kExtraBall = 0x7CFF6B;
inline constexpr unsigned kDeflector = 0xFFB13D;
inline constexpr unsigned kAimLine = 0xFFFFFF;
inline constexpr unsigned kFailMark = 0xFF4D5E;
inline constexpr unsigned kWarningRed = 0xFF3347;
inline constexpr unsigned kHitFlash = 0xFFF1A8;  // a hit block's number lights up, then cools back

// Panels and windows.
inline constexpr float kDimAlpha = 0.78f;         // how dark the dim lies over what is under a window
inline constexpr unsigned kPanelCard = 0x1C2440;  // the level panels' cards
inline constexpr unsigned kPanelCardEdge = 0x2A3558;
inline constexpr unsigned kPauseCard = 0x161C33;  // the pause panel's deeper cards
inline constexpr unsigned kPauseFrame = 0x222B4B;
inline constexpr unsigned kSoftText = 0xB8C2E0;
inline constexpr unsigned kHintText = 0xDDE3F5;
inline constexpr unsigned kAlert = 0xFF6B7A;
inline constexpr unsigned kAlertSoft = 0xFFD0D0;  // a quiet warning on a coloured button
inline constexpr unsigned kGold = 0xFFC93D;
inline constexpr unsigned kWon = 0xFFB72E;
inline constexpr unsigned kLost = 0xFF4D5E;
inline constexpr unsigned kStarOff = 0x3A4670;
inline constexpr unsigned kMenuTeal = 0x2EC4D4;  // the menu's more-games button

// Level map.
inline constexpr unsigned kMapOpen = 0x3D8BFF;      // an open level's button
inline constexpr unsigned kMapLocked = 0x2A3558;    // a locked one's
inline constexpr unsigned kMapPath = 0x2A3558;      // the path between the buttons
inline constexpr unsigned kMapPathOpen = 0x2C64C4;  // the path the player has walked
inline constexpr unsigned kMapGlow = 0xFFC93D;      // the frontier's halo
inline constexpr unsigned kMapStarOff = 0x8C9CC8;   // an unearned star on an open button
inline constexpr unsigned kStarAll = 0xFF9A3D;      // the deeper gold of a level with all three stars

}  // namespace palette
