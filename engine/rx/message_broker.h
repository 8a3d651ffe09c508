// The message broker: publish a value of any type, receive the values of one type.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/rx/subject.h"

namespace engine::rx {

// One per engine (a fresh engine has no subscribers). Publishing is synchronous: the receivers of the
// message's exact type are called at once, in subscription order, over a snapshot; an exception thrown by
// a receiver goes up to the publisher.
class MessageBroker final : public EngineService {
public:
    // The broker of the current engine.
    static MessageBroker& Default();

    template <class T>
    void Publish(const T& message) {
        auto it = _subjects.find(typeid(T));
        if (it != _subjects.end()) static_cast<TypedCore<T>&>(*it->second).Next(message);
    }

    template <class T>
    Observable<T> Receive() {
        auto core = Core<T>();
        return Observable<T>([core](const ObserverPtr<T>& o) { return core->Add(o); });
    }

private:
    struct AnyCore {
        virtual ~AnyCore() = default;
    };
    template <class T>
    struct TypedCore final : AnyCore, detail::SubjectCore<T> {};

    template <class T>
    std::shared_ptr<detail::SubjectCore<T>> Core() {
        auto& slot = _subjects[typeid(T)];
        if (!slot) slot = std::make_shared<TypedCore<T>>();
        return std::static_pointer_cast<TypedCore<T>>(slot);
    }

    std::unordered_map<std::type_index, std::shared_ptr<AnyCore>> _subjects;
};

}  // namespace engine::rx
