#ifndef DREVIK_PLUGIN_SEQLOCKEDVALUE_HPP
#define DREVIK_PLUGIN_SEQLOCKEDVALUE_HPP

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Drevik {

// A small record that one thread writes and any thread reads whole, never torn: a sequence
// lock over atomic words. The writer never waits; a reader retries while a write is under way.
// One writer at a time (the render thread).
template <typename Value>
class SeqLockedValue {
    static_assert(std::is_trivially_copyable_v<Value>);

public:
    SeqLockedValue() : SeqLockedValue(Value{}) {}
    explicit SeqLockedValue(const Value& value) { copyIn(value); }
    SeqLockedValue(const SeqLockedValue&) = delete;
    SeqLockedValue& operator=(const SeqLockedValue&) = delete;

    void store(const Value& value) {
        const std::uint32_t sequence = sequence_.load(std::memory_order_relaxed);
        sequence_.store(sequence + 1, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
        copyIn(value);
        sequence_.store(sequence + 2, std::memory_order_release);
    }

    Value load() const {
        for (;;) {
            const std::uint32_t before = sequence_.load(std::memory_order_acquire);
            if ((before & 1u) != 0) continue;
            std::array<std::uint64_t, WORDS> words;
            for (std::size_t index = 0; index < WORDS; ++index) {
                words[index] = words_[index].load(std::memory_order_relaxed);
            }
            std::atomic_thread_fence(std::memory_order_acquire);
            if (sequence_.load(std::memory_order_relaxed) == before) {
                Value value;
                std::memcpy(static_cast<void*>(&value), words.data(), sizeof(Value));
                return value;
            }
        }
    }

private:
    static constexpr std::size_t WORDS = (sizeof(Value) + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t);

    void copyIn(const Value& value) {
        std::array<std::uint64_t, WORDS> words{};
        std::memcpy(words.data(), &value, sizeof(Value));
        for (std::size_t index = 0; index < WORDS; ++index) {
            words_[index].store(words[index], std::memory_order_relaxed);
        }
    }

    std::atomic<std::uint32_t> sequence_{0};
    std::array<std::atomic<std::uint64_t>, WORDS> words_;
};

}  // namespace Drevik

#endif
