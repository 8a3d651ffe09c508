// An item of a memory pool: told when it is handed out and when it comes back.
#pragma once

namespace engine::di {

class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawned() = 0;
    virtual void OnDespawned() = 0;
};

}  // namespace engine::di
