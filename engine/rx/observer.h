// The receiving end of a stream: values, then at most one error or completion.
#pragma once

#include <exception>
#include <functional>
#include <memory>

namespace engine::rx {

template <class T>
class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnNext(const T& value) = 0;
    virtual void OnError(std::exception_ptr error) = 0;
    virtual void OnCompleted() = 0;
};

template <class T>
using ObserverPtr = std::shared_ptr<IObserver<T>>;

namespace detail {

// Callbacks as an observer. After the first error or completion it ignores everything.
template <class T>
class AnonymousObserver final : public IObserver<T> {
public:
    AnonymousObserver(std::function<void(const T&)> onNext, std::function<void(std::exception_ptr)> onError,
                      std::function<void()> onCompleted)
        : _onNext(std::move(onNext)), _onError(std::move(onError)), _onCompleted(std::move(onCompleted)) {}

    void OnNext(const T& value) override {
        if (_stopped || !_onNext) return;
        // The callback may end the stream it is called from; its captures stay alive until it returns.
        struct Depth {
            AnonymousObserver& self;
            explicit Depth(AnonymousObserver& s) : self(s) { ++self._depth; }
            ~Depth() {
                if (--self._depth == 0 && self._stopped) self.Release();
            }
        } depth(*this);
        _onNext(value);
    }
    void OnError(std::exception_ptr error) override {
        if (_stopped) return;
        _stopped = true;
        auto onError = std::move(_onError);
        if (_depth == 0) Release();
        // An error nobody handles goes up to whoever raised it (the frame loop logs it).
        if (onError)
            onError(error);
        else
            std::rethrow_exception(error);
    }
    void OnCompleted() override {
        if (_stopped) return;
        _stopped = true;
        auto onCompleted = std::move(_onCompleted);
        if (_depth == 0) Release();
        if (onCompleted) onCompleted();
    }

private:
    // Captured state goes with the end of the stream, not with the last reference to the observer.
    void Release() {
        _onNext = nullptr;
        _onError = nullptr;
        _onCompleted = nullptr;
    }
    std::function<void(const T&)> _onNext;
    std::function<void(std::exception_ptr)> _onError;
    std::function<void()> _onCompleted;
    int _depth = 0;
    bool _stopped = false;
};

}  // namespace detail

// An observer made of callbacks; a missing onError rethrows the error to the raiser.
template <class T>
ObserverPtr<T> MakeObserver(std::function<void(const T&)> onNext,
                            std::function<void(std::exception_ptr)> onError = nullptr,
                            std::function<void()> onCompleted = nullptr) {
    return std::make_shared<detail::AnonymousObserver<T>>(std::move(onNext), std::move(onError),
                                                          std::move(onCompleted));
}

}  // namespace engine::rx
