#pragma once

namespace app {

// brickshot's entry point: flags, start-up, then the window, headless or driver loop.
int Main(int argc, char** argv);

}  // namespace app
