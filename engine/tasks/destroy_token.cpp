// One cancellation source per object that asked for one, cancelled by its destroy callback.
#include "engine/tasks/destroy_token.h"

#include <unordered_map>

#include "engine/core/engine.h"

namespace engine::tasks {

namespace {

class DestroyTokens final : public EngineService {
public:
    CancellationToken For(Object& owner) {
        if (owner.DestroyCallbacksRan()) {
            CancellationTokenSource gone;
            gone.Cancel();
            return gone.Token();
        }
        int id = owner.GetInstanceID();
        auto it = _sources.find(id);
        if (it != _sources.end()) return it->second.Token();
        CancellationTokenSource source;
        _sources.emplace(id, source);
        // Objects go before services, so `this` is still here when the callback runs.
        owner.AddDestroyCallback([this, id, source]() mutable {
            _sources.erase(id);
            source.Cancel();
        });
        return source.Token();
    }

private:
    std::unordered_map<int, CancellationTokenSource> _sources;
};

}  // namespace

CancellationToken GetCancellationTokenOnDestroy(Component& owner) {
    return Engine::Current().Service<DestroyTokens>().For(owner);
}
CancellationToken GetCancellationTokenOnDestroy(GameObject& owner) {
    return Engine::Current().Service<DestroyTokens>().For(owner);
}

}  // namespace engine::tasks
