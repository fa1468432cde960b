/*
 * Turns a level's text into lists of cell kinds and cell values and decides whether the level can
 * be played. Load fetches the asset and hands it to FromText, which cuts it at the full stops and
 * passes the first two parts through ParseCells and ParseInt. Problems go to the log and into the
 * level's own list, and loadable is set only after every check has passed. ParseCells also serves
 * the saved level, so both sources share one cell order, with the last entry as cell 0.
 */
#include "level/LevelData.h"

#include <algorithm>
#include <charconv>

#include "level/BoardGrid.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace {
constexpr std::string_view kAssetPrefix = "mapdata";
// The levels come from the level folder (--levels), not from the assets.
bool InLevelFolder(std::string_view name) { return name.starts_with(kAssetPrefix); }
// The comma expression gives the constant a value, so that the filter is registered during static
// initialisation.
[[maybe_unused]] const bool kInLevelFolder = (engine::Resources::AddLevelAssets(InLevelFolder), true);

// The range from tab to carriage return includes the line breaks, so a list may run over several
// lines.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The result is a view into the caller's text and is valid only as long as that text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Without a problems list, as when GameControll parses cells, the line is only logged.
void Report(std::vector<std::string>* problems, const std::string& line) {
  engine::Log::Write(line);
  if (problems) problems->push_back(line);
}

std::string Count(size_t n, const std::string& thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

// Pieces are quoted in log lines; a runaway piece is cut short.
std::string Quote(std::string_view piece) {
  piece = Trim(piece);
  std::string q(piece.substr(0, 24));
  if (piece.size() > 24) q += "...";
  return "'" + q + "'";
}
}  // namespace

std::string LevelData::AssetName(int level) { return std::string(kAssetPrefix) + std::to_string(level); }

// Counting starts at 1 and stops at the first gap: with levels 1, 2 and 4 present the result is 2.
int LevelData::ShippedLevels() {
  int n = 0;
  while (engine::Resources::Exists(AssetName(n + 1))) ++n;
  return n;
}

// Writes out only when it returns Ok; after any other result the caller's value is unchanged.
LevelData::IntParse LevelData::ParseInt(std::string_view piece, int& out) {
  piece = Trim(piece);
  if (piece.empty()) return IntParse::Empty;
  bool negative = false;
  // std::from_chars takes a minus but no plus, so the sign is removed here and only a minus is put
  // back. A lone sign or a second one fails the digit test below.
  if (piece.front() == '+' || piece.front() == '-') {
    negative = piece.front() == '-';
    piece.remove_prefix(1);
  }
  if (piece.empty() || !std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return IntParse::NotANumber;
  // Parsed with its sign so that the most negative int fits.
  std::string digits = (negative ? "-" : "") + std::string(piece);
  int v = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  // -2147483648 still parses, while 2147483648 ends here.
  if (ec == std::errc::result_out_of_range) return IntParse::TooLarge;
  if (ec != std::errc() || end != digits.data() + digits.size()) return IntParse::NotANumber;
  out = v;
  return IntParse::Ok;
}

// Always gives at least one part, and a full stop at the end adds an empty one: "1,2." gives "1,2"
// and "".
std::vector<std::string> LevelData::CutParts(std::string_view text) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    size_t dot = text.find('.', from);
    parts.emplace_back(
        text.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from));
    if (dot == std::string_view::npos) break;
    from = dot + 1;
  }
  return parts;
}

// Returns false only for a number too large for an int, and still reads to the end so that every
// bad entry is reported. The list "3,,x,5" returns true with out as {5, 3} and reports entry 3,
// since empty entries are counted too.
bool LevelData::ParseCells(std::string_view list, std::vector<int>& out, const std::string& what,
                           std::vector<std::string>* problems) {
  out.clear();
  bool fits = true;
  int entry = 0;
  size_t from = 0;
  for (;;) {
    size_t comma = list.find(',', from);
    std::string_view piece =
        list.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
    ++entry;
    int v = 0;
    switch (ParseInt(piece, v)) {
      case IntParse::Ok:
        out.push_back(v);
        break;
      // Empty entries pass in silence, so a trailing comma does no harm.
      case IntParse::Empty:
        break;
      case IntParse::NotANumber:
        Report(problems,
               what + ": entry " + std::to_string(entry) + " " + Quote(piece) + " is not a number; skipped");
        break;
      case IntParse::TooLarge:
        Report(problems,
               what + ": entry " + std::to_string(entry) + " " + Quote(piece) + " is too large for an int");
        fits = false;
        break;
    }
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  // The text starts at the far end of the level, while cell 0 is its last entry.
  std::reverse(out.begin(), out.end());
  return fits;
}

int LevelData::CountBricks(const std::vector<int>& kinds) {
  return static_cast<int>(std::count_if(kinds.begin(), kinds.end(), [](int k) { return k != 0; }));
}

int LevelData::OpeningCells(int cellCount) { return std::clamp(cellCount, 0, BoardGrid::kCells); }

LevelData LevelData::Load(int level) {
  const std::string name = AssetName(level);
  std::string why;
  auto text = engine::Resources::LoadText(name, why);
  if (!text) {
    LevelData d;
    Report(&d.problems, "Level " + std::to_string(level) + " cannot be loaded: " +
                            (why == engine::Resources::kMissing ? "its asset " + name + " " + why : why));
    return d;
  }
  return FromText(*text, name);
}

LevelData LevelData::FromText(std::string_view text, const std::string& source) {
  LevelData d;
  // Left in place, the mark would stick to the first number, and that cell would be skipped as not
  // a number.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark from an editor
  auto fail = [&](const std::string& why) {
    Report(&d.problems, source + " cannot be loaded: " + why);
    d.loadable = false;
    return d;
  };
  if (Trim(text).empty()) return fail("it is empty");
  d.valueData = CutParts(text);
  if (d.valueData.size() < 2) return fail("it has no full stop between the cell kinds and the cell values");
  // Both lists are parsed before either result is tested, so one load reports the problems of
  // both.
  const bool kindsFit = ParseCells(d.valueData[0], d.keys, source + " cell kinds", &d.problems);
  d.totalBricks = CountBricks(d.keys);
  const bool valuesFit = ParseCells(d.valueData[1], d.values, source + " cell values", &d.problems);
  if (!kindsFit || !valuesFit) return fail("a number in it is too large for an int");
  if (d.keys.empty()) return fail("it has no cells");
  // Every kind needs a value at the same index, so too few values refuse the level, while extra
  // ones are only reported.
  if (d.values.size() < d.keys.size())
    return fail("it has " + Count(d.keys.size(), "cell kind") + " but only " +
                Count(d.values.size(), "cell value"));
  // Lists pair up from the end of the text: kinds "1,2" with values "9,5,6" become {2, 1} and {6,
  // 5, 9}, which leaves the leading 9 unused.
  if (d.values.size() > d.keys.size())
    Report(&d.problems, source + ": " + Count(d.values.size() - d.keys.size(), "cell value") +
                            " at the start pair with no cell kind and go unused");
  d.loadable = true;
  return d;
}
