#pragma once

#include <optional>
#include <string>

namespace server {

// The server's local date and time in its day zone, as "YYYY-MM-DD/HH:MM:SS".
// With a clock file the time is read from it at every call ("YYYY-MM-DD HH:MM:SS", already in
// the zone), so tests and operators move the server's day by rewriting one file.
class ServerClock {
 public:
  // The zone applies to the whole process (it is the C library's TZ), so make one clock.
  ServerClock(std::string zone, std::string clockFile);

  struct Reading {
    std::string text;   // "YYYY-MM-DD/HH:MM:SS" when ok
    std::string error;  // empty when ok
  };
  Reading Now() const;

  // Parses "YYYY-MM-DD HH:MM:SS" (trailing white space allowed) into the answer's form.
  static std::optional<std::string> ParseClockText(const std::string& text);
  // An IANA zone name that this machine's zone database holds.
  static bool IsKnownZone(const std::string& zone);

 private:
  std::string zone_;
  std::string clockFile_;
};

}  // namespace server
