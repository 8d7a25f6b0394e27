#ifndef DREVIK_HOST_PLAY_MIDIINBOX_HPP
#define DREVIK_HOST_PLAY_MIDIINBOX_HPP

#include <algorithm>
#include <atomic>
#include <boost/lockfree/queue.hpp>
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
// Lock-free both ways and without allocation once made; a message that finds the inbox full is
// dropped and counted.
class MidiInbox {
public:
    static constexpr std::size_t CAPACITY = 1024;

    // Any thread. A channel message of 1 to 3 bytes at the time (steady-clock nanoseconds);
    // false when it was dropped.
    bool post(std::span<const std::uint8_t> message, std::int64_t nanoseconds);
    std::uint64_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

    // Render thread. Hands every message that arrived before the call's time to schedule(frame,
    // bytes), frame within 0..frames-1, in arrival order; the call after it measures from this
    // call's time.
    template <class Schedule>
    void deliver(std::int64_t callNanoseconds, std::uint32_t frames, double sampleRate, Schedule&& schedule) {
        const std::int64_t from = previousCall_ >= 0 ? previousCall_ : callNanoseconds;
        Message message;
        while (pending_.valid || queue_.pop(message)) {
            if (pending_.valid) {
                message = pending_;
                pending_.valid = false;
            }
            if (message.nanoseconds >= callNanoseconds) {
                pending_ = message;  // for the next call
                break;
            }
            const double offset = static_cast<double>(message.nanoseconds - from) * 1e-9 * sampleRate;
            const auto frame = offset <= 0.0 ? 0u : static_cast<std::uint32_t>(std::min<double>(offset, frames - 1.0));
            schedule(frame, std::span<const std::uint8_t>(message.bytes, message.length));
        }
        previousCall_ = callNanoseconds;
    }

private:
    struct Message {
        std::int64_t nanoseconds = 0;
        std::uint8_t bytes[3] = {};
        std::uint8_t length = 0;
        bool valid = false;
    };

    boost::lockfree::queue<Message, boost::lockfree::capacity<CAPACITY>> queue_;
    std::atomic<std::uint64_t> dropped_{0};
    // Render thread only.
    Message pending_;
    std::int64_t previousCall_ = -1;
};

}  // namespace Drevik::Host

#endif
