#include "services/Vesk_AdManager2.h"

#include "platform/core/Application.h"

bool Vesk_AdManager2::IsInternetConnection() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}
