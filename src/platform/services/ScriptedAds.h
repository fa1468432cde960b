#pragma once
#include <string>

namespace engine {

// The outcomes the scripted SDKs give: what a load brings and how a video ends. Driver and
// headless runs pick them with --ads and --video.
struct ScriptedAds {
  enum class Fill { Fill, NoFill, Fail };  // Fail: every SDK call throws
  enum class Video { Finish, Skip, Fail };
  static inline Fill fill = Fill::Fill;
  static inline Video video = Video::Finish;
  static constexpr float kLoadSeconds = 0.5f;
  static constexpr float kInterstitialSeconds = 1.0f;
  static constexpr float kVideoSeconds = 1.0f;

  static bool ParseFill(const std::string& text, Fill& out);
  static bool ParseVideo(const std::string& text, Video& out);
  static const char* Name(Video v);
  // Makes the scripted ad SDK and video network current.
  static void Install();
};

}  // namespace engine
