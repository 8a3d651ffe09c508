// Routes value changes from streams to the observers listed under each change's id.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/observer.h"
#include "game/foundation/value_change.h"

namespace game::foundation {

// One per engine; the static operations act on the current engine's. Streams are known by identity
// (the object passed to Add), so Remove takes the same object. Observers are held as shared handles;
// a component observer lends one that forwards to it while it lives (ValueChangeObserverBase).
class ChangesDistributor final : public engine::EngineService {
public:
    ~ChangesDistributor() override;

    // Passes the stream's changes to OnChange. Adding the same stream twice throws
    // std::invalid_argument and subscribes nothing more.
    static void Add(const engine::rx::IObservable<ValueChange>& observable);
    // Ends the stream's subscription, when it has one.
    static void Remove(const engine::rx::IObservable<ValueChange>& observable);
    // Lists the observer under the id (the same observer may be listed twice).
    static void Subscribe(engine::rx::ObserverPtr<ValueChange> observer, const std::string& targetID);
    // Takes the first listing of the observer under the id away, if any.
    static void Unsubscribe(const engine::rx::ObserverPtr<ValueChange>& observer,
                            const std::string& targetID);
    // Ends every stream's subscription, then forgets all streams and observers.
    static void Clear();
    // Hands the change to every observer listed under its id, in list order.
    static void OnChange(const ValueChange& change);

private:
    static ChangesDistributor& Instance();
    void DisposeAll();
    void Distribute(const ValueChange& change);

    // Keyed by the stream's address, which is never followed after Add.
    std::unordered_map<const engine::rx::IObservable<ValueChange>*, engine::rx::DisposablePtr> _subscriptions;
    std::unordered_map<std::string, std::vector<engine::rx::ObserverPtr<ValueChange>>> _listeners;
};

}  // namespace game::foundation
