#ifndef DREVIK_ENGINE_SCOPEDFLUSHDENORMALS_HPP
#define DREVIK_ENGINE_SCOPEDFLUSHDENORMALS_HPP

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace Drevik {

// While it lives, denormal floats are flushed to zero on this thread (results and inputs), so
// decaying feedback paths never fall into slow denormal arithmetic; the previous mode comes
// back when it goes. Other processors keep their mode.
class ScopedFlushDenormals {
public:
    ScopedFlushDenormals() {
#if defined(__x86_64__) || defined(__i386__)
        saved_ = _mm_getcsr();
        _mm_setcsr(saved_ | FLUSH_TO_ZERO | DENORMALS_ARE_ZERO);
#elif defined(__aarch64__)
        std::uint64_t control;
        asm volatile("mrs %0, fpcr" : "=r"(control));
        saved_ = control;
        control |= FLUSH_TO_ZERO;
        asm volatile("msr fpcr, %0" : : "r"(control));
#endif
    }
    ~ScopedFlushDenormals() {
#if defined(__x86_64__) || defined(__i386__)
        _mm_setcsr(static_cast<unsigned>(saved_));
#elif defined(__aarch64__)
        std::uint64_t control = saved_;
        asm volatile("msr fpcr, %0" : : "r"(control));
#endif
    }
    ScopedFlushDenormals(const ScopedFlushDenormals&) = delete;
    ScopedFlushDenormals& operator=(const ScopedFlushDenormals&) = delete;

private:
#if defined(__x86_64__) || defined(__i386__)
    static constexpr unsigned FLUSH_TO_ZERO = 0x8000;       // MXCSR FTZ
    static constexpr unsigned DENORMALS_ARE_ZERO = 0x0040;  // MXCSR DAZ
#elif defined(__aarch64__)
    static constexpr std::uint64_t FLUSH_TO_ZERO = 1u << 24;  // FPCR FZ
#endif
    [[maybe_unused]] std::uint64_t saved_ = 0;
};

}  // namespace Drevik

#endif
