#pragma once

namespace engine {

// Where text sits in its box (UI text) or around its origin (world text).
// clang-format off
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
// clang-format on
// Alignment of the lines of a block of text against each other.
enum class TextAlignment { Left, Center, Right };
enum class FontStyle { Normal, Bold };
// Ellipsis: one line, cut to the box's width with an ellipsis when it is wider.
enum class HorizontalWrapMode { Wrap, Overflow, Ellipsis };

// 0 left, 1 centre, 2 right; 0 top, 1 middle, 2 bottom.
inline int AnchorColumn(TextAnchor a) { return static_cast<int>(a) % 3; }
inline int AnchorRow(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace engine
