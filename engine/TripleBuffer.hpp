#ifndef DREVIK_ENGINE_TRIPLEBUFFER_HPP
#define DREVIK_ENGINE_TRIPLEBUFFER_HPP

#include <array>
#include <atomic>

namespace Drevik {

// Hands a whole record from a writer thread to one reader thread without a lock: the writer
// fills a slot of its own and trades it for the middle slot, the reader trades its slot for the
// middle one when that holds something newer. The reader always sees one complete record, the
// latest published, and never waits. One writer at a time (callers serialise writers) and one
// reader.
template <typename Record>
class TripleBuffer {
public:
    explicit TripleBuffer(const Record& initial) : slots_{initial, initial, initial} {}
    TripleBuffer(const TripleBuffer&) = delete;
    TripleBuffer& operator=(const TripleBuffer&) = delete;

    // Writer: publishes a copy of record.
    void write(const Record& record) {
        slots_[back_] = record;
        back_ = middle_.exchange(back_ | FRESH, std::memory_order_acq_rel) & INDEX;
    }

    // Reader: the latest published record; the reference holds until the reader's next call.
    const Record& read() {
        if ((middle_.load(std::memory_order_relaxed) & FRESH) != 0) {
            front_ = middle_.exchange(front_, std::memory_order_acq_rel) & INDEX;
        }
        return slots_[front_];
    }

private:
    static constexpr unsigned INDEX = 0x3;
    static constexpr unsigned FRESH = 0x4;

    std::array<Record, 3> slots_;
    unsigned front_ = 0;
    std::atomic<unsigned> middle_{1};
    unsigned back_ = 2;
};

}  // namespace Drevik

#endif
