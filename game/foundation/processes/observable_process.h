// A stream as a process: its values are ignored, its end is the end of the process.
#pragma once

#include <exception>
#include <utility>

#include "engine/rx/observable.h"
#include "game/foundation/processes/simple_process_base.h"

namespace game::foundation {

// Running once subscribed; Completed when the stream completes, Failed with its error. A stream that
// ends while being subscribed leaves the process ended, not Running. Disposing ends the subscription.
template <class T>
class ObservableProcess final : public SimpleProcessBase {
public:
    explicit ObservableProcess(engine::rx::Observable<T> observable) : _observable(std::move(observable)) {
        std::weak_ptr<detail::ProcessCore> weakCore = WeakCore();
        _subscription = _observable.Subscribe([](const T&) {},
                                              [weakCore](std::exception_ptr error) {
                                                  if (auto core = weakCore.lock()) core->Fail(error);
                                              },
                                              [weakCore] {
                                                  if (auto core = weakCore.lock()) core->Complete();
                                              });
        SetAsRuning();
    }

protected:
    void OnDispose() override {
        if (_subscription) _subscription->Dispose();
    }

private:
    engine::rx::Observable<T> _observable;
    engine::rx::DisposablePtr _subscription;
};

}  // namespace game::foundation
