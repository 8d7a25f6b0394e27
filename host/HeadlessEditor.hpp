#ifndef DREVIK_HOST_HEADLESSEDITOR_HPP
#define DREVIK_HOST_HEADLESSEDITOR_HPP

#include <cstdint>
#include <optional>

#include "host/EditorWindow.hpp"
#include "host/OutputBatch.hpp"
#include "host/ScriptPlayer.hpp"
#include "host/UnitRenderer.hpp"

namespace Drevik::Host {

class InstrumentHost;
class WavWriter;

// The editor without a display, as drevik ui shows it: the instrument's view controller in a
// headless EditorWindow, its audio unit ready to play, and a clock of its own. Time passes only
// through pass(): the engine renders block by block for that time and the main run loop is
// advanced by each block's time after it, so timers, long presses and what the engine reports
// happen in step with the sound. What the engine plays may be recorded. Pictures and listings go
// into an output batch. Main thread.
class HeadlessEditor : public ScriptStage {
public:
    static constexpr double SAMPLE_RATE = 44100.0;
    static constexpr unsigned BLOCK_FRAMES = 256;

    // A window of the size, or of the view controller's preferred content size for none; pictures
    // at the scale (pixels per point).
    HeadlessEditor(InstrumentHost& instrument, std::optional<UIKit::CGSize> size, double scale, OutputBatch& outputs);

    // What the engine plays from now on also goes to the writer (none: nowhere).
    void recordTo(WavWriter* writer) { recording_ = writer; }
    EditorWindow& editor() { return editor_; }
    // The time passed so far.
    double seconds() const { return double(sampleTime_) / SAMPLE_RATE; }

    UIKit::UIWindow& window() override { return editor_.window(); }
    void pass(double seconds) override;
    // Scheduled at the start of the next render call.
    void sendMidi(std::span<const std::uint8_t> message) override;
    void writeShot(const std::filesystem::path& file) override;
    void writeViews(const std::filesystem::path& file) override;

private:
    UnitRenderer audio_;
    EditorWindow editor_;
    const double scale_;
    OutputBatch& outputs_;
    WavWriter* recording_ = nullptr;
    double clock_ = 0.0;  // the time asked for so far, which the sample time follows
    std::int64_t sampleTime_ = 0;
};

}  // namespace Drevik::Host

#endif
