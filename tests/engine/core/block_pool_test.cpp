// The block pool: blocks are reused within their size class, and a freed block cannot be touched unnoticed.
#include "engine/core/block_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

using engine::detail::PoolAllocate;
using engine::detail::PoolFree;

TEST(BlockPool, AFreedBlockServesTheNextRequestOfItsSizeClass) {
    void* a = PoolAllocate(40);
    PoolFree(a, 40);
    void* b = PoolAllocate(48);  // the same 16-byte class
    EXPECT_EQ(a, b);
    void* other = PoolAllocate(64);
    EXPECT_NE(other, b);
    void* big = PoolAllocate(engine::detail::kPoolMaxBlock + 1);  // the general heap
    PoolFree(big, engine::detail::kPoolMaxBlock + 1);
    PoolFree(other, 64);
    PoolFree(b, 48);
}

// More blocks than one region of slabs holds, in several classes: each usable, aligned, and no two
// overlapping.
TEST(BlockPool, BlocksFromManySlabsAreDistinctAlignedAndWritable) {
    struct Taken {
        char* p;
        std::size_t size;
    };
    std::vector<Taken> taken;
    std::size_t bytes = 0;
    for (std::size_t i = 0; bytes < 5 * 1024 * 1024; ++i) {
        const std::size_t size = 16 + (i % 4) * 112;  // 16, 128, 240, 352
        auto* p = static_cast<char*>(PoolAllocate(size));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
        std::memset(p, static_cast<int>(i & 0xff), size);
        taken.push_back({p, size});
        bytes += size;
    }
    std::set<std::pair<char*, char*>> spans;
    for (std::size_t i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(taken[i].p[taken[i].size - 1], static_cast<char>(i & 0xff))
            << "block " << i << " overwritten";
        spans.insert({taken[i].p, taken[i].p + taken[i].size});
    }
    for (auto it = spans.begin(), next = std::next(it); next != spans.end(); ++it, ++next)
        ASSERT_LE(it->second, next->first) << "two blocks overlap";
    for (const Taken& t : taken) PoolFree(t.p, t.size);
}

// A block kept until exit may hold the only pointer to heap memory: the leak checker, run at exit under
// the sanitizers, must see it as reachable (it fails the whole test program otherwise).
TEST(BlockPool, HeapMemoryHeldOnlyByAKeptBlockIsNotALeak) {
    auto** kept = static_cast<int**>(PoolAllocate(sizeof(int*)));
    *kept = new int(7);
    EXPECT_EQ(**kept, 7);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(BlockPoolDeathTest, AFreedBlockIsPoisonedUnderTheAddressSanitizer) {
    auto* p = static_cast<char*>(PoolAllocate(64));
    PoolFree(p, 64);
    EXPECT_DEATH(
        {
            volatile char c = p[8];
            (void)c;
        },
        "use-after-poison");
}
#endif

}  // namespace
