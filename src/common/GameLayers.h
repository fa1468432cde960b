#pragma once
// The game's physics layers, and the masks built from them, named once. Scene builders set the
// collision matrix between them; the pieces tell what touched them by these numbers.

namespace layers {

inline constexpr int kDefault = 0;
inline constexpr int kBall = 9;
inline constexpr int kBlock = 10;
inline constexpr int kBlast = 13;
inline constexpr int kAimTarget = 16;  // what the aim ray may hit
inline constexpr int kClearing = 17;   // the trigger just above the top row
inline constexpr int kBeam = 18;
inline constexpr int kDeflector = 19;
inline constexpr int kPiece = 20;     // extra ball and lasers: triggers balls pass through
inline constexpr int kFailLine = 21;  // fail line and warning zone

constexpr int Mask(int layer) { return 1 << layer; }
inline constexpr int kBlockMask = Mask(kBlock);
inline constexpr int kAimMask = Mask(kAimTarget);

}  // namespace layers
