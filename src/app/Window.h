#pragma once
#include <functional>

#include "app/Options.h"

namespace app {

// After a stall (a busy machine, a hidden page) the game moves on rather than jumps.
constexpr float kLongestFrame = 0.25f;

// The window front end: a portrait window (540 x 960 unless the screen is smaller, resizable)
// showing scene `o.scene`, 60 frames a second on real time, until the player closes it or the
// game quits; then `quitPath` runs and it returns 0. A player's window shows the desktop ads
// (DesktopAds). With --driver the driver's commands run the frames instead, on the scripted
// ads; with --screenshot FILE it saves frame o.frames of the window and
// closes itself through the same close event a player would send.
// In the browser the same call shows the game on the page's canvas and returns at once; the
// page's animation frames run the game from then on.
int RunWindow(const Options& o, const std::function<void()>& quitPath);

}  // namespace app
