#ifndef DREVIK_ENGINE_HANDOVERQUEUE_HPP
#define DREVIK_ENGINE_HANDOVERQUEUE_HPP

#include <cstddef>
#include <mutex>
#include <vector>

namespace Drevik {

// A queue that producers on any thread fill and one consumer drains. Draining swaps the content
// out under the lock and delivers it outside, so a delivery may queue again and a producer
// never waits for one. Two buffers trade places and keep their capacity, so once both have
// reached the needed size nothing is allocated any more.
template <typename Item>
class HandOverQueue {
public:
    explicit HandOverQueue(std::size_t capacity) {
        queue_.reserve(capacity);
        spare_.reserve(capacity);
    }
    HandOverQueue(const HandOverQueue&) = delete;
    HandOverQueue& operator=(const HandOverQueue&) = delete;

    void push(const Item& item) {
        std::lock_guard guard(mutex_);
        queue_.push_back(item);
    }

    template <typename Items>
    void pushAll(const Items& items) {
        std::lock_guard guard(mutex_);
        queue_.insert(queue_.end(), items.begin(), items.end());
    }

    // Hands every item queued so far to deliver, in order; items queued meanwhile wait for the
    // next drain.
    template <typename Deliver>
    void drain(Deliver&& deliver) {
        std::vector<Item> batch;
        {
            std::lock_guard guard(mutex_);
            if (queue_.empty()) {
                return;
            }
            batch.swap(spare_);
            batch.swap(queue_);
        }
        for (const Item& item : batch) {
            deliver(item);
        }
        batch.clear();
        std::lock_guard guard(mutex_);
        if (batch.capacity() > spare_.capacity()) {
            spare_.swap(batch);
        }
    }

private:
    std::mutex mutex_;
    std::vector<Item> queue_;
    std::vector<Item> spare_;
};

}  // namespace Drevik

#endif
