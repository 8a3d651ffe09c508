// Size-classed free lists over slabs that are never given back.
#include "engine/core/block_pool.h"

#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define SLIDEMAZE_POOL_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SLIDEMAZE_POOL_POISON 1
#endif
#endif
#ifdef SLIDEMAZE_POOL_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace engine::detail {

namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kClasses = kPoolMaxBlock / kGrain;
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// One set of lists per thread, so the main thread never takes a lock. A block freed on another thread
// joins that thread's lists; the memory itself belongs to no thread.
struct FreeLists {
    FreeBlock* heads[kClasses] = {};
};
thread_local FreeLists t_lists;

// Slabs stay for the whole run: a block may still be given back by a static destructor at exit, or by a
// thread that has ended. Reachable from here, so leak checkers do not count them.
struct Slabs {
    std::mutex mutex;
    std::vector<void*> all;
};
Slabs& TheSlabs() {
    static Slabs* slabs = new Slabs;
    return *slabs;
}

// Freed blocks are poisoned under AddressSanitizer, so a use after free is still reported.
void Poison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n) {
#ifdef SLIDEMAZE_POOL_POISON
    ASAN_POISON_MEMORY_REGION(p, n);
#endif
}
void Unpoison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n) {
#ifdef SLIDEMAZE_POOL_POISON
    ASAN_UNPOISON_MEMORY_REGION(p, n);
#endif
}

void Refill(std::size_t sizeClass, FreeBlock*& head) {
    const std::size_t block = (sizeClass + 1) * kGrain;
    char* slab = static_cast<char*>(::operator new(kSlabBytes));
    {
        Slabs& slabs = TheSlabs();
        std::lock_guard lock(slabs.mutex);
        slabs.all.push_back(slab);
    }
    // Linked so that blocks are handed out in address order.
    const std::size_t count = kSlabBytes / block;
    for (std::size_t i = count; i-- > 0;) {
        auto* b = reinterpret_cast<FreeBlock*>(slab + i * block);
        b->next = head;
        head = b;
        Poison(b, block);
    }
}

}  // namespace

void* PoolAllocate(std::size_t size) {
    if (size > kPoolMaxBlock) return ::operator new(size);
    const std::size_t sizeClass = size == 0 ? 0 : (size - 1) / kGrain;
    FreeBlock*& head = t_lists.heads[sizeClass];
    if (!head) Refill(sizeClass, head);
    FreeBlock* b = head;
    Unpoison(b, (sizeClass + 1) * kGrain);
    head = b->next;
    // Freed blocks lie scattered: fetch the next one's link now, while this one is being filled.
    __builtin_prefetch(head);
    return b;
}

void PoolFree(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kPoolMaxBlock) {
        ::operator delete(block);
        return;
    }
    const std::size_t sizeClass = size == 0 ? 0 : (size - 1) / kGrain;
    auto* b = static_cast<FreeBlock*>(block);
    FreeBlock*& head = t_lists.heads[sizeClass];
    b->next = head;
    head = b;
    Poison(b, (sizeClass + 1) * kGrain);
}

}  // namespace engine::detail
