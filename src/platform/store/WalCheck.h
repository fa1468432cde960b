#pragma once
#include <string>

namespace engine {

// Reads a SQLite write-ahead log the way SQLite's recovery does (header, salts, cumulative
// checksums; sqlite.org/fileformat2.html#walformat) to tell a log cut short by a kill, whose
// last commit simply never finished, from a damaged one: frames of the log's own generation
// after a frame that fails its checksum are commits that recovery drops without a word.
class WalCheck {
 public:
  struct Report {
    bool damaged = false;
    int lostFrames = 0;     // frames of the current generation after the damage
    int lostCommits = 0;    // of them, the ones that ended a commit
    std::string what;       // where the damage is, for the log
    std::string unchecked;  // why the log could not be read at all (not a regular file, too large)
  };
  // Nothing to report for a missing, empty or whole log.
  static Report Check(const std::string& walPath);
};

}  // namespace engine
