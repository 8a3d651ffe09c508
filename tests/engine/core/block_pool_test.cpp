// The block pool: blocks are reused within their size class, and a freed block cannot be touched unnoticed.
#include "engine/core/block_pool.h"

#include <gtest/gtest.h>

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
