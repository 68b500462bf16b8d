#include "engine/core/BlockPool.hpp"

#include <array>
#include <new>

namespace engine::blockpool {

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

constexpr std::size_t kGranule = 16;    // sizes are rounded up to this
constexpr std::size_t kLargest = 1024;  // larger blocks go to the general allocator

struct FreeBlock {
    FreeBlock* next;
};

// Plain pointers without a destructor: a block freed while the program ends (after this
// thread's own objects are gone) must still find a valid list.
thread_local constinit std::array<FreeBlock*, kLargest / kGranule> freeLists{};

bool pooled(std::size_t size) {
    return kPooling && size > 0 && size <= kLargest;
}

std::size_t sizeClass(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}
}  // namespace

void* allocate(std::size_t size) {
    if (!pooled(size)) return ::operator new(size);
    const std::size_t c = sizeClass(size);
    if (FreeBlock* block = freeLists[c]) {
        freeLists[c] = block->next;
        return block;
    }
    return ::operator new((c + 1) * kGranule);
}

void release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!pooled(size)) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = sizeClass(size);
    auto* freed = ::new (block) FreeBlock{freeLists[c]};
    freeLists[c] = freed;
}

}  // namespace engine::blockpool
