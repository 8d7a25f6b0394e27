#include "host/RenderCommand.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string_view>
#include <system_error>

#include "engine/NumberText.hpp"
#include "host/FileError.hpp"
#include "host/InstrumentHost.hpp"
#include "host/InstrumentOptions.hpp"
#include "host/MidiFileReader.hpp"
#include "host/SongRenderer.hpp"
#include "plugin/Core.hpp"
#include "synth/iInstrument.hpp"

namespace Drevik::Host {
namespace {

constexpr double MIN_SAMPLE_RATE = 8000.0;
constexpr double MAX_SAMPLE_RATE = 192000.0;
constexpr double MAX_TAIL_SECONDS = 60.0;
constexpr int BAR_WIDTH = 40;
constexpr int EXIT_BAD_INPUT = 2;

class ProgressBar {
public:
    ProgressBar(std::ostream& out, bool shown) : out_(out), shown_(shown) {}
    ~ProgressBar() {
        if (shown_ && drawn_ >= 0) out_ << "\r" << std::string(BAR_WIDTH + 16, ' ') << "\r" << std::flush;
    }

    void update(double fraction) {
        const int percent = static_cast<int>(fraction * 100.0);
        if (!shown_ || percent == drawn_) return;
        drawn_ = percent;
        const int filled = percent * BAR_WIDTH / 100;
        out_ << "\rrendering [" << std::string(filled, '#') << std::string(BAR_WIDTH - filled, ' ') << "] " << percent
             << "%" << std::flush;
    }

private:
    std::ostream& out_;
    bool shown_;
    int drawn_ = -1;
};

std::string decibels(float peak) {
    if (!(peak > 0.0f)) return "-inf";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", 20.0 * std::log10(peak));
    return text;
}

std::string fixedText(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

RenderOptions parseRenderOptions(std::span<const std::string> words) {
    RenderOptions options;
    bool haveInput = false, haveOutput = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        auto argument = [&]() -> const std::string& {
            if (i + 1 >= words.size()) throw UsageError(word + " needs a value");
            return words[++i];
        };
        if (word == "-o" || word == "--output") {
            options.output = argument();
            haveOutput = true;
        } else if (word == "--sample-rate") {
            options.sampleRate = numberOption(word, argument(), MIN_SAMPLE_RATE, MAX_SAMPLE_RATE);
        } else if (word == "--block") {
            const double frames = numberOption(word, argument(), 1, iInstrument::DEFAULT_MAXIMUM_FRAMES);
            if (frames != std::floor(frames)) throw UsageError("--block wants a whole number of frames");
            options.blockFrames = static_cast<unsigned>(frames);
        } else if (word == "--preset") {
            const std::string& preset = argument();
            if (namesSoundDocument(preset)) {
                options.soundDocument = preset;
            } else {
                options.factoryPreset = preset;
            }
        } else if (word == "--param") {
            options.parameters.push_back(parameterOption(argument()));
        } else if (word == "--list-presets") {
            options.listPresets = true;
        } else if (word == "--load-state") {
            options.loadState = argument();
        } else if (word == "--save-state") {
            options.saveState = argument();
        } else if (word == "--bits") {
            const std::string& bits = argument();
            const std::optional<WavSampleFormat> format = wavSampleFormatNamed(bits);
            if (!format) throw UsageError("--bits wants 16, 24 or 32f, not \"" + bits + "\"");
            options.format = *format;
        } else if (word == "--tail") {
            options.tailSeconds = numberOption(word, argument(), 0.0, MAX_TAIL_SECONDS);
        } else if (word.starts_with("-") && word != "-") {
            throw UsageError("unknown option " + word);
        } else if (!haveInput) {
            options.input = word;
            haveInput = true;
        } else {
            throw UsageError("one MIDI file at a time, not also \"" + word + "\"");
        }
    }
    if (options.factoryPreset && options.soundDocument) throw UsageError("one --preset at a time");
    if (options.listPresets) return options;
    if (!haveInput) throw UsageError("no MIDI file given (drevik render IN.mid -o OUT.wav)");
    if (!haveOutput || options.output.empty()) throw UsageError("no output file given (-o OUT.wav)");
    if (options.sampleRate != std::floor(options.sampleRate)) {
        throw UsageError("--sample-rate wants a whole number of Hz");
    }
    return options;
}

int runRenderCommand(std::span<const std::string> words, std::ostream& out, std::ostream& err, bool progress) {
    try {
        const RenderOptions options = parseRenderOptions(words);
        if (options.listPresets) {
            const InstrumentHost instrument;
            for (const AudioUnit::AUAudioUnitPreset& preset : instrument.factoryPresets()) {
                out << preset.number << '\t' << preset.name << '\n';
            }
            return 0;
        }
        const MidiSong song = readMidiFile(options.input, options.sampleRate);
        SongRenderer renderer(options.sampleRate, options.blockFrames);
        InstrumentHost& instrument = renderer.instrument();
        if (options.loadState) instrument.loadState(*options.loadState);
        if (options.factoryPreset) instrument.selectFactoryPreset(*options.factoryPreset);
        if (options.soundDocument) instrument.loadSoundDocument(*options.soundDocument);
        for (const auto& [address, value] : options.parameters) instrument.setParameter(address, value);
        if (options.saveState) instrument.saveState(*options.saveState);

        WavWriter writer(options.output, static_cast<int>(options.sampleRate), options.format);
        SongRenderer::Result result;
        {
            ProgressBar bar(err, progress);
            result = renderer.render(
                song, options.tailSeconds,
                [&writer](const float* left, const float* right, std::size_t frames) {
                    writer.write(left, right, frames);
                },
                [&bar](double fraction) { bar.update(fraction); });
        }
        writer.finish();

        const double seconds = static_cast<double>(result.frames) / options.sampleRate;
        const double speed = result.renderSeconds > 0.0 ? seconds / result.renderSeconds : 0.0;
        out << options.output.string() << ": " << fixedText(seconds, 2) << " s, peak " << decibels(result.peak)
            << " dBFS, " << fixedText(speed, 1) << "x real time\n";
        return 0;
    } catch (const std::exception& error) {
        err << "drevik render: " << error.what() << '\n';
        return EXIT_BAD_INPUT;
    }
}

}  // namespace Drevik::Host
