// A slot holding one handle at a time: setting a new one disposes the previous.
#pragma once

#include "engine/rx/disposable.h"

namespace engine::rx {

// Once disposed, the current handle is disposed and any handle set later is disposed at once.
class SerialDisposable final : public IDisposable {
public:
    void SetDisposable(DisposablePtr handle);
    const DisposablePtr& GetDisposable() const { return _current; }
    void Dispose() override;
    bool IsDisposed() const override { return _disposed; }

private:
    DisposablePtr _current;
    bool _disposed = false;
};

}  // namespace engine::rx
