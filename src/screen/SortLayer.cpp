/*
 * Copies a sorting layer name and order to a renderer once, in Awake, so later changes to these
 * fields do not reach the renderer by themselves.
 */
#include "screen/SortLayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/render/Renderer.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<SortLayer>("SortLayer")
                                             .Field("nameSortLayer", &SortLayer::nameSortLayer)
                                             .Field("orderInLayer", &SortLayer::orderInLayer);
}  // namespace

void SortLayer::Awake() {
  // A renderer assigned beforehand wins over the object's own; with neither, nothing is set.
  if (!rendererSort) rendererSort = GetComponent<engine::Renderer>();
  if (!rendererSort) return;
  rendererSort->sortingLayerName = nameSortLayer;
  rendererSort->sortingOrder = orderInLayer;
}
