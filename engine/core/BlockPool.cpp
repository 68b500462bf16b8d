#include "engine/core/BlockPool.hpp"

#include <memory_resource>
#include <new>

namespace engine::blockpool {

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

constexpr std::size_t kLargest = 1024;  // larger blocks go to the general allocator

// The standard library's pool of per-size free lists, one per thread (all game objects live
// on the main thread). It is made once and never destroyed: a block freed while the program
// ends, after this thread's own objects are gone, must still find its pool.
std::pmr::unsynchronized_pool_resource& pool() {
    thread_local auto* p = new std::pmr::unsynchronized_pool_resource(
        std::pmr::pool_options{0, kLargest}, std::pmr::new_delete_resource());
    return *p;
}

bool pooled(std::size_t size) {
    return kPooling && size > 0 && size <= kLargest;
}
}  // namespace

void* allocate(std::size_t size) {
    if (!pooled(size)) return ::operator new(size);
    return pool().allocate(size, alignof(std::max_align_t));
}

void release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!pooled(size)) {
        ::operator delete(block);
        return;
    }
    pool().deallocate(block, size, alignof(std::max_align_t));
}

}  // namespace engine::blockpool
