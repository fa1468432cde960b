#pragma once
// The level scene's geometry and sorting layers, in one place (physics layers: common/GameLayers.h, colours:
// common/Palette.h). World units: one cell is 1 x 1.

namespace layout {

// Grid: cell 0 bottom right at (Xstart, Ystart), pitch Xspace + 1 across and Yspace + 1 up.
// The grid's vertical centre sits at BoardGrid::kColumnBandY, where the column beams and blasts are centred.
inline constexpr float kXstart = 4.f;
inline constexpr float kYstart = -3.41f;
inline constexpr float kXspace = 0.f;
inline constexpr float kYspace = 0.f;
inline constexpr float kBlockSize = 0.94f;      // a block's side inside its 1 x 1 cell
inline constexpr float kBoardHalfWidth = 4.5f;  // inner faces of the side walls

// Floor: its top is where a resting ball of size M sits (y -5.47 plus its radius 0.19).
inline constexpr float kFloorTop = -5.66f;
inline constexpr float kRoofBottom = 5.9f;
inline constexpr float kClearingY = 5.45f;  // clearing trigger, just above the top row
// One advance of the board: a row pitch less 0.01.
inline constexpr float kBoardStep = kYspace + 0.99f;
// A block one step below row 0 reaches the fail line and row 0 never does: the saved level
// keeps the rows from row 0 up, so no block in play may stand below it.
inline constexpr float kFailLineY = kYstart - kBoardStep;
inline constexpr float kWarningY = -3.41f;  // the warning zone: the bottom row's band

// Camera: half-width 5 of the world stays visible; at 9:16 the half-height is 8.89. It looks a
// little below the board's middle, so the board sits higher and the aiming controls fit between
// its floor and the banner strip at the bottom of the screen.
inline constexpr float kExpectedFieldWidth = 5.f;
inline constexpr float kCameraY = -0.3f;
// The canvas matches the camera on every shape (by width where the camera keeps the field's width,
// by height where it keeps its size): one world unit is this many canvas units.
inline constexpr float kCanvasUnitsPerWorldUnit = 1080.f / (2 * kExpectedFieldWidth);
// Level 1's hint, centred on the board just above the fail line, clear of the launch ball.
inline constexpr float kTutorialY = -3.1f;
// The speed-up's "x2", just under the floor, over the recall button.
inline constexpr float kSpeedUpLabelY = kFloorTop - 0.4f;

// The top bar, in canvas units: it keeps the board's width on every shape, and what stands at its
// ends (the level's number, the pause button, the balance the panels show over it) is placed
// from those ends, not from the screen's corners.
inline constexpr float kTopBarWidth = 1080.f;
inline constexpr float kTopBarInset = 40.f;

// Sorting layers, back to front.
inline constexpr const char* kSortBackground = "Background";
inline constexpr const char* kSortBoard = "Board";
inline constexpr const char* kSortEffects = "Effects";
inline constexpr const char* kSortBalls = "Balls";
inline constexpr const char* kSortFront = "Front";

}  // namespace layout
