#pragma once
#include "platform/core/Behaviour.h"

namespace engine::ui {

// Cuts the drawing and the hits of everything under its object to the object's box
// (the screen-aligned bounds of it): scrolling lists.
class RectMask2D : public Behaviour {};

}  // namespace engine::ui
