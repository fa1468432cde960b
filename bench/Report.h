#pragma once
#include <cstdio>
#include <ctime>
#include <string>

namespace bench {
// One figure a line, `name: value`, as the report promises; a note in brackets says what was
// measured.
inline void Line(const char* name, double value, const char* note = nullptr) {
  if (note)
    std::printf("%s: %.4g  (%s)\n", name, value, note);
  else
    std::printf("%s: %.4g\n", name, value);
  std::fflush(stdout);
}
inline void Line(const char* name, long value, const char* note = nullptr) {
  if (note)
    std::printf("%s: %ld  (%s)\n", name, value, note);
  else
    std::printf("%s: %ld\n", name, value);
  std::fflush(stdout);
}
// This thread's processor time in milliseconds: what other programs on the machine take away
// from it does not count.
inline double CpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}
// A figure that could not be measured fairly: the reason instead of a number.
inline void Text(const char* name, const char* text) {
  std::printf("%s: %s\n", name, text);
  std::fflush(stdout);
}

// Milliseconds of a frame of the 100-ball volley (over its measured frames), for figures given
// against it; 0 until the volley has run.
inline double g_volleyFrameMs = 0;

void ReportEngine(bool quick);
}  // namespace bench
