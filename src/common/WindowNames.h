#pragma once

// The names windows register under (PopupWindows): the names of the classes that own them.
namespace window_names {
inline constexpr const char* kNoDiamonds = "NoDiamonds";
inline constexpr const char* kNoInternet = "NoInternet";
inline constexpr const char* kOutGame = "OutGame";
inline constexpr const char* kUnlockLevel = "UnlockLevel";
inline constexpr const char* kShop = "Shop";
inline constexpr const char* kBallCustomization = "BallCustomization";
inline constexpr const char* kPowerups = "OpenPowerupsWindow";
inline constexpr const char* kReview = "ReviewClickWindow";
inline constexpr const char* kRedirect = "Redirect";
inline constexpr const char* kLeaderboard = "LeaderboardWindow";
inline constexpr const char* kCannotSave = "CannotSave";
}  // namespace window_names
