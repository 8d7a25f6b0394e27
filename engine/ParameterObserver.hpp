#ifndef DREVIK_ENGINE_PARAMETEROBSERVER_HPP
#define DREVIK_ENGINE_PARAMETEROBSERVER_HPP

#include <cstdint>

#include "engine/AutomationEventType.hpp"

namespace Drevik {

class Parameter;

// Receives every notified parameter change, on the thread that made it. Each change carries
// the token of its originator so observers can skip their own changes.
class ParameterObserver {
public:
    using Token = std::int32_t;

    static constexpr Token TOKEN_MIDI_MAPPER = 1;     // MIDI-mapped controllers
    static constexpr Token TOKEN_DOCUMENT = 2;        // document load and initialisation
    static constexpr Token TOKEN_ENGINE_METER = 3;    // values the engine writes every block
    static constexpr Token TOKEN_SCREEN_COMMAND = 4;  // screen commands that are not a control
    static constexpr Token TOKEN_HOST = 5;            // the host, and loads of host state
    static constexpr Token TOKEN_SETTING_PANEL = 7;
    static constexpr Token TOKEN_ARPEGGIATOR_SCREEN = 9;
    static constexpr Token TOKEN_MAIN_SCREEN = 10;  // main screens and the view controller
    static constexpr Token TOKEN_COMMON_PARAM_PANEL = 11;

    virtual ~ParameterObserver() = default;

    virtual void didChangeParam(const Parameter* parameter, Token token, AutomationEventType type) = 0;
};

}  // namespace Drevik

#endif
