// The condition of a frame-loop wait: a bool() callable held in place when it is small, so that the usual
// condition (a lambda holding a handle or two) costs no heap allocation.
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine::tasks {

class WaitCondition {
public:
    // Callables up to this size (and moved without throwing) are held in place; larger ones on the heap.
    static constexpr std::size_t kInlineSize = 48;

    WaitCondition() = default;
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, WaitCondition> && std::is_invocable_r_v<bool, std::decay_t<F>&>)
        WaitCondition(F&& f) {  // NOLINT(google-explicit-constructor): built from the callable it wraps
        using Stored = std::decay_t<F>;
        if constexpr (Inline<Stored>) {
            ::new (static_cast<void*>(_buffer)) Stored(std::forward<F>(f));
            _ops = &kInlineOps<Stored>;
        } else {
            ::new (static_cast<void*>(_buffer)) Stored*(new Stored(std::forward<F>(f)));
            _ops = &kHeapOps<Stored>;
        }
    }
    WaitCondition(WaitCondition&& other) noexcept { TakeFrom(other); }
    WaitCondition& operator=(WaitCondition&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    WaitCondition(const WaitCondition&) = delete;
    WaitCondition& operator=(const WaitCondition&) = delete;
    ~WaitCondition() { Reset(); }

    explicit operator bool() const { return _ops != nullptr; }
    // Calls the callable; std::bad_function_call when there is none.
    bool operator()() {
        if (!_ops) throw std::bad_function_call();
        return _ops->call(_buffer);
    }
    // Drops the callable (and what it holds).
    void Reset() {
        if (!_ops) return;
        const Ops* ops = _ops;
        _ops = nullptr;
        ops->destroy(_buffer);
    }

private:
    struct Ops {
        bool (*call)(void* buffer);
        void (*move)(void* from, void* to) noexcept;  // constructs at `to`, destroys at `from`
        void (*destroy)(void* buffer) noexcept;
    };
    template <class F>
    static constexpr bool Inline =
        sizeof(F) <= kInlineSize &&
        alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;
    template <class F>
    static constexpr Ops kInlineOps{[](void* b) -> bool { return (*std::launder(static_cast<F*>(b)))(); },
                                    [](void* from, void* to) noexcept {
                                        F* f = std::launder(static_cast<F*>(from));
                                        ::new (to) F(std::move(*f));
                                        f->~F();
                                    },
                                    [](void* b) noexcept { std::launder(static_cast<F*>(b))->~F(); }};
    template <class F>
    static constexpr Ops kHeapOps{
        [](void* b) -> bool { return (**std::launder(static_cast<F**>(b)))(); },
        [](void* from, void* to) noexcept { ::new (to) F*(*std::launder(static_cast<F**>(from))); },
        [](void* b) noexcept { delete *std::launder(static_cast<F**>(b)); }};

    void TakeFrom(WaitCondition& other) noexcept {
        if (!other._ops) return;
        other._ops->move(other._buffer, _buffer);
        _ops = other._ops;
        other._ops = nullptr;
    }

    alignas(std::max_align_t) unsigned char _buffer[kInlineSize];
    const Ops* _ops = nullptr;
};

}  // namespace engine::tasks
