/*
 * Turns command line words into an InstrumentSetup and carries that setup out. readCommandOptions
 * walks the words and offers each one first to InstrumentSetup::take, then to the command's own
 * callback; both move the same index on when they use the word after an option. Reading only fills
 * the setup, and the instrument is first touched in apply.
 */
#include "host/InstrumentOptions.hpp"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

#include "engine/NumberText.hpp"
#include "host/InstrumentHost.hpp"
#include "plugin/Core.hpp"

namespace Drevik::Host {

double numberOption(const std::string& option, const std::string& word, double low, double high) {
    // std::from_chars accepts a minus sign but no plus sign, so one leading "+" is dropped first.
    const std::string_view number = word.starts_with('+') ? std::string_view(word).substr(1) : std::string_view(word);
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    const bool whole = error == std::errc() && end == number.data() + number.size();
    // Reading stops at the first character that does not fit, so "0.5x" leaves end before the x
    // and is refused. std::from_chars also reads "inf" and "nan", which the finite test keeps out;
    // NaN would pass both range comparisons.
    if (!whole || !std::isfinite(value) || value < low || value > high) {
        throw UsageError(option + " wants a number from " + NumberText::general(low) + " to " +
                         NumberText::general(high) + ", not \"" + word + "\"");
    }
    return value;
}

std::pair<std::string, AudioUnit::AUValue> parameterOption(const std::string& word) {
    constexpr std::string_view IDENTIFIER_LETTERS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_";
    constexpr std::size_t LONGEST_IDENTIFIER = 64;
    // The first "=" splits the word: "12=0.5" gives the identifier "12" and the value 0.5. A
    // second "=" falls into the value and fails there as a number.
    const std::size_t equals = word.find('=');
    const std::string id = word.substr(0, equals);
    if (equals == std::string::npos || id.empty() || id.size() > LONGEST_IDENTIFIER ||
        id.find_first_not_of(IDENTIFIER_LETTERS) != std::string::npos) {
        throw UsageError("--param wants ID=VALUE with a parameter number or identifier, not \"" + word + "\"");
    }
    // The identifier becomes part of the option's name, so the error for "12=3" says which --param
    // was wrong.
    const double value = numberOption("--param " + id, word.substr(equals + 1), 0.0, 1.0);
    return {id, static_cast<AudioUnit::AUValue>(value)};
}

bool namesSoundDocument(const std::string& preset) {
    // A document in the current directory without the extension needs a "/" to be seen as a file,
    // as in "./name".
    return preset.find('/') != std::string::npos || preset.ends_with("." + Core::documentKinds().soundPresetExtension);
}

bool InstrumentSetup::take(std::span<const std::string> words, std::size_t& index) {
    const std::string& word = words[index];
    const bool known = word == "--preset" || word == "--param" || word == "--load-state" || word == "--save-state";
    if (!known) return false;
    if (index + 1 >= words.size()) throw UsageError(word + " needs a value");
    // The index is left on the value, not after it; the caller's loop steps past it. The value is
    // taken as it stands, even with a leading "-".
    const std::string& value = words[++index];
    if (word == "--preset") {
        // A preset and a sound document exclude each other, in either order. A repeated
        // --load-state or --save-state replaces the earlier file, while --param values add up.
        if (factoryPreset || soundDocument) throw UsageError("one --preset at a time");
        if (namesSoundDocument(value)) {
            soundDocument = value;
        } else {
            factoryPreset = value;
        }
    } else if (word == "--param") {
        parameters.push_back(parameterOption(value));
    } else if (word == "--load-state") {
        loadState = value;
    } else {
        saveState = value;
    }
    return true;
}

void InstrumentSetup::apply(InstrumentHost& instrument) const {
    // Each step works on what the one before it left, so parameters come last to hold over the
    // preset's own values. saveState is not acted on here.
    if (loadState) instrument.loadState(*loadState);
    if (factoryPreset) instrument.selectFactoryPreset(*factoryPreset);
    if (soundDocument) instrument.loadSoundDocument(*soundDocument);
    for (const auto& [parameter, value] : parameters) instrument.setParameter(parameter, value);
}

void readCommandOptions(std::span<const std::string> words, const std::string& command, InstrumentSetup& setup,
                        const std::function<bool(const std::string& word, const OptionValue& value)>& take) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (setup.take(words, i)) continue;
        // Every call moves i on by one word, so a callback should call value() once per option.
        // word still refers to the option itself afterwards, which keeps the messages below right.
        const OptionValue value = [&]() -> const std::string& {
            if (i + 1 >= words.size()) throw UsageError(word + " needs a value");
            return words[++i];
        };
        if (take(word, value)) continue;
        if (word.starts_with("-")) throw UsageError("unknown option " + word);
        throw UsageError("drevik " + command + " takes options only, not \"" + word + "\"");
    }
}

}  // namespace Drevik::Host
