#include "map/Content.h"

#include "map/DynamicScrollView.h"
#include "platform/core/Reflection.h"
#include "platform/ui/RectTransform.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<Content>("Content")
        .Instance(&Content::instance)
        .Getter("content",
                [](Content* c) {
                  return c->content ? engine::Value(c->content->gameObject()->Path()) : engine::Value();
                })
        .Reset([] { Content::instance = nullptr; });
}  // namespace

void Content::Awake() { instance = this; }

void Content::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Content::OnEnable() { StartCoroutine(SizeLater()); }

engine::Coroutine Content::SizeLater() {
  co_await engine::WaitForSeconds(kSizeDelay);
  // As long as the rows: a list of a thousand levels ends where its last row does.
  if (content && list) content->SetSize({content->size().x, list->ContentLength()});
}
