#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Cancels callbacks handed to a service when their owner goes, as a ScopedConnection does for
// an event's handler. A component that gives a service (the ads, the store) a callback keeps a
// CallbackScope member and hands over Bind(callback): once the scope is destroyed, with its
// component, the service's copy does nothing when it is called.
class CallbackScope {
public:
    CallbackScope() = default;
    ~CallbackScope() = default;  // the bound callbacks' weak handles expire with alive_
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

    // `callback` run only while this scope lives; an empty callback stays empty.
    template <class... Args>
    std::function<void(Args...)> Bind(std::function<void(Args...)> callback) const {
        if (!callback) return {};
        return [alive = std::weak_ptr<char>(alive_), callback = std::move(callback)](Args... args) {
            if (alive.lock()) callback(std::forward<Args>(args)...);
        };
    }
    std::function<void()> Bind(std::function<void()> callback) const { return Bind<>(std::move(callback)); }

private:
    const std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace engine
