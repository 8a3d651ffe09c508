// Parameter ids: a 32-bit FNV-1a hash of the name, stable across runs.
#include "engine/anim/animator.h"

#include <cstdint>

namespace engine::anim {

int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace engine::anim
