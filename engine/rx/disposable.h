// Subscription handles: the IDisposable interface, the shared handle type and the two trivial handles.
#pragma once

#include <functional>
#include <memory>

namespace engine::rx {

// Something that holds on to work or a resource until disposed. Disposing twice is harmless.
// Dropping a handle does not dispose it: a subscription lives until disposed or its stream ends.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
    virtual bool IsDisposed() const = 0;
};

// Handles are shared: a composite, a field and the caller may all hold the same one.
using DisposablePtr = std::shared_ptr<IDisposable>;

class Disposable {
public:
    // A handle with nothing behind it (already disposed).
    static DisposablePtr Empty();
    // Runs action on the first Dispose (never again, never from the destructor).
    static DisposablePtr Create(std::function<void()> action);
};

}  // namespace engine::rx
