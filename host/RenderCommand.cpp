/*
 * Carries out the render command, from its words to an exit status. runRenderCommand() is the way
 * in: it parses the words, answers help, version and list requests itself, and hands a song to
 * render(). There the song's events drive the instrument inside SongRenderer, whose sample blocks
 * reach the WAV writer through one callback while a second one draws progress and looks for
 * interruptions. Problems travel as exceptions up to runRenderCommand(), which turns them into a
 * message and a status, so the steps between need no error codes.
 */
#include "host/RenderCommand.hpp"

#include <cmath>
#include <exception>
#include <initializer_list>
#include <sstream>
#include <system_error>

#include "engine/NumberText.hpp"
#include "host/FileError.hpp"
#include "host/InstrumentHost.hpp"
#include "host/Interruption.hpp"
#include "host/MidiFileReader.hpp"
#include "host/SongRenderer.hpp"
#include "host/TemporaryOutputFile.hpp"
#include "plugin/Core.hpp"
#include "synth/iInstrument.hpp"

namespace Drevik::Host {
namespace {

constexpr double MIN_SAMPLE_RATE = 8000.0;
constexpr double MAX_SAMPLE_RATE = 192000.0;
constexpr double MAX_TAIL_SECONDS = 60.0;
// Bounds --block by the instrument's own default maximum, so the two limits change together.
constexpr unsigned MAX_BLOCK_FRAMES = iInstrument::DEFAULT_MAXIMUM_FRAMES;
constexpr int BAR_WIDTH = 40;
constexpr int EXIT_BAD_INPUT = 2;
constexpr std::size_t HELP_WIDTH = 100;
// The column where the meanings start in the help text; with lines of 100 letters it leaves 74 for
// each line of a meaning.
constexpr std::size_t HELP_INDENT = 26;

const char* const USAGE =
    "usage: drevik render IN.mid -o OUT.wav [options]\n"
    "       drevik render --list-presets | --list-params\n";

std::string number(double value) { return NumberText::general(value); }

// text broken into lines of at most width - indent letters, all but the first indented.
std::string wrapped(const std::string& text, std::size_t indent, std::size_t width) {
    std::istringstream words(text);
    std::string result, line, word;
    // Reading word by word folds line breaks and runs of spaces in the text into single spaces.
    while (words >> word) {
        // The 1 is the space that would join the word to the line. A word too long for the width
        // is not split: the test for an empty line lets it stand alone and run over.
        if (!line.empty() && indent + line.size() + 1 + word.size() > width) {
            result += line + "\n" + std::string(indent, ' ');
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return result + line;
}

// Redraws one line in place: each drawing starts with a carriage return and ends without a
// newline. The destructor acts only if something was drawn, so a hidden or unused bar writes
// nothing.
class ProgressBar {
public:
    ProgressBar(std::ostream& out, bool shown) : out_(out), shown_(shown) {}
    ~ProgressBar() {
        if (shown_ && drawn_ >= 0) out_ << "\r" << std::string(BAR_WIDTH + 16, ' ') << "\r" << std::flush;
    }

    void update(double fraction) {
        const int percent = static_cast<int>(fraction * 100.0);
        // The renderer may report far more often than the percentage changes; only a new whole
        // percentage reaches the terminal.
        if (!shown_ || percent == drawn_) return;
        drawn_ = percent;
        // Integer division rounds down: 35 percent fills 14 of the 40 places.
        const int filled = percent * BAR_WIDTH / 100;
        out_ << "\rrendering [" << std::string(filled, '#') << std::string(BAR_WIDTH - filled, ' ') << "] " << percent
             << "%" << std::flush;
    }

private:
    std::ostream& out_;
    bool shown_;
    // -1 matches no percentage, so the first update is drawn even at 0.
    int drawn_ = -1;
};

std::string fixedText(double value, int decimals) { return NumberText::fixed(value, decimals); }

// Silence has no finite level, so it is spelled out instead of taking the logarithm of 0. A peak
// of 0.5 reads as -6.0.
std::string decibels(float peak) { return peak > 0.0f ? fixedText(20.0 * std::log10(peak), 1) : "-inf"; }

// The WAV file may not be any file the render reads or the saved state; the saved state may
// not be the MIDI file or the sound document (saving it over the loaded state keeps that up to
// date).
void refuseOutputsOverInputs(const RenderOptions& options) {
    using Named = std::pair<const char*, std::optional<std::filesystem::path>>;
    // Throws UsageError at the first listed file that is the same as the output; options that were
    // not given hold no path and are skipped.
    const auto refuse = [](const char* option, const std::filesystem::path& output,
                           std::initializer_list<Named> files) {
        for (const auto& [what, file] : files) {
            if (file && isSameFile(output, *file)) {
                throw UsageError(std::string(option) + " " + output.string() + " is " + what + " " + file->string() +
                                 ", which it would overwrite");
            }
        }
    };
    const InstrumentSetup& setup = options.instrument;
    const Named midi{"the MIDI file", options.input}, document{"the --preset file", setup.soundDocument};
    refuse("-o", options.output,
           {midi, document, {"the --load-state file", setup.loadState}, {"the --save-state file", setup.saveState}});
    // The checks that remain all concern the saved state.
    if (!setup.saveState) return;
    // The --load-state file is left out of this list on purpose, since updating it in place is
    // allowed.
    refuse("--save-state", *setup.saveState, {midi, document});
    // Two outputs that do not exist yet are one file when their names are.
    std::error_code error;
    // This resolves the part of the path that exists and tidies the rest, so with an existing
    // directory out, out/x and out/../out/x compare equal. With an error code passed in, a failure
    // gives an empty path instead of an exception.
    const std::filesystem::path wav = std::filesystem::weakly_canonical(options.output, error);
    const std::filesystem::path state = std::filesystem::weakly_canonical(*setup.saveState, error);
    // Without the test for an empty path, two failed lookups would count as the same file.
    if (!wav.empty() && wav == state) {
        throw UsageError("--save-state " + setup.saveState->string() + " is the -o file " + options.output.string() +
                         ", which it would overwrite");
    }
}

void printWarnings(std::ostream& err, const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings) err << "drevik render: warning: " << warning << '\n';
}

void listParameters(const InstrumentHost& instrument, std::ostream& out) {
    for (const InstrumentHost::HostParameter& p : instrument.hostParameters()) {
        out << p.address << '\t' << p.identifier << '\t' << p.name << '\t' << number(p.minValue) << ".."
            << number(p.maxValue) << "\tdefault " << number(p.defaultValue) << " (" << p.defaultText << ")\t" << p.unit
            << '\n';
    }
}

// The order matters. Output paths are checked before anything is read or created, the instrument
// is set up before its state is taken, and the outputs are finished only once the whole song has
// been rendered. An exception on the way skips the steps that complete the files.
int render(const RenderOptions& options, std::ostream& out, std::ostream& err, bool progress) {
    refuseOutputsOverInputs(options);
    const MidiSong song = readMidiFile(options.input, options.sampleRate);
    printWarnings(err, song.warnings);
    SongRenderer renderer(options.sampleRate, options.blockFrames);
    InstrumentHost& instrument = renderer.instrument();
    const InstrumentSetup& setup = options.instrument;
    setup.apply(instrument);
    printWarnings(err, instrument.missingResources());
    // Taken before the first note, because the saved file is to hold the state the song starts
    // with, not whatever playing it leaves behind.
    const std::string state = setup.saveState ? instrument.stateText() : std::string();

    // Both outputs are made before the song is rendered, so a bad one is said at once.
    WavWriter writer(options.output, static_cast<int>(options.sampleRate), options.format,
                     renderer.longestRender(song, options.tailSeconds));
    std::optional<TemporaryOutputFile> stateFile;
    if (setup.saveState) stateFile.emplace(*setup.saveState);
    SongRenderer::Result result;
    {
        // The inner scope ends the bar's life before the summary is printed, and also when
        // rendering throws.
        ProgressBar bar(err, progress);
        result = renderer.render(
            song, options.tailSeconds,
            [&writer](const float* left, const float* right, std::size_t frames) { writer.write(left, right, frames); },
            [&bar](double fraction) {
                // Called from within the render loop so that a long song can be stopped midway;
                // the exception leaves through render() and reaches runRenderCommand().
                stopIfInterrupted();
                bar.update(fraction);
            });
    }
    // Catches an interruption that came after the last progress report, while the outputs can
    // still be abandoned.
    stopIfInterrupted();
    writer.finish();
    // The state follows the WAV file, so a failure in finish() means no new state file is put in
    // place.
    if (stateFile) {
        stateFile->write({reinterpret_cast<const std::uint8_t*>(state.data()), state.size()});
        stateFile->commit();
    }

    const double seconds = static_cast<double>(result.frames) / options.sampleRate;
    // Two minutes of sound rendered in 4 seconds gives 30.0. A measured time of 0 would divide by
    // zero, so the speed is then shown as 0.
    const double speed = result.renderSeconds > 0.0 ? seconds / result.renderSeconds : 0.0;
    const bool toStandardOutput = options.output == TemporaryOutputFile::STANDARD_OUTPUT;
    // When the sound itself goes to standard output, the summary moves to the error stream, or its
    // text would end up among the WAV bytes. The second test covers a path that leads to the same
    // place under a file name.
    std::ostream& summary = toStandardOutput || isSameFile(options.output, "/dev/stdout") ? err : out;
    summary << (toStandardOutput ? std::string("standard output") : options.output.string()) << ": "
            << fixedText(seconds, 2) << " s, peak " << decibels(result.peak) << " dBFS, " << fixedText(speed, 1)
            << "x real time\n";
    // Reaching full scale is only reported; the status stays 0. A first frame of 72000 at 48000 Hz
    // is shown as 1.500 s.
    if (result.fullScaleSamples > 0) {
        err << "drevik render: " << result.fullScaleSamples << " samples reached full scale, the first at "
            << fixedText(static_cast<double>(result.firstFullScaleFrame) / options.sampleRate, 3) << " s (frame "
            << result.firstFullScaleFrame << ")\n";
    }
    return 0;
}

}  // namespace

// Goes through the words once, from left to right. When a single-valued option handled here is
// repeated, the last value stands, while a second MIDI file is an error.
RenderOptions parseRenderOptions(std::span<const std::string> words) {
    RenderOptions options;
    bool haveInput = false, haveOutput = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Takes the next word whatever it looks like, which is what lets \"-o -\" work. Advancing
        // i here makes the loop skip the value; word is bound to the option's own element, so
        // messages still name the option.
        auto argument = [&]() -> const std::string& {
            if (i + 1 >= words.size()) throw UsageError(word + " needs a value");
            return words[++i];
        };
        // The instrument's options get the first chance at a word; one that take() claims never
        // reaches the tests below.
        if (options.instrument.take(words, i)) continue;
        if (word == "-o" || word == "--output") {
            options.output = argument();
            haveOutput = true;
        } else if (word == "--sample-rate") {
            options.sampleRate = numberOption(word, argument(), MIN_SAMPLE_RATE, MAX_SAMPLE_RATE);
            // render() casts the rate to int for the WAV writer but reads the song at the full
            // value, so a fraction would make the two disagree.
            if (options.sampleRate != std::floor(options.sampleRate)) {
                throw UsageError("--sample-rate wants a whole number of Hz");
            }
        } else if (word == "--block") {
            const double frames = numberOption(word, argument(), 1, MAX_BLOCK_FRAMES);
            // The cast below would otherwise drop a fraction silently.
            if (frames != std::floor(frames)) throw UsageError("--block wants a whole number of frames");
            options.blockFrames = static_cast<unsigned>(frames);
        } else if (word == "--bits") {
            const std::string& bits = argument();
            const std::optional<WavSampleFormat> format = wavSampleFormatNamed(bits);
            if (!format) throw UsageError("--bits wants 16, 24 or 32f, not \"" + bits + "\"");
            options.format = *format;
        } else if (word == "--tail") {
            options.tailSeconds = numberOption(word, argument(), 0.0, MAX_TAIL_SECONDS);
        } else if (word == "--list-presets") {
            options.listPresets = true;
        } else if (word == "--list-params") {
            options.listParameters = true;
        } else if (word == "-h" || word == "--help") {
            options.help = true;
        } else if (word == "--version") {
            options.version = true;
        } else if (word.starts_with("-") && word != "-") {
            // A lone \"-\" does not count as an option and goes on to be taken as the input name.
            throw UsageError("unknown option " + word + " (drevik render --help lists them)");
        } else if (!haveInput) {
            options.input = word;
            haveInput = true;
        } else {
            throw UsageError("one MIDI file at a time, not also \"" + word + "\"");
        }
    }
    // These requests need no files, so they return before the two checks below. The loop has
    // already seen every word by now, so an unknown option is an error even next to --help.
    if (options.help || options.version || options.listPresets || options.listParameters) return options;
    if (!haveInput) throw UsageError("no MIDI file given (drevik render IN.mid -o OUT.wav)");
    // The second test also refuses an output given as an empty word.
    if (!haveOutput || options.output.empty()) throw UsageError("no output file given (-o OUT.wav, or -o - to pipe)");
    return options;
}

std::string renderUsage() { return USAGE; }

std::string renderHelp() {
    // Defaults and limits in the text are taken from the code's own values, so changing one of
    // them changes the help with it.
    const RenderOptions defaults;
    const std::string quiet = number(SongRenderer::QUIET_DBFS) + " dBFS for " + number(SongRenderer::QUIET_SECONDS) +
                              " s, at most " + number(SongRenderer::LONGEST_TAIL_SECONDS) + " s";
    const std::pair<const char*, std::string> rows[] = {
        {"-o, --output FILE",
         "the WAV file to write (RF64 once it outgrows 4 GB). An existing file is replaced whole and keeps its "
         "permissions; through a symlink it is the file the link points to. \"-\" is standard output; a FIFO or a "
         "device such as /dev/stdout is written to once the render has succeeded. The output may not be a file the "
         "render reads."},
        {"--sample-rate HZ",
         number(MIN_SAMPLE_RATE) + " to " + number(MAX_SAMPLE_RATE) + " (default " + number(defaults.sampleRate) + ")"},
        {"--block FRAMES", "frames per render call, 1 to " + number(MAX_BLOCK_FRAMES) + " (default " +
                               number(defaults.blockFrames) + ")"},
        {"--preset NAME|NUMBER", "a factory sound, by the name or the number --list-presets prints"},
        {"--preset FILE", "a sound document: any word with a \"/\" or the ." +
                              Core::documentKinds().soundPresetExtension + " extension"},
        {"--param ID=VALUE",
         "sets a host parameter, by number or identifier, to a normalised value from 0 to 1; repeatable "
         "(--list-params lists them)"},
        {"--load-state FILE", "the instrument's state as --save-state wrote it"},
        {"--save-state FILE", "writes the state the song starts with, as JSON, once the WAV file is complete"},
        {"--bits 16|24|32f", "the sample format (default 24)"},
        {"--tail SECONDS", "0 to " + number(MAX_TAIL_SECONDS) +
                               " s rendered after the song's end (default: until the sound has stayed below " + quiet +
                               ")"},
        {"--list-presets", "prints the factory sounds, NUMBER<TAB>NAME, and renders nothing"},
        {"--list-params",
         "prints the host parameters, one a line: number, identifier, name, range, default (and how the instrument "
         "shows it) and unit, TAB between them"},
        {"-h, --help", "prints this text"},
        {"--version", "prints the product's and the engine's versions"},
    };
    const std::string description =
        "drevik render plays a standard MIDI file (format 0 or 1, every channel, its tempo map as the transport) "
        "through the "
        "instrument and writes a stereo WAV file. The instrument is set up from the loaded state, then the preset, "
        "then the parameters. It prints the duration, the peak level and the speed, and on standard error how many "
        "samples reached full scale; bad input gets one line and the status 2, and no file is left half written.";
    std::string text = wrapped(description, 0, HELP_WIDTH) + "\n\noptions:\n";
    for (const auto& [option, meaning] : rows) {
        std::string line = "  " + std::string(option);
        // An option text shorter than the indent is padded to that column: \"  --bits 16|24|32f\"
        // has 18 letters and gets 8 spaces. A longer one would push its meaning onto the next
        // line.
        line += line.size() < HELP_INDENT ? std::string(HELP_INDENT - line.size(), ' ')
                                          : "\n" + std::string(HELP_INDENT, ' ');
        // wrapped() allows for the indent on the first line but does not write it, since the
        // option text already fills that space.
        text += line + wrapped(meaning, HELP_INDENT, HELP_WIDTH) + "\n";
    }
    text +=
        "\nexamples:\n"
        "  drevik render song.mid -o song.wav --preset \"Warm Saw Pad\"\n"
        "  drevik render song.mid -o song.wav --preset 3 --param MASTER_VOLUME=0.6 --tail 4\n"
        "  drevik render song.mid -o - --bits 16 | aplay\n"
        "  drevik render --list-params\n";
    return text;
}

std::string versionText() {
    return std::string("drevik ") + DREVIK_VERSION + "\nengine: " + Core::kProductName + ", parameter set " +
           std::to_string(Core::PARAMETER_SET_VERSION) + "\n";
}

// Returns 0 on success, 2 for errors and 128 plus the signal number after an interruption. Results
// go to out while warnings and errors go to err, so lists can be piped without messages mixed in.
int runRenderCommand(std::span<const std::string> words, std::ostream& out, std::ostream& err, bool progress) {
    try {
        const RenderOptions options = parseRenderOptions(words);
        if (options.help) {
            out << USAGE << '\n' << renderHelp();
            return 0;
        }
        if (options.version) {
            out << versionText();
            return 0;
        }
        if (options.listPresets || options.listParameters) {
            // A fresh instrument is listed; sound options given alongside are parsed but not
            // applied, so the values shown are its own defaults.
            InstrumentHost instrument;
            printWarnings(err, instrument.missingResources());
            if (options.listPresets) {
                for (const AudioUnit::AUAudioUnitPreset& preset : instrument.factoryPresets()) {
                    out << preset.number << '\t' << preset.name << '\n';
                }
            }
            // With both list options given, the parameters follow the presets.
            if (options.listParameters) listParameters(instrument, out);
            return 0;
        }
        return render(options, out, err, progress);
    } catch (const Interrupted& interruption) {
        // The shell's convention for a command ended by a signal: SIGINT, signal 2, gives 130.
        // Nothing is printed for it.
        return 128 + interruption.signal;
    } catch (const std::exception& error) {
        // Errors from parsing, reading, setting up and writing all meet here and share one status.
        err << "drevik render: " << error.what() << '\n';
        return EXIT_BAD_INPUT;
    }
}

}  // namespace Drevik::Host
