// Wrapping running work as a process: a step sequence, a tween or a stream.
#pragma once

#include <memory>

#include "engine/rx/observable.h"
#include "engine/tasks/step_sequence.h"
#include "engine/tween/tween.h"
#include "game/foundation/processes/enumerator_process.h"
#include "game/foundation/processes/observable_process.h"
#include "game/foundation/processes/tween_process.h"

namespace game::foundation {

// Each gives the process as its base, an ISimpleProcess that can also be watched and disposed.
class ProcessCreationExtensions {
public:
    static std::shared_ptr<SimpleProcessBase> ToProcess(engine::tasks::StepSequencePtr enumerator) {
        return std::make_shared<EnumeratorProcess>(std::move(enumerator));
    }
    static std::shared_ptr<SimpleProcessBase> ToProcess(engine::tween::Tween tween) {
        return std::make_shared<TweenProcess>(std::move(tween));
    }
    template <class T>
    static std::shared_ptr<SimpleProcessBase> ToProcess(engine::rx::Observable<T> observable) {
        return std::make_shared<ObservableProcess<T>>(std::move(observable));
    }
    template <class T>
    static std::shared_ptr<SimpleProcessBase> ToProcess(const engine::rx::IObservable<T>& observable) {
        return std::make_shared<ObservableProcess<T>>(observable.AsObservable());
    }
};

}  // namespace game::foundation
