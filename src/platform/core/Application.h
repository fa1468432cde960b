#pragma once
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, WindowsPlayer, OSXPlayer, WebGLPlayer };

// The app as the operating system sees it: network state, quitting, opening addresses.
class Application {
 public:
  static NetworkReachability internetReachability();
  // `--offline` / `--online` force the answer; otherwise the device's own state is used.
  static void ForceReachability(int mode);  // -1 device, 0 offline, 1 online
  static RuntimePlatform platform();
  static void Quit();
  // Hands an address to the system (a browser, the store). Only https: and market: addresses;
  // anything else is logged and refused. On a desktop market://details?id=X opens the store's
  // web page for X (the setting "storeWebDetails").
  static bool OpenURL(const std::string& url);
  // What the system is handed for an address on this platform.
  static std::string SystemAddress(const std::string& url);
  static const std::vector<std::string>& OpenedURLs();  // what this run asked to open
  static void SetOpenForReal(bool real);                // headless runs only record
  static bool fullScreen();
  static void SetFullScreen(bool on);
};

}  // namespace engine
