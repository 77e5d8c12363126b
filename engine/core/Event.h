#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventSlotsBase {
    virtual ~EventSlotsBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
    // The subscription `id` is still in place (not disconnected, unsubscribed or cleared).
    virtual bool Contains(std::uint64_t id) const = 0;
};
}  // namespace detail

// A handle to one subscription; Disconnect() is safe after the event is gone. Connected() is
// true while the handler is subscribed: false once it was disconnected, unsubscribed by its
// owner, cleared, or its event is gone.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventSlotsBase> slots, std::uint64_t id) : slots_(std::move(slots)), id_(id) {}
    void Disconnect() {
        if (auto slots = slots_.lock()) slots->Remove(id_);
        slots_.reset();
    }
    bool Connected() const {
        if (id_ == 0) return false;
        auto slots = slots_.lock();
        return slots && slots->Contains(id_);
    }

private:
    std::weak_ptr<detail::EventSlotsBase> slots_;
    std::uint64_t id_ = 0;
};

// Disconnects when it goes out of scope (a listener's member keeps it as long as it listens).
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : connection_(std::move(c)) {}  // NOLINT(google-explicit-constructor)
    ScopedConnection(ScopedConnection&& o) noexcept : connection_(std::exchange(o.connection_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            connection_.Disconnect();
            connection_ = std::exchange(o.connection_, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { connection_.Disconnect(); }
    void Disconnect() { connection_.Disconnect(); }
    bool Connected() const { return connection_.Connected(); }

private:
    Connection connection_;
};

// Raises any event from a test; defined only by the test suite (tests/support/EventRaise.h).
struct EventTestRaise;

// Multicast callbacks. Anyone may subscribe; only `Owner`, the class the event belongs to,
// may raise it, so a reader finds every raise in the owner's own code. Handlers run in
// subscription order. During a raise, a handler may subscribe (the newcomer is called from
// the next raise on), unsubscribe anyone (a removed handler that has not run yet is skipped)
// or raise the event again.
template <class Owner, class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : slots_(std::make_shared<Slots>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // `owner` groups subscriptions so a listener can drop all of its own at once. Keep the
    // connection (a ScopedConnection member) for as long as the handler may run.
    [[nodiscard]] Connection Subscribe(Handler handler, const void* owner = nullptr) {
        std::uint64_t id = ++slots_->nextId;
        slots_->entries.push_back({id, owner, std::make_shared<Handler>(std::move(handler))});
        return Connection(slots_, id);
    }
    [[nodiscard]] Connection operator+=(Handler handler) { return Subscribe(std::move(handler)); }

    void Unsubscribe(const void* owner) {
        for (auto& entry : slots_->entries)
            if (entry.owner == owner && owner != nullptr) entry.handler.reset();
        slots_->Compact();
    }
    void Unsubscribe(Connection& connection) { connection.Disconnect(); }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& entry : slots_->entries)
            if (entry.handler) ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    friend Owner;
    friend struct EventTestRaise;

    void Clear() {
        for (auto& entry : slots_->entries) entry.handler.reset();
        slots_->Compact();
    }

    void Invoke(Args... args) {
        // Keep the slots alive even if the event's owner is destroyed by a handler.
        std::shared_ptr<Slots> slots = slots_;
        ++slots->raising;
        const std::size_t count = slots->entries.size();
        for (std::size_t i = 0; i < count && i < slots->entries.size(); ++i) {
            std::shared_ptr<Handler> handler = slots->entries[i].handler;
            if (handler) (*handler)(args...);
        }
        --slots->raising;
        slots->Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    struct Entry {
        std::uint64_t id;
        const void* owner;
        std::shared_ptr<Handler> handler;  // null once unsubscribed
    };
    struct Slots final : detail::EventSlotsBase {
        std::vector<Entry> entries;
        std::uint64_t nextId = 0;
        int raising = 0;
        void Remove(std::uint64_t id) override {
            for (auto& entry : entries)
                if (entry.id == id) entry.handler.reset();
            Compact();
        }
        bool Contains(std::uint64_t id) const override {
            for (const auto& entry : entries)
                if (entry.id == id) return entry.handler != nullptr;
            return false;
        }
        void Compact() {
            if (raising == 0) std::erase_if(entries, [](const Entry& e) { return !e.handler; });
        }
    };
    std::shared_ptr<Slots> slots_;
};

// Subscribes `handler(before, after)` to a change event and calls it at once with `current` as
// both before and after, so a listener that connects late starts from the value in force
// rather than waiting for the next change. The owner of a readable value offers this as its
// Watch call.
template <class Owner, class T, class F>
[[nodiscard]] Connection Watch(Event<Owner, const T&, const T&>& changed, const T& current, F handler,
                               const void* owner = nullptr) {
    const T now = current;
    Connection connection = changed.Subscribe(handler, owner);
    handler(now, now);
    return connection;
}

}  // namespace engine
