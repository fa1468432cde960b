#include "pieces/CheckGameEndFail.h"

#include "platform/core/Reflection.h"

namespace {
[[maybe_unused]] const bool kReflected = engine::Reflect<CheckGameEndFail>("CheckGameEndFail")
                                             .Field("checkWatchedVideos", &CheckGameEndFail::checkWatchedVideos)
                                             .Reset([] { CheckGameEndFail::checkWatchedVideos = 0; });
}  // namespace
