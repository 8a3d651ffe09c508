// Routing value changes to observers by id.
#include "game/foundation/changes_distributor.h"

#include <algorithm>
#include <stdexcept>

namespace game::foundation {

// Changes come in from a subscribed stream or straight through OnChange, and both paths end in
// Distribute, which finds the observers listed under the change's id and calls OnNext on them.
// Stream handles and observer lists sit in separate maps, so removing a stream leaves the
// observers listed, and a change whose id has no list is dropped.
ChangesDistributor::~ChangesDistributor() {
    // The subscriptions call into this service: none may outlive it.
    DisposeAll();
}

ChangesDistributor& ChangesDistributor::Instance() {
    return engine::Engine::Current().Service<ChangesDistributor>();
}

void ChangesDistributor::Add(const engine::rx::IObservable<ValueChange>& observable) {
    auto& self = Instance();
    // The empty handle claims the key first, so a repeated stream is refused before a second
    // subscription exists.
    auto [it, added] = self._subscriptions.emplace(&observable, nullptr);
    if (!added) throw std::invalid_argument("[VALUES]: this stream of changes is already distributed");
    ChangesDistributor* service = &self;  // the handle is disposed before the service goes
    it->second = observable.Subscribe([service](const ValueChange& change) { service->Distribute(change); });
}

void ChangesDistributor::Remove(const engine::rx::IObservable<ValueChange>& observable) {
    auto& subscriptions = Instance()._subscriptions;
    auto it = subscriptions.find(&observable);
    if (it == subscriptions.end()) return;
    // The entry leaves the map before Dispose runs, so a call back into this service from the
    // disposal no longer finds the stream.
    auto handle = std::move(it->second);
    subscriptions.erase(it);
    if (handle) handle->Dispose();
}

void ChangesDistributor::Subscribe(engine::rx::ObserverPtr<ValueChange> observer,
                                   const std::string& targetID) {
    Instance()._listeners[targetID].push_back(std::move(observer));
}

void ChangesDistributor::Unsubscribe(const engine::rx::ObserverPtr<ValueChange>& observer,
                                     const std::string& targetID) {
    auto& listeners = Instance()._listeners;
    auto it = listeners.find(targetID);
    if (it == listeners.end()) return;
    auto& list = it->second;
    // Erases one listing: an observer listed twice under the id still gets each change once. An
    // emptied list keeps its key.
    if (auto pos = std::find(list.begin(), list.end(), observer); pos != list.end()) list.erase(pos);
}

void ChangesDistributor::Clear() {
    auto& self = Instance();
    self.DisposeAll();
    self._listeners.clear();
}

void ChangesDistributor::DisposeAll() {
    // Disposal walks a local map, so a Remove called from a handle cannot invalidate the loop.
    auto subscriptions = std::move(_subscriptions);
    _subscriptions.clear();
    for (auto& [observable, handle] : subscriptions)
        if (handle) handle->Dispose();
}

void ChangesDistributor::OnChange(const ValueChange& change) {
    Instance().Distribute(change);
}

void ChangesDistributor::Distribute(const ValueChange& change) {
    auto it = _listeners.find(change.ID());
    if (it == _listeners.end()) return;
    // A snapshot: an observer may unsubscribe, or subscribe others, while it handles the change.
    auto list = it->second;
    // An observer unsubscribed by an earlier one in this loop still gets this change; one added
    // now waits for the next.
    for (auto& observer : list) observer->OnNext(change);
}

}  // namespace game::foundation
