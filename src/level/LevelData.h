#pragma once
#include <string>
#include <string_view>
#include <vector>

// A level's text asset, "mapdata" followed by the level number: the cell kinds, a full stop,
// the cell values, each a comma list; anything after a second full stop is ignored. Entries
// are numbered from the end: the last entry of a list is cell 0, so an author writes rows of
// nine, farthest row first, each from left to right. The k-th kind from the end pairs with
// the k-th value from the end.
class LevelData {
 public:
  enum class IntParse { Ok, Empty, NotANumber, TooLarge };

  // The text cut at every '.'.
  std::vector<std::string> valueData;
  // Cell kinds and values by cell index.
  std::vector<int> keys;
  std::vector<int> values;
  // Non-zero kinds, whatever they are.
  int totalBricks = 0;
  // False when the level cannot be played; the log says why.
  bool loadable = false;
  // Every log line the load wrote about this level.
  std::vector<std::string> problems;

  static std::string AssetName(int level);
  // How many levels ship: level 1 up to the first number without an asset.
  static int ShippedLevels();
  // Reads and parses the level's asset. A missing or broken asset is not loadable.
  static LevelData Load(int level);
  // `source` names the text in log lines (the asset's name).
  static LevelData FromText(std::string_view text, const std::string& source);

  // The steps of a load, for callers that keep the lists themselves:
  static std::vector<std::string> CutParts(std::string_view text);
  // Replaces `out` with the list's entries, last entry first. Empty pieces (a trailing or
  // doubled comma) are skipped; text is skipped with a log line. False, with a log line,
  // when a number does not fit an int: the list cannot be trusted then.
  static bool ParseCells(std::string_view list, std::vector<int>& out, const std::string& what,
                         std::vector<std::string>* problems = nullptr);
  static int CountBricks(const std::vector<int>& kinds);
  // How many cells the opening board places: all of them, at most one full board.
  static int OpeningCells(int cellCount);
  // A decimal int with optional surrounding white space and a leading sign.
  static IntParse ParseInt(std::string_view piece, int& out);
};
