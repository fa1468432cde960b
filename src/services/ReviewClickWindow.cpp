#include "services/ReviewClickWindow.h"

#include "platform/core/Reflection.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<ReviewClickWindow>("ReviewClickWindow")
                                             .Instance(&ReviewClickWindow::instance)
                                             .Field("requests", &ReviewClickWindow::requests)
                                             .Op("Open", &ReviewClickWindow::Open)
                                             .Reset([] { ReviewClickWindow::instance = nullptr; });
}  // namespace

void ReviewClickWindow::Awake() {
  if (!instance) instance = this;
}

void ReviewClickWindow::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ReviewClickWindow::Open() { ++requests; }
