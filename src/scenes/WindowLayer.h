#pragma once
#include <string>

#include "platform/core/Vector.h"
#include "platform/render/ShapeArt.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

// The layer in front of a scene's interface that holds the shared dim panel (`Helpers`) and
// every window, as siblings: bringing one to the front draws it above the others. It holds the
// no-diamonds and no-internet windows; a scene puts its other windows under the returned
// transform (its own canvas, above the scene's canvases). `withShop`: the no-diamonds window
// offers the way to the shop (the scene holds the shop).
engine::Transform* BuildWindowLayer(bool withShop);

// The look every window shares: a card hidden at scale 0, with a round badge on its top edge
// and a title. Returns the card; its behaviours and buttons are added by the caller.
engine::GameObject* WindowCard(engine::Transform* layer, const std::string& name, engine::Vector2 size,
                               engine::Shape badge, unsigned badgeColour, const std::string& title);

}  // namespace scenes
