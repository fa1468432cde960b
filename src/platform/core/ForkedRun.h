#pragma once
#include <functional>
#include <optional>

namespace engine {

// Runs `work` in a forked copy of this process and returns its answer; the process itself is
// untouched. Nothing when the copy could not start, died, or ran past `timeoutMs` (it is killed
// then). The copy keeps the stores in memory: the file belongs to the parent.
std::optional<double> RunInForkedCopy(const std::function<double()>& work, int timeoutMs);

}  // namespace engine
