#pragma once

// The level map's class-wide value, for whoever reads it without the map (the leaderboard's
// star count). SelectLevel derives from it.
struct SelectLevelValues {
  // The highest unlocked level, loaded from the preference "b" when the menu starts.
  static inline int levelUnlock = 0;
};
