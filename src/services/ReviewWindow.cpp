/*
 * Opens the rating link first and then closes the prompt through its own Close, so the
 * interstitial that follows a closing is asked for here too.
 */
#include "services/ReviewWindow.h"

#include "common/Services.h"
#include "platform/core/Application.h"
#include "platform/core/Reflection.h"
#include "services/ReviewClickWindow.h"
#include "services/Vesk_AdManager2.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<ReviewWindow>("ReviewWindow").Op("Click", &ReviewWindow::Click);
}  // namespace

void ReviewWindow::Click() {
  engine::Application::OpenURL(Vesk_AdManager2::GetRateLink());
  Services::Review().Close();
}
