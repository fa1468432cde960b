#pragma once

// The start-up ad router. Only its internet check is in use so far.
class Vesk_AdManager2 {
 public:
  static bool IsInternetConnection();
};
