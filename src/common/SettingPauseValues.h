#pragma once

// The sound switch, shared by the pause panel and the menu's settings and read by the level
// and its pieces. Not stored: every run starts with sound on. SettingPause derives from it.
struct SettingPauseValues {
  static inline bool sound = true;
};
