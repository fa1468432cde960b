#pragma once
#include <cstdio>
#include <string>

namespace bench {
// One figure a line, `name: value`, as the report promises.
inline void Line(const char* name, double value) {
  std::printf("%s: %.4g\n", name, value);
  std::fflush(stdout);
}
inline void Line(const char* name, long value) {
  std::printf("%s: %ld\n", name, value);
  std::fflush(stdout);
}

void ReportEngine(bool quick);
}  // namespace bench
