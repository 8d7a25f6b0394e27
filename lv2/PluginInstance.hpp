#ifndef DREVIK_LV2_PLUGININSTANCE_HPP
#define DREVIK_LV2_PLUGININSTANCE_HPP

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/log/logger.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>
#include <lv2/worker/worker.h>

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosting/HostedInstrument.hpp"
#include "lv2/ControlPort.hpp"
#include "lv2/HostTimeline.hpp"
#include "lv2/MainThreadTurn.hpp"
#include "platform/audiounit/AUAudioUnitTypes.hpp"

namespace Drevik::Lv2 {

// One instance of the plug-in: the instrument loaded as a host loads it (Hosting::
// HostedInstrument) and played through its audio unit alone. Activation installs the host's
// musical-context and transport blocks (answered from the time:Position objects of the event
// input) and allocates render resources; run() hands the unit every MIDI event of the block as a
// render event at its frame and every control port the host changed as a parameter event at the
// block's first frame, then renders straight into the host's buffers, one render call for each
// stretch between two positions. A host that splits its cycle where its automation changes thus
// gets the change at that frame.
//
// Threads, as LV2 names them: run() on the audio thread; the constructor, the destructor and
// restore() on host threads that take the main thread's part while they run, as work() does on
// the host's worker thread (see MainThreadTurn); save() on any host thread. run() allocates
// nothing, takes no lock and reads no file of its own; what the audio unit's render block does
// is the instrument's.
class PluginInstance {
public:
    static constexpr std::uint32_t MAXIMUM_FRAMES_PER_RENDER_CALL = 4096;

    // Needs the host's URID map and worker schedule; std::runtime_error with a one-line message
    // without them, at a sample rate the unit refuses, or when the instrument does not load.
    // Takes the main thread's part while it loads.
    PluginInstance(double sampleRate, const LV2_Feature* const* features);
    ~PluginInstance();
    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;

    void connectPort(std::uint32_t index, void* data);
    void activate();
    void deactivate();
    void run(std::uint32_t frames);

    LV2_State_Status save(LV2_State_Store_Function store, LV2_State_Handle handle);
    // The full state, a factory preset's name or both (a state first); text that is not this
    // instrument's state leaves the sound as it was and answers an error. Afterwards the ports
    // count as standing at the instrument's values, so only a port the host then sets elsewhere
    // changes it again.
    LV2_State_Status restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle);
    LV2_Worker_Status work();

    // The state and worker interfaces of the plug-in's descriptor.
    static const void* extensionData(const char* uri);

    // A call from the host: what the instrument throws stays on this side, logged, and the call
    // answers failure.
    template <typename Status, typename Call>
    Status guarded(Status failure, Call&& call) noexcept {
        try {
            return call();
        } catch (const std::exception& error) {
            lv2_log_error(&logger_, "drevik: %s\n", error.what());
        } catch (...) {
            lv2_log_error(&logger_, "drevik: an unknown failure\n");
        }
        return failure;
    }

    const Hosting::HostedInstrument& instrument() const { return *instrument_; }

private:
    struct Uris {
        explicit Uris(const LV2_URID_Map& map);
        LV2_URID atomObject, atomBlank, atomFloat, atomDouble, atomInt, atomLong, atomString, midiEvent;
        LV2_URID timePosition, timeBar, timeBarBeat, timeBeat, timeBeatUnit, timeBeatsPerBar, timeBeatsPerMinute,
            timeFrame, timeSpeed;
        LV2_URID state, factoryPreset;
    };

    void applyChangedControlPorts();
    void scheduleMidi(std::uint32_t frame, const LV2_Atom& body);
    HostTimeline::Position positionOf(const LV2_Atom_Object& object) const;
    std::optional<double> numberOf(const LV2_Atom* atom) const;
    // Render calls for frames from..to of the block.
    void render(std::uint32_t from, std::uint32_t to);
    void requestMainThreadTurn(std::uint32_t frames);

    std::optional<std::string> retrieveText(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle, LV2_URID key,
                                            LV2_State_Status& status);
    bool loadFactoryPreset(const std::string& name);
    void treatPortsAsInstrumentValues();

    const double sampleRate_;
    std::unique_ptr<Hosting::HostedInstrument> instrument_;
    std::optional<Uris> uris_;
    LV2_Log_Logger logger_{};
    const LV2_Worker_Schedule* schedule_ = nullptr;
    std::vector<ControlPort> ports_;

    // Host threads between activations; the audio thread while active.
    AudioUnit::AURenderBlock renderBlock_;
    AudioUnit::AUScheduleMIDIEventBlock scheduleMIDI_;
    AudioUnit::AUScheduleParameterBlock scheduleParameter_;
    const AudioUnit::AURenderPullInputBlock noInput_;
    bool active_ = false;

    // The audio thread's.
    const LV2_Atom_Sequence* events_ = nullptr;
    float* outputs_[2] = {nullptr, nullptr};
    std::vector<const float*> controls_;
    std::vector<float> appliedControls_;  // the port values the unit has; NaN for none yet
    std::vector<float> spareOutput_;      // for an output the host left unconnected
    HostTimeline timeline_;
    AudioUnit::AUEventSampleTime sampleTime_ = 0;

    // The audio thread adds what it renders; the worker's turn takes it.
    std::atomic<std::uint64_t> framesSinceTurn_{0};
    std::atomic<bool> turnPending_{false};
    // Where this instance's audio has brought the main run loop's clock; its turns' only.
    AudioPlace audioPlace_;
};

}  // namespace Drevik::Lv2

#endif
