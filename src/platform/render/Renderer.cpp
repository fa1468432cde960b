/*
 * Looks the layer up by name on each call, so a changed sortingLayerName takes effect at once.
 */
#include "platform/render/Renderer.h"

#include "platform/render/SortingLayer.h"

namespace engine {

int Renderer::sortingLayerValue() const { return SortingLayer::GetLayerValueFromName(sortingLayerName); }

}  // namespace engine
