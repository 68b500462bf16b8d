#pragma once

// Small blocks for what a scene makes and drops by the thousand: objects, components and the
// frames of routines. They come from the standard library's pool resource, which keeps a free
// list per size: a freed block is handed out again for a few instructions instead of a trip
// through the general allocator, and simulations build and drop one whole scene per match.
// The blocks stay with the thread for the next scene, so the memory held is the most ever
// live at once.
//
// Sanitizer builds go straight to the general allocator, so that a use after free is still
// caught there.

#include <cstddef>

namespace engine::blockpool {

void* allocate(std::size_t size);
// `size` must be the one given to allocate.
void release(void* block, std::size_t size) noexcept;

}  // namespace engine::blockpool
