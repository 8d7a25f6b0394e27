#ifndef DREVIK_HOST_PLAY_MIDIINBOX_HPP
#define DREVIK_HOST_PLAY_MIDIINBOX_HPP

#include <algorithm>
#include <atomic>
#include <boost/lockfree/spsc_queue.hpp>
#include <cstdint>
#include <span>

namespace Drevik::Host {

// MIDI messages on their way from the threads that receive them (the sequencer's reader, the
// main thread's script) to the render thread. Each message is stamped with the time it arrived;
// the render thread takes, at the start of each call, the messages that arrived before it and
// places each at the frame of the call that lies as far into the call as the message arrived
// into the previous one, so that what arrives during one buffer plays during the next with the
// spacing it had: a latency of one buffer, without the jitter of the buffer's edges.
//
// Each sender has a lane of its own, a single-producer queue, and the render thread merges the
// lanes by time: lock-free both ways and without allocation once made. A message that finds its
// lane full is dropped and counted.
class MidiInbox {
public:
    static constexpr std::size_t CAPACITY = 1024;  // messages a lane holds
    enum class Sender { SEQUENCER, MAIN_THREAD };

    // The sender's thread (one thread per sender). A channel message of 1 to 3 bytes at the time
    // (steady-clock nanoseconds); false when it was dropped.
    bool post(Sender sender, std::span<const std::uint8_t> message, std::int64_t nanoseconds);
    std::uint64_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

    // Render thread. Hands every message that arrived before the call's time to schedule(frame,
    // bytes), frame within 0..frames-1, in the order of arrival; the call after it measures from
    // this call's time.
    template <class Schedule>
    void deliver(std::int64_t callNanoseconds, std::uint32_t frames, double sampleRate, Schedule&& schedule) {
        const std::int64_t from = previousCall_ >= 0 ? previousCall_ : callNanoseconds;
        while (Lane* lane = earliestBefore(callNanoseconds)) {
            const Message& message = lane->next;
            const double offset = static_cast<double>(message.nanoseconds - from) * 1e-9 * sampleRate;
            const auto frame = offset <= 0.0 ? 0u : static_cast<std::uint32_t>(std::min<double>(offset, frames - 1.0));
            schedule(frame, std::span<const std::uint8_t>(message.bytes, message.length));
            lane->hasNext = false;
        }
        previousCall_ = callNanoseconds;
    }

private:
    struct Message {
        std::int64_t nanoseconds = 0;
        std::uint8_t bytes[3] = {};
        std::uint8_t length = 0;
    };
    struct Lane {
        boost::lockfree::spsc_queue<Message, boost::lockfree::capacity<CAPACITY>> queue;
        // Render thread only: the lane's first message, taken from the queue.
        Message next;
        bool hasNext = false;
    };

    // Render thread. The lane whose first message is the earliest of those before the time.
    Lane* earliestBefore(std::int64_t nanoseconds) {
        Lane* earliest = nullptr;
        for (Lane& lane : lanes_) {
            if (!lane.hasNext) lane.hasNext = lane.queue.pop(lane.next);
            if (lane.hasNext && lane.next.nanoseconds < nanoseconds &&
                (earliest == nullptr || lane.next.nanoseconds < earliest->next.nanoseconds)) {
                earliest = &lane;
            }
        }
        return earliest;
    }

    Lane lanes_[2];
    std::atomic<std::uint64_t> dropped_{0};
    std::int64_t previousCall_ = -1;  // render thread only
};

}  // namespace Drevik::Host

#endif
