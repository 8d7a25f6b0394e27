#ifndef DREVIK_TESTS_LV2_LV2HOST_HPP
#define DREVIK_TESTS_LV2_LV2HOST_HPP

#include <lilv/lilv.h>
#include <lv2/atom/forge.h>
#include <lv2/log/log.h>
#include <lv2/urid/urid.h>
#include <lv2/worker/worker.h>

#include <array>
#include <cstdarg>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Drevik::Test {

// A small LV2 host on lilv, for the plug-in's tests: a world that sees only the build's bundle
// (and the installed LV2 specifications), and the features the plug-in asks for: a URID map, a
// log that keeps what it is told, and a worker whose requests run on the host's thread after each
// run() call, as a host without a worker thread runs them.
class Lv2World {
public:
    Lv2World();
    ~Lv2World();
    Lv2World(const Lv2World&) = delete;
    Lv2World& operator=(const Lv2World&) = delete;

    LilvWorld* world() const { return world_; }
    const LilvPlugin* plugin() const { return plugin_; }
    LV2_URID map(const char* uri);
    LV2_URID_Map* urids() { return &map_; }
    LV2_URID_Unmap* unurids() { return &unmap_; }
    // The presets of the plug-in, by label.
    std::map<std::string, std::string> presets();
    // What the plug-in logged as an error so far.
    const std::vector<std::string>& errors() const { return errors_; }

private:
    friend class Lv2Instance;
    static int logText(LV2_Log_Handle handle, LV2_URID type, const char* format, va_list arguments);
    static int logFormatted(LV2_Log_Handle handle, LV2_URID type, const char* format, ...);

    LilvWorld* world_ = nullptr;
    const LilvPlugin* plugin_ = nullptr;
    std::vector<std::string> uris_;
    LV2_URID_Map map_{};
    LV2_URID_Unmap unmap_{};
    LV2_Log_Log log_{};
    std::vector<std::string> errors_;
    LV2_URID errorType_ = 0;
};

// One instance, its ports connected to the host's own buffers. Events are queued for the next
// run() at their frames; the output of every run() is kept.
class Lv2Instance {
public:
    static constexpr std::uint32_t MAXIMUM_BLOCK = 4096;

    Lv2Instance(Lv2World& world, double sampleRate);
    ~Lv2Instance();
    Lv2Instance(const Lv2Instance&) = delete;
    Lv2Instance& operator=(const Lv2Instance&) = delete;

    LilvInstance* instance() const { return instance_; }
    double sampleRate() const { return sampleRate_; }
    std::uint32_t portCount() const { return std::uint32_t(controls_.size()); }
    void setControl(const std::string& symbol, float value);
    float control(const std::string& symbol) const;

    void addMidi(std::uint32_t frame, std::uint8_t status, std::uint8_t data1, std::uint8_t data2);
    // A time:Position of a rolling (speed 1) or stopped transport at bar 0, beat 0, frame 0 of
    // the host's timeline, in 4/4.
    void addPosition(std::uint32_t frame, double beatsPerMinute, double speed);

    // One run() call, then the worker's requests: the events are written, the plug-in runs, its
    // output is kept and its requests are served.
    void run(std::uint32_t frames);
    void prepareRun(std::uint32_t frames);
    void runPlugin(std::uint32_t frames) { lilv_instance_run(instance_, frames); }
    void finishRun(std::uint32_t frames);
    // Blocks of blockFrames until that many frames are rendered.
    void runFor(std::uint64_t frames, std::uint32_t blockFrames);
    std::vector<float> left, right;
    // The worker requests served so far.
    int workerTurns() const { return workerTurns_; }

    // Presets and state through lilv.
    void loadPreset(const std::string& uri);
    std::string saveState();
    void restoreState(const std::string& text);

private:
    struct Event {
        std::uint32_t frame;
        bool isPosition;
        std::array<std::uint8_t, 3> midi;
        double beatsPerMinute, speed;
    };
    struct Request {
        std::uint32_t size = 0;
        std::array<std::uint8_t, 64> data{};
    };
    static LV2_Worker_Status scheduleWork(LV2_Worker_Schedule_Handle handle, std::uint32_t size, const void* data);
    static const void* portValue(const char* symbol, void* user, std::uint32_t* size, std::uint32_t* type);
    static void setPortValue(const char* symbol, void* user, const void* value, std::uint32_t size, std::uint32_t type);
    void writeEvents(std::uint32_t frames);

    Lv2World& world_;
    const double sampleRate_;
    LV2_Worker_Schedule schedule_{};
    std::vector<LV2_Feature> featureStore_;
    std::vector<const LV2_Feature*> features_;
    LilvInstance* instance_ = nullptr;
    const LV2_Worker_Interface* worker_ = nullptr;
    std::vector<float> controls_;  // one per port; only control ports' entries are used
    std::map<std::string, std::uint32_t> controlIndex_;
    std::vector<float> outLeft_, outRight_;
    std::vector<std::uint8_t> eventBuffer_;
    LV2_Atom_Forge forge_{};
    std::vector<Event> pending_;
    std::array<Request, 16> requests_{};
    std::size_t requestCount_ = 0;
    int workerTurns_ = 0;
    LV2_URID midiEvent_, position_, bar_, barBeat_, beatUnit_, beatsPerBar_, beatsPerMinute_, frame_, speed_,
        atomFloat_, atomDouble_, atomInt_;
};

}  // namespace Drevik::Test

#endif
