/*
 * Holds one process-wide pass number, starting at 1.
 */
#include "platform/render/RenderPass.h"

namespace engine {
namespace {
uint64_t g_pass = 1;
}
void RenderPass::Begin() { ++g_pass; }
uint64_t RenderPass::current() { return g_pass; }
}  // namespace engine
