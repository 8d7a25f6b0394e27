/*
 * Runs an instrument and its editor without a display, advancing audio and main-thread time
 * together. pass() renders block by block and gives the main thread the same span after each one;
 * MIDI, pictures and view lists are handled between passes, at the point reached.
 */
#include "host/HeadlessEditor.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "host/InstrumentHost.hpp"
#include "host/ViewTree.hpp"
#include "host/WavWriter.hpp"
#include "platform/ui/UIWindow.hpp"

namespace Drevik::Host {

HeadlessEditor::HeadlessEditor(InstrumentHost& instrument, std::optional<UIKit::CGSize> size, double scale,
                               OutputBatch& outputs)
    : audio_(instrument.audioUnit(), SAMPLE_RATE, BLOCK_FRAMES),
      editor_(instrument.viewController(), size.value_or(instrument.viewController()->preferredContentSize())),
      scale_(scale),
      outputs_(outputs) {
    runMainThread(0.0);
}

void HeadlessEditor::pass(double seconds) {
    clock_ += seconds;
    // Rounds the running total, not each step, so passes shorter than a frame still add up and
    // rounding errors don't.
    const std::int64_t until = std::llround(clock_ * SAMPLE_RATE);
    if (until <= sampleTime_) {
        runMainThread(0.0);
        return;
    }
    while (sampleTime_ < until) {
        // The last block is cut short to end exactly at until.
        const auto frames = static_cast<std::size_t>(std::min<std::int64_t>(BLOCK_FRAMES, until - sampleTime_));
        const AudioUnit::AUAudioUnitStatus status = audio_.render(sampleTime_, frames);
        if (status != AudioUnit::noErr) {
            throw std::runtime_error("the instrument stopped rendering (status " + std::to_string(status) + ")");
        }
        if (recording_ != nullptr) recording_->write(audio_.left().data(), audio_.right().data(), frames);
        sampleTime_ += static_cast<std::int64_t>(frames);
        runMainThread(double(frames) / SAMPLE_RATE);
    }
}

// Stamped with the next frame to render, so it sounds at the start of the following pass.
void HeadlessEditor::sendMidi(std::span<const std::uint8_t> message) { audio_.scheduleMidi(sampleTime_, message); }

void HeadlessEditor::writeShot(const std::filesystem::path& file) {
    writePng(*editor_.picture(scale_), outputs_.add(file));
}

void HeadlessEditor::writeViews(const std::filesystem::path& file) { outputs_.addText(file, viewsFileText(window())); }

}  // namespace Drevik::Host
