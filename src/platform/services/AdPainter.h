#pragma once
#include <string>

#include "platform/services/AdCard.h"
#include "platform/services/AdLayout.h"

namespace engine {

struct RenderContext;

// Draws the desktop ads with the engine's shapes and fonts, in the house ad's colours (or
// neutral ones): the banner strip, the full-screen card, the toast.
class AdPainter {
 public:
  AdPainter(RenderContext& ctx, const AdLayout& layout);
  void Banner(size_t content);
  void Card(const AdCard& card, float now);
  void Toast(const std::string& text);

 private:
  RenderContext& ctx_;
  const AdLayout& l_;
};

}  // namespace engine
