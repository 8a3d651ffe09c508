// A slot holding one handle at a time.
#include "engine/rx/serial_disposable.h"

namespace engine::rx {

void SerialDisposable::SetDisposable(DisposablePtr handle) {
    if (_disposed) {
        if (handle) handle->Dispose();
        return;
    }
    auto previous = std::move(_current);
    _current = std::move(handle);
    // Runs last, so a Dispose that calls back into this slot finds the new handle already stored.
    if (previous) previous->Dispose();
}

void SerialDisposable::Dispose() {
    if (_disposed) return;
    // Set first, so a handle stored during the Dispose below is disposed at once.
    _disposed = true;
    auto current = std::move(_current);
    _current = nullptr;
    if (current) current->Dispose();
}

}  // namespace engine::rx
