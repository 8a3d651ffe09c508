// Size-classed free lists over slabs that are never given back.
#include "engine/core/block_pool.h"

#include <cstdint>
#include <mutex>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define SLIDEMAZE_POOL_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SLIDEMAZE_POOL_POISON 1
#endif
#endif
#ifdef SLIDEMAZE_POOL_POISON
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::detail {

namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kClasses = kPoolMaxBlock / kGrain;
constexpr std::size_t kSlabBytes = 64 * 1024;
constexpr std::size_t kRegionBytes = 2 * 1024 * 1024;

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
    std::vector<void*> all;  // slabs from the general heap, where no region could be had
    char* region = nullptr;
    std::size_t regionLeft = 0;
};
Slabs& TheSlabs() {
    static Slabs* slabs = new Slabs;
    return *slabs;
}

// A 2 MiB region, aligned to its size so the kernel may back it with one large page: a level's thousands
// of objects then fault in a page or two instead of hundreds, which cost more than building them did.
char* NewRegion() {
#if defined(__linux__)
    // Twice the size is mapped so that an aligned region fits inside; the rest is given back.
    void* p = mmap(nullptr, 2 * kRegionBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(p), end = start + 2 * kRegionBytes;
    const std::uintptr_t region = (start + kRegionBytes - 1) & ~(kRegionBytes - 1);
    if (region > start) munmap(p, region - start);
    if (end > region + kRegionBytes)
        munmap(reinterpret_cast<void*>(region + kRegionBytes), end - region - kRegionBytes);
    // Only a hint: without large pages the region is ordinary memory.
    madvise(reinterpret_cast<void*>(region), kRegionBytes, MADV_HUGEPAGE);
#ifdef SLIDEMAZE_POOL_POISON
    // Blocks hold the only pointers to some heap memory: the leak checker must look inside them.
    __lsan_register_root_region(reinterpret_cast<void*>(region), kRegionBytes);
#endif
    return reinterpret_cast<char*>(region);
#else
    return nullptr;
#endif
}

char* NewSlab() {
    Slabs& slabs = TheSlabs();
    std::lock_guard lock(slabs.mutex);
    if (slabs.regionLeft < kSlabBytes) {
        slabs.region = NewRegion();
        slabs.regionLeft = slabs.region ? kRegionBytes : 0;
    }
    if (!slabs.region) {
        char* slab = static_cast<char*>(::operator new(kSlabBytes));
        slabs.all.push_back(slab);
        return slab;
    }
    char* slab = slabs.region + (kRegionBytes - slabs.regionLeft);
    slabs.regionLeft -= kSlabBytes;
    return slab;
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
    char* slab = NewSlab();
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
