#ifndef DREVIK_PLATFORM_FOUNDATION_OBSERVERLIST_HPP
#define DREVIK_PLATFORM_FOUNDATION_OBSERVERLIST_HPP

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Drevik::Foundation {

// Opaque observer tokens, unique in the process; 0 is never a token.
using ObserverToken = std::uint64_t;

inline ObserverToken makeObserverToken() {
    static std::atomic<ObserverToken> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Callbacks registered from any thread and called on the notifying thread. Calls run outside the
// list's lock, so a callback may add or remove observers. Once remove() returns, the callback is
// never entered again: remove waits for a call in progress on another thread.
template <class Key, class Callback>
class ObserverList {
public:
    ObserverToken add(Key key, Callback callback) {
        auto entry = std::make_shared<Entry>(makeObserverToken(), std::move(key), std::move(callback));
        std::lock_guard lock(mutex_);
        entries_.push_back(entry);
        return entry->token;
    }

    void remove(ObserverToken token) {
        std::shared_ptr<Entry> removed;
        {
            std::lock_guard lock(mutex_);
            auto found = std::find_if(entries_.begin(), entries_.end(),
                                      [token](const auto& entry) { return entry->token == token; });
            if (found == entries_.end()) return;
            removed = *found;
            entries_.erase(found);
        }
        std::lock_guard call(removed->callLock);
        removed->active = false;
    }

    // Calls every observer for which wanted(token, key) holds, in the order of registration.
    template <class Wanted, class... Args>
    void notify(Wanted&& wanted, Args&&... args) const {
        std::vector<std::shared_ptr<Entry>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = entries_;
        }
        for (const auto& entry : snapshot) {
            if (!wanted(entry->token, entry->key)) continue;
            std::lock_guard call(entry->callLock);
            if (entry->active) entry->callback(args...);
        }
    }

private:
    struct Entry {
        Entry(ObserverToken t, Key k, Callback c) : token(t), key(std::move(k)), callback(std::move(c)) {}
        const ObserverToken token;
        const Key key;
        const Callback callback;
        std::recursive_mutex callLock;  // recursive: a callback may remove itself
        bool active = true;
    };

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace Drevik::Foundation

#endif
