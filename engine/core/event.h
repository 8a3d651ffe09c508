// Multicast callbacks, raised over a snapshot of the handlers.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Handle returned by Event::Add; pass it to Remove. 0 is never a valid id.
using EventHandlerId = uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventHandlerId Add(Handler h) {
        auto id = ++_nextId;
        _handlers->push_back({id, std::make_shared<Handler>(std::move(h))});
        return id;
    }
    EventHandlerId operator+=(Handler h) { return Add(std::move(h)); }
    void Remove(EventHandlerId id) {
        auto& v = *_handlers;
        auto it = std::find_if(v.begin(), v.end(), [id](auto& e) { return e.id == id; });
        if (it != v.end()) {
            it->fn->operator=(nullptr);  // a raise in progress skips it
            v.erase(it);
        }
    }
    void Clear() {
        for (auto& e : *_handlers) *e.fn = nullptr;
        _handlers->clear();
    }
    size_t Count() const { return _handlers->size(); }
    bool Empty() const { return _handlers->empty(); }

    // Handlers added during the raise are not called by it; handlers removed during it are skipped.
    void Invoke(Args... args) const {
        auto snapshot = *_handlers;
        for (auto& e : snapshot)
            if (*e.fn) (*e.fn)(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        EventHandlerId id;
        std::shared_ptr<Handler> fn;
    };
    std::shared_ptr<std::vector<Entry>> _handlers = std::make_shared<std::vector<Entry>>();
    EventHandlerId _nextId = 0;
};

}  // namespace engine
