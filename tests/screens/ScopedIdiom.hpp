/*
 * Swaps the shared device's interface idiom in the constructor and puts the earlier one back in
 * the destructor, so nested instances unwind in order.
 */
#ifndef DREVIK_TESTS_SCREENS_SCOPEDIDIOM_HPP
#define DREVIK_TESTS_SCREENS_SCOPEDIDIOM_HPP

#include "platform/foundation/UIDevice.hpp"

namespace Drevik::Test {

// The device idiom for the test's time.
class ScopedIdiom {
public:
    explicit ScopedIdiom(Foundation::UIUserInterfaceIdiom idiom)
        : previous_(Foundation::UIDevice::currentDevice().userInterfaceIdiom()) {
        Foundation::UIDevice::currentDevice().setUserInterfaceIdiom(idiom);
    }
    ~ScopedIdiom() { Foundation::UIDevice::currentDevice().setUserInterfaceIdiom(previous_); }
    // A copy would restore the idiom a second time, at its own end of life.
    ScopedIdiom(const ScopedIdiom&) = delete;
    ScopedIdiom& operator=(const ScopedIdiom&) = delete;

private:
    const Foundation::UIUserInterfaceIdiom previous_;
};

}  // namespace Drevik::Test

#endif
