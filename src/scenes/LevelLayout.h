#pragma once
// The level scene's geometry, layers and look, in one place. World units: one cell is 1 x 1.

namespace layout {

// Grid: cell 0 bottom right at (Xstart, Ystart), pitch Xspace + 1 across and Yspace + 1 up.
// The grid's vertical centre sits at y = 0.59, where the column beams and blasts are centred.
inline constexpr float kXstart = 4.f;
inline constexpr float kYstart = -3.41f;
inline constexpr float kXspace = 0.f;
inline constexpr float kYspace = 0.f;
inline constexpr float kBlockSize = 0.94f;     // a block's side inside its 1 x 1 cell
inline constexpr float kBoardHalfWidth = 4.5f;  // inner faces of the side walls
inline constexpr float kColumnBandY = 0.59f;

// Floor: its top is where a resting ball of size M sits (y -5.47 plus its radius 0.19).
inline constexpr float kFloorTop = -5.66f;
inline constexpr float kRoofBottom = 5.9f;
inline constexpr float kClearingY = 5.45f;    // clearing trigger, just above the top row
// One advance of the board: a row pitch less 0.01.
inline constexpr float kBoardStep = kYspace + 0.99f;
// A block one step below row 0 reaches the fail line and row 0 never does: the saved level
// keeps the rows from row 0 up, so no block in play may stand below it.
inline constexpr float kFailLineY = kYstart - kBoardStep;
inline constexpr float kWarningY = -3.41f;    // the warning zone: the bottom row's band

// Camera: half-width 5 of the world stays visible; at 9:16 the half-height is 8.89.
inline constexpr float kExpectedFieldWidth = 5.f;
inline constexpr float kCameraY = 0.f;

// Physics layers.
inline constexpr int kLayerDefault = 0;
inline constexpr int kLayerBall = 9;
inline constexpr int kLayerBlock = 10;
inline constexpr int kLayerBlast = 13;
inline constexpr int kLayerAimTarget = 16;
inline constexpr int kLayerClearing = 17;
inline constexpr int kLayerBeam = 18;
inline constexpr int kLayerDeflector = 19;
inline constexpr int kLayerPiece = 20;      // extra ball and lasers: triggers balls pass through
inline constexpr int kLayerFailLine = 21;   // fail line and warning zone

// Sorting layers, back to front.
inline constexpr const char* kSortBackground = "Background";
inline constexpr const char* kSortBoard = "Board";
inline constexpr const char* kSortEffects = "Effects";
inline constexpr const char* kSortBalls = "Balls";
inline constexpr const char* kSortFront = "Front";

// Palette (0xRRGGBB): deep night background, bright flat blocks.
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
inline constexpr unsigned kBombMark = 0x1A1F33;
inline constexpr unsigned kLaser = 0x4DF2FF;
inline constexpr unsigned kExtraBall = 0x7CFF6B;
inline constexpr unsigned kDeflector = 0xFFB13D;
inline constexpr unsigned kAimLine = 0xFFFFFF;

}  // namespace layout
