// Multicast callbacks, raised over a snapshot of the handlers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Handle returned by Event::Add; pass it to Remove. 0 is never a valid id.
using EventHandlerId = uint64_t;

// Move-only: the handlers belong to one event. Moving leaves the source without handlers.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&& other) noexcept : _handlers(std::exchange(other._handlers, {})), _nextId(other._nextId) {}
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Clear();
            _handlers = std::exchange(other._handlers, {});
            _nextId = std::max(_nextId, other._nextId);
        }
        return *this;
    }

    EventHandlerId Add(Handler h) {
        auto id = ++_nextId;
        _handlers.push_back({id, std::make_shared<Slot>(Slot{std::move(h), false})});
        return id;
    }
    EventHandlerId operator+=(Handler h) { return Add(std::move(h)); }
    void Remove(EventHandlerId id) {
        auto it = std::find_if(_handlers.begin(), _handlers.end(), [id](auto& e) { return e.id == id; });
        if (it != _handlers.end()) {
            // Marked, not emptied: a handler may remove itself while it runs, and a raise in progress
            // keeps the slot (and the closure) alive until it is done.
            it->slot->removed = true;
            _handlers.erase(it);
        }
    }
    void Clear() {
        for (auto& e : _handlers) e.slot->removed = true;
        _handlers.clear();
    }
    size_t Count() const { return _handlers.size(); }
    bool Empty() const { return _handlers.empty(); }

    // Handlers added during the raise are not called by it; handlers removed during it are skipped.
    void Invoke(Args... args) const {
        if (_handlers.empty()) return;
        if (_handlers.size() == 1) {
            // The usual single handler needs no copied list (no allocation): its slot alone is kept alive.
            const std::shared_ptr<Slot> slot = _handlers.front().slot;
            if (!slot->removed && slot->fn) slot->fn(args...);
            return;
        }
        auto snapshot = _handlers;
        for (auto& e : snapshot)
            if (!e.slot->removed && e.slot->fn) e.slot->fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Slot {
        Handler fn;
        bool removed;
    };
    struct Entry {
        EventHandlerId id;
        std::shared_ptr<Slot> slot;
    };
    std::vector<Entry> _handlers;
    EventHandlerId _nextId = 0;
};

}  // namespace engine
