#ifndef DREVIK_HOST_INSTRUMENTOPTIONS_HPP
#define DREVIK_HOST_INSTRUMENTOPTIONS_HPP

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "host/UsageError.hpp"
#include "platform/audiounit/AudioTypes.hpp"

namespace Drevik::Host {

class InstrumentHost;

// The whole word, nothing before or after it, as a number within low..high; a leading "+" is
// allowed. Throws UsageError naming the option.
double numberOption(const std::string& option, const std::string& word, double low, double high);
// "ID=VALUE": a host parameter's number or identifier and a normalised value, 0..1; throws
// UsageError.
std::pair<std::string, AudioUnit::AUValue> parameterOption(const std::string& word);
// Whether a --preset word names a sound document (it holds a "/" or ends in the sound document
// extension) rather than a factory preset.
bool namesSoundDocument(const std::string& preset);

// How the instrument is set up before it plays, from the options the programs that play it
// share: --preset NAME|FILE, --param ID=VALUE (repeatable), --load-state FILE and --save-state
// FILE.
struct InstrumentSetup {
    std::optional<std::string> factoryPreset;
    std::optional<std::filesystem::path> soundDocument;
    std::vector<std::pair<std::string, AudioUnit::AUValue>> parameters;  // number or identifier
    std::optional<std::filesystem::path> loadState;
    std::optional<std::filesystem::path> saveState;

    // Takes words[index] (and the value after it, moving index on) when it is one of these
    // options; false for any other word. Throws UsageError.
    bool take(std::span<const std::string> words, std::size_t& index);
    // The loaded state, then the preset or sound document, then the parameters.
    void apply(InstrumentHost& instrument) const;
};

// Reads the words after a command's name: the instrument's options go to the setup, every other
// word to take(word, value), where value() reads the word after it (UsageError when there is
// none). A word take answers false for is an unknown option, or with no leading "-" a stray word,
// named in a UsageError with the command ("drevik ui takes options only ...").
using OptionValue = std::function<const std::string&()>;
void readCommandOptions(std::span<const std::string> words, const std::string& command, InstrumentSetup& setup,
                        const std::function<bool(const std::string& word, const OptionValue& value)>& take);

}  // namespace Drevik::Host

#endif
