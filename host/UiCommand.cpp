/*
 * Runs one headless session of the instrument's editor from a list of words. The words become a
 * UiOptions, the script is parsed, then the instrument, the output batch and the editor are built
 * on one another and the script is played. The pictures, listing and saved state are taken from
 * what the script left behind, and the batch is committed last. Any std::exception on the way
 * becomes one message and the status 2.
 */
#include "host/UiCommand.hpp"

#include <exception>
#include <optional>

#include "host/GestureScript.hpp"
#include "host/HeadlessEditor.hpp"
#include "host/InstrumentHost.hpp"
#include "host/OutputBatch.hpp"
#include "host/WavWriter.hpp"

namespace Drevik::Host {
namespace {

constexpr int EXIT_BAD_INPUT = 2;
constexpr double LARGEST_SIDE = 8192.0;  // points, and pixels of a picture
constexpr double SMALLEST_SCALE = 0.25;
constexpr double LARGEST_SCALE = 8.0;

}  // namespace

UIKit::CGSize sizeOption(const std::string& option, const std::string& word) {
    // The first x splits the word: "800x600" gives 800 and 600, while "800x600x2" leaves "600x2"
    // for numberOption to judge as the height.
    const std::size_t by = word.find('x');
    if (by == std::string::npos) throw UsageError(option + " wants WIDTHxHEIGHT in points, not \"" + word + "\"");
    return {numberOption(option + " width", word.substr(0, by), 1.0, LARGEST_SIDE),
            numberOption(option + " height", word.substr(by + 1), 1.0, LARGEST_SIDE)};
}

UiOptions parseUiOptions(std::span<const std::string> words) {
    UiOptions options;
    // The lambda calls value() only for a word it knows, and returns false for any other without
    // asking for its value.
    readCommandOptions(words, "ui", options.instrument, [&](const std::string& word, const OptionValue& value) {
        if (word == "--script") {
            options.script = value();
        } else if (word == "--shot") {
            options.shot = value();
        } else if (word == "--views") {
            options.views = value();
        } else if (word == "--wav") {
            options.wav = value();
        } else if (word == "--size") {
            options.size = sizeOption(word, value());
        } else if (word == "--scale") {
            options.scale = numberOption(word, value(), SMALLEST_SCALE, LARGEST_SCALE);
        } else {
            return false;
        }
        return true;
    });
    return options;
}

int runUiCommand(std::span<const std::string> words, std::ostream& /*out*/, std::ostream& err) {
    try {
        const UiOptions options = parseUiOptions(words);
        // Parsed before the instrument and the editor exist, so a script that cannot be parsed
        // ends the run before either is built.
        const GestureScript script =
            options.script ? parseGestureScript(readScriptText(*options.script)) : GestureScript{};

        showEditorOfEveryInstrument();
        InstrumentHost instrument;
        options.instrument.apply(instrument);
        OutputBatch outputs;
        HeadlessEditor editor(instrument, options.size, options.scale, outputs);
        const UIKit::CGSize size = editor.editor().size();
        // Side and scale can each be in range while their product is not: 1024 points at scale 8
        // make 8192 pixels and pass, 1025 make 8200 and do not. The size is asked of the editor
        // because options.size may be empty.
        if (std::max(size.width, size.height) * options.scale > LARGEST_SIDE) {
            throw UsageError("a picture is at most 8192 pixels a side: the window at --scale is larger");
        }
        std::optional<WavWriter> wav;
        if (options.wav) {
            // As long as the script runs, which is not known beforehand.
            wav.emplace(*options.wav, static_cast<int>(HeadlessEditor::SAMPLE_RATE), WavSampleFormat::Pcm24, -1);
            editor.recordTo(&*wav);
        }
        playGestureScript(script, editor);
        editor.pass(0.0);

        if (options.shot) editor.writeShot(*options.shot);
        if (options.views) editor.writeViews(*options.views);
        if (options.instrument.saveState) outputs.addText(*options.instrument.saveState, instrument.stateText());
        // A throw here skips commit(), so the batch is committed only after the WAV file has
        // closed well.
        if (wav) wav->finish();
        outputs.commit();
        return 0;
    } catch (const std::exception& error) {
        err << "drevik ui: " << error.what() << '\n';
        return EXIT_BAD_INPUT;
    }
}

}  // namespace Drevik::Host
