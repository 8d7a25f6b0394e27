#ifndef DREVIK_ENGINE_IAUDIOIO_FOR_APP_HPP
#define DREVIK_ENGINE_IAUDIOIO_FOR_APP_HPP

#include <cstdint>
#include <map>
#include <string>

#include "engine/iAudioIO.hpp"

namespace Drevik {

// One MIDI input port of a standalone application's audio I/O.
struct MidiPortSetting {
    std::int32_t ownerKey = 0;  // the audio I/O's own; nobody else reads it
    std::int32_t portNumber = 0;
    std::string name;
    bool used = true;
};

// The audio I/O of a standalone application, which opens MIDI input ports itself (a plug-in gets
// its MIDI from the host). The settings screen offers its ports; screens find it by checking the
// type of the engine's audio I/O.
class iAudioIO_for_App : public iAudioIO {
public:
    using iAudioIO::iAudioIO;

    bool isPlugin() const override { return false; }

    // The current input ports, in key order.
    virtual std::map<int, MidiPortSetting> midiInPortSettings() const = 0;
    // Switches one port on or off; an unknown port number changes nothing.
    virtual void setMidiInPortUsed(int portNumber, bool used) = 0;
};

}  // namespace Drevik

#endif
