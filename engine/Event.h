#pragma once
// Multicast callback lists. Handlers run in the order they were added; a handler added or removed
// while the event is being raised takes effect from the next raise.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventHandle = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Returns the identity by which the handler is removed again.
    EventHandle Add(Handler handler) {
        EventHandle id = ++next_;
        handlers_.push_back(std::make_shared<Entry>(Entry{id, nullptr, std::move(handler)}));
        return id;
    }
    // Adds a handler that belongs to an owner; RemoveOwner drops all of an owner's handlers.
    EventHandle Add(const void* owner, Handler handler) {
        EventHandle id = Add(std::move(handler));
        handlers_.back()->owner = owner;
        return id;
    }
    void Remove(EventHandle id) {
        std::erase_if(handlers_, [id](const std::shared_ptr<Entry>& e) { return e->id == id; });
    }
    void RemoveOwner(const void* owner) {
        std::erase_if(handlers_, [owner](const std::shared_ptr<Entry>& e) { return e->owner == owner; });
    }
    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    std::size_t size() const { return handlers_.size(); }

    void Raise(Args... args) const {
        if (handlers_.empty()) return;
        // The handlers are copied (shared, so one removed while it runs stays alive) into a list
        // kept between raises, so raising allocates nothing; a raise from inside a handler takes a
        // list of its own.
        std::vector<std::shared_ptr<Entry>> nested;
        const bool outer = !raising_;
        std::vector<std::shared_ptr<Entry>>& snapshot = outer ? scratch_ : nested;
        struct Done {
            const Event& event;
            std::vector<std::shared_ptr<Entry>>& list;
            bool outer;
            ~Done() {
                list.clear();
                if (outer) event.raising_ = false;
            }
        } done{*this, snapshot, outer};
        raising_ = true;
        snapshot.assign(handlers_.begin(), handlers_.end());
        for (auto& e : snapshot) {
            if (Contains(e->id)) e->fn(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        EventHandle id;
        const void* owner;
        Handler fn;
    };
    bool Contains(EventHandle id) const {
        for (auto& e : handlers_)
            if (e->id == id) return true;
        return false;
    }
    std::vector<std::shared_ptr<Entry>> handlers_;
    mutable std::vector<std::shared_ptr<Entry>> scratch_;
    mutable bool raising_ = false;
    EventHandle next_ = 0;
};

}  // namespace engine
