#ifndef DREVIK_ENGINE_CLOCKADAPTER_HPP
#define DREVIK_ENGINE_CLOCKADAPTER_HPP

#include "engine/Clock.hpp"

namespace Drevik {

// A clock that presents a view of another clock.
class ClockAdapter : public Clock {
protected:
    ClockAdapter() = default;
};

}  // namespace Drevik

#endif
