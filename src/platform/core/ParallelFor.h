#pragma once
#include <type_traits>

namespace engine {

namespace detail {
void ParallelFor(int count, int grain, void (*run)(void* body, int first, int last), void* body);
}

// Runs body(first, last) over the whole of [0, count), cut into parts of at least `grain`
// indices that the engine's few worker threads and this one share out; returns when every part
// is done. No two parts share an index, so a body that writes only what its indices own needs
// no lock. A count under two grains, a build without threads, a call from a worker or one made
// while another runs all take the whole range on this thread.
template <class Body>
void ParallelFor(int count, int grain, Body&& body) {
  using B = std::remove_reference_t<Body>;
  if (count < 2 * grain) {
    if (count > 0) body(0, count);
    return;
  }
  detail::ParallelFor(
      count, grain, [](void* b, int first, int last) { (*static_cast<B*>(b))(first, last); },
      const_cast<void*>(static_cast<const void*>(&body)));
}

}  // namespace engine
