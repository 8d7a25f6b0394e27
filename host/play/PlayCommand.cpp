#include "host/play/PlayCommand.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>

#include "host/EditorWindow.hpp"
#include "host/GestureScript.hpp"
#include "host/InstrumentHost.hpp"
#include "host/play/AudioDevice.hpp"
#include "host/play/MidiInbox.hpp"
#include "host/play/PlayWindow.hpp"
#include "host/play/SequencerInput.hpp"
#include "host/ScriptPlayer.hpp"
#include "host/TemporaryOutputFile.hpp"
#include "host/UnitRenderer.hpp"
#include "host/ViewTree.hpp"
#include "platform/ui/ShareService.hpp"

namespace Drevik::Host {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int EXIT_BAD_INPUT = 2;
constexpr double MIN_SAMPLE_RATE = 8000.0;
constexpr double MAX_SAMPLE_RATE = 192000.0;
constexpr double MIN_BUFFER = 16.0;
constexpr double MAX_BUFFER = 4096.0;
constexpr double FRAME_SECONDS = 1.0 / 60.0;  // the most often the window is drawn
// A main thread held up longer than this (a debugger, a suspended process) does not get every
// timer tick it missed at once.
constexpr double LONGEST_TURN = 1.0;

std::int64_t nanosecondsNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

std::string milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    return text;
}

// The program's main loop: window events, the main run loop on the wall clock and the window
// drawn at most once a display frame; the stage a script plays on in real time.
class LivePlay : public ScriptStage {
public:
    LivePlay(EditorWindow& editor, PlayWindow& window, MidiInbox& inbox)
        : editor_(editor), window_(window), inbox_(inbox), lastTurn_(Clock::now()) {}

    // Runs until the window is closed.
    void run() {
        while (!closed_) turn(FRAME_SECONDS);
    }

    UIKit::UIWindow& window() override { return editor_.window(); }
    void pass(double seconds) override {
        const Clock::time_point until =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        do {
            turn(std::clamp(std::chrono::duration<double>(until - Clock::now()).count(), 0.0, FRAME_SECONDS));
        } while (!closed_ && Clock::now() < until);
    }
    bool closed() const override { return closed_; }
    void sendMidi(std::span<const std::uint8_t> message) override {
        inbox_.post(MidiInbox::Sender::MAIN_THREAD, message, nanosecondsNow());
    }
    void writeShot(const std::filesystem::path& file) override {
        TemporaryOutputFile output(file);
        writePng(*editor_.picture(1.0), output);
        output.commit();
    }
    void writeViews(const std::filesystem::path& file) override {
        const std::string text = viewsFileText(window());
        TemporaryOutputFile output(file);
        output.write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        output.commit();
    }

private:
    // Waits up to that long for window events, takes them, runs the main thread for the time
    // that passed and draws the window when a frame's time has passed since it was last drawn.
    void turn(double wait) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::lround(wait * 1e3)))) {
            do {
                if (!window_.handle(event)) closed_ = true;
            } while (SDL_PollEvent(&event));
        }
        const Clock::time_point now = Clock::now();
        runMainThread(std::clamp(std::chrono::duration<double>(now - lastTurn_).count(), 0.0, LONGEST_TURN));
        lastTurn_ = now;
        if (std::chrono::duration<double>(now - lastDrawn_).count() >= FRAME_SECONDS) {
            window_.present();
            lastDrawn_ = now;
        }
    }

    EditorWindow& editor_;
    PlayWindow& window_;
    MidiInbox& inbox_;
    Clock::time_point lastTurn_;
    Clock::time_point lastDrawn_{};
    bool closed_ = false;
};

}  // namespace

PlayOptions parsePlayOptions(std::span<const std::string> words) {
    PlayOptions options;
    readCommandOptions(words, "play", options.instrument, [&](const std::string& word, const OptionValue& value) {
        if (word == "--sample-rate") {
            const double rate = numberOption(word, value(), MIN_SAMPLE_RATE, MAX_SAMPLE_RATE);
            if (rate != std::floor(rate)) throw UsageError("--sample-rate wants a whole number of Hz");
            options.sampleRate = static_cast<int>(rate);
        } else if (word == "--buffer") {
            const double frames = numberOption(word, value(), MIN_BUFFER, MAX_BUFFER);
            if (frames != std::floor(frames)) throw UsageError("--buffer wants a whole number of frames");
            options.bufferFrames = static_cast<unsigned>(frames);
        } else if (word == "--midi-in") {
            options.midiIn = value();
        } else if (word == "--script") {
            options.script = value();
        } else {
            return false;
        }
        return true;
    });
    return options;
}

int runPlayCommand(std::span<const std::string> words, std::ostream& out, std::ostream& err) {
    try {
        const PlayOptions options = parsePlayOptions(words);
        const GestureScript script =
            options.script ? parseGestureScript(readScriptText(*options.script)) : GestureScript{};

        silenceAlsaLibraryMessages();
        const SdlVideo video;
        AudioDevice audio(options.sampleRate, options.bufferFrames);
        showEditorOfEveryInstrument();
        InstrumentHost instrument;
        options.instrument.apply(instrument);
        UnitRenderer renderer(instrument.audioUnit(), options.sampleRate, options.bufferFrames);
        EditorWindow editor(instrument.viewController(), instrument.viewController()->preferredContentSize());
        PlayWindow window(editor, "Drevik");
        // In a real window a shared file is shown in its folder by the desktop.
        UIKit::ShareService::install(std::make_shared<UIKit::FolderOpeningShareService>());
        MidiInbox inbox;
        std::optional<SequencerInput> midi;
        try {
            midi.emplace(inbox, options.midiIn);
        } catch (const NoSequencer& missing) {
            err << "drevik play: " << missing.what() << ": playing without MIDI in\n";
        }
        if (midi) err << "drevik play: MIDI in at " << midi->address() << " (\"Drevik\")\n";

        // However the run ends, the render thread stops before what it renders from goes.
        const struct StopAudio {
            AudioDevice& device;
            ~StopAudio() { device.stop(); }
        } stopAudio{audio};
        audio.start(renderer, inbox);
        LivePlay live(editor, window, inbox);
        playGestureScript(script, live);
        if (!live.closed()) live.run();
        audio.stop();
        midi.reset();

        if (options.instrument.saveState) instrument.saveState(*options.instrument.saveState);
        const AudioDevice::Figures figures = audio.figures();
        out << "drevik play: " << figures.callbacks << " buffers of " << options.bufferFrames << " frames at "
            << options.sampleRate << " Hz through " << audio.driverName() << ", " << figures.underruns
            << " underruns, longest render " << milliseconds(figures.worstRenderSeconds) << " of "
            << milliseconds(double(options.bufferFrames) / options.sampleRate) << "\n";
        return 0;
    } catch (const std::exception& error) {
        err << "drevik play: " << error.what() << '\n';
        return EXIT_BAD_INPUT;
    }
}

}  // namespace Drevik::Host
