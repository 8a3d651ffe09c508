// Components that announce themselves while enabled; stale entries fall out when the list is read.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace engine::render {

// A member registers on enable and keeps the returned token; it clears its token on disable. An entry
// counts while its component lives and still holds that token, so enable/disable/destroy need no search.
template <class T>
class ComponentRegistry {
public:
    uint64_t Add(T& c) {
        uint64_t token = ++_next;
        _entries.push_back({Ref<T>(&c), token});
        return token;
    }
    // Live members in registration order; currentToken(T&) gives a member's token.
    template <class F>
    std::vector<T*> Live(F&& currentToken) {
        std::vector<T*> out;
        Live(out, currentToken);
        return out;
    }
    // The same into out (cleared first), so a caller each frame can keep its buffer.
    template <class F>
    void Live(std::vector<T*>& out, F&& currentToken) {
        out.clear();
        size_t w = 0;
        for (size_t r = 0; r < _entries.size(); ++r) {
            T* c = _entries[r].ref.Get();
            if (!c || currentToken(*c) != _entries[r].token) continue;
            out.push_back(c);
            _entries[w++] = _entries[r];
        }
        _entries.resize(w);
    }

private:
    struct Entry {
        Ref<T> ref;
        uint64_t token;
    };
    std::vector<Entry> _entries;
    uint64_t _next = 0;
};

}  // namespace engine::render
