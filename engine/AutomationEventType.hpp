#ifndef DREVIK_ENGINE_AUTOMATIONEVENTTYPE_HPP
#define DREVIK_ENGINE_AUTOMATIONEVENTTYPE_HPP

#include <cstdint>

namespace Drevik {

// The kind of a parameter change, handed on to every observer so a host can see gestures.
enum class AutomationEventType : std::int32_t {
    NO_GESTURE = 0,      // a plain set: MIDI, documents, the engine
    BEGIN_GESTURE = 1,   // a control was touched
    UPDATE_GESTURE = 2,  // a change during a gesture
    END_GESTURE = 3,     // a control was released
    SET_VALUE = 4,       // a single set: touch and release at once
};

}  // namespace Drevik

#endif
