// Small fixed-size blocks for what is made and freed by the thousand (game objects, components, their life
// records and component lists): a free list per size class, so building and freeing a level of 4096 cells
// reuses the same memory instead of going to the general heap for each piece.
#pragma once

#include <cstddef>
#include <new>

namespace engine::detail {

// Blocks up to this size come from the pool; larger requests go to the general heap.
inline constexpr std::size_t kPoolMaxBlock = 512;

// Memory for `size` bytes, aligned for any ordinary type; give it back with the same size.
void* PoolAllocate(std::size_t size);
void PoolFree(void* block, std::size_t size) noexcept;

// For containers and std::allocate_shared.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        return static_cast<T*>(PoolAllocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { PoolFree(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

// Class-level allocation from the pool, inherited by every derived type (the sized delete receives the
// size of the most-derived object through the virtual destructor).
struct PooledAllocation {
    static void* operator new(std::size_t size) { return PoolAllocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { PoolFree(p, size); }
    // Over-aligned types keep the general heap.
    static void* operator new(std::size_t size, std::align_val_t al) { return ::operator new(size, al); }
    // The unsized global forms: a compiler without sized deallocation (clang by default) has no others.
    static void operator delete(void* p, std::size_t, std::align_val_t al) noexcept {
        ::operator delete(p, al);
    }
};

}  // namespace engine::detail
