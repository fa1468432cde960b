/*
 * Opens the promotion window on request and answers the Escape key, polled in Update. The shown
 * flag is static, so it outlives the component until the registered reset clears it.
 */
#include "services/TestMoreApp.h"

#include "common/Services.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Input.h"
#include "services/MoreAppController.h"

namespace {
[[maybe_unused]] const bool kReflected =
    engine::Reflect<TestMoreApp>("TestMoreApp")
        .Field("isShowedMoreAppInHome", &TestMoreApp::isShowedMoreAppInHome)
        .Op("ShowMoreApp", &TestMoreApp::ShowMoreApp)
        .Reset([] { TestMoreApp::isShowedMoreAppInHome = false; });
}  // namespace

void TestMoreApp::ShowMoreApp() {
  Services::MoreApps().ShowSmartMoreApp();
  isShowedMoreAppInHome = true;
}

void TestMoreApp::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  // Escape first hides an open view; with the view hidden or unset, it quits.
  if (moreAppView && moreAppView->activeSelf()) {
    moreAppView->SetActive(false);
  } else {
    engine::Application::Quit();
  }
}
