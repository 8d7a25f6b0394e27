/*
 * Writes an arpeggiator record as lines of text, reads it back, and copies it into the MIDI
 * arpeggiator. Reading is driven by tables: the first line selects a version, that version's table
 * names one reader for each header line, and the lines after the header go to the steps. Writing
 * follows the order of the format 2 table, so serialize and that table have to change together.
 * Ranges are applied while reading, and setupArpeggiator limits several values again because the
 * fields are public and can be set without any text.
 */
#include "synth/ArpeggiatorData.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/NumberText.hpp"
#include "engine/SafeConversion.hpp"
#include "engine/TextSplit.hpp"

namespace Drevik {
namespace {

constexpr int FORMAT_1 = 1;
constexpr int FORMAT_2 = 2;
// Matches the cases of the switch in readStep and the fields that serialize writes for a step.
constexpr std::size_t STEP_FIELDS = 6;
// Looser than the 0..2 applied on reading: a record set directly to 3 passes, and 7 becomes 3.
constexpr unsigned MAX_OCTAVE_RANGE_PASSED_ON = 3;
// A step that sounds up to the next active step ends this much of a step before it.
constexpr float TIE_GAP = 0.01f;

using LineReader = bool (*)(ArpeggiatorData&, std::string_view);

// Refuses NaN and infinities before they reach a clamp. std::clamp would hand a NaN back
// unchanged, because comparisons with it are false.
std::optional<float> finiteNumber(std::string_view text) {
    const std::optional<float> value = NumberText::parseFloat(text);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

bool readKeySync(ArpeggiatorData& data, std::string_view line) {
    const std::optional<int> value = NumberText::parseInt(line);
    if (value) data.keySync = *value != 0;
    return value.has_value();
}

// An unsigned setting: the integer clamped to low..high, then offset added.
template <unsigned ArpeggiatorData::*Field, int Low, int High, int Offset = 0>
bool readUnsigned(ArpeggiatorData& data, std::string_view line) {
    const std::optional<int> value = NumberText::parseInt(line);
    // Clamping comes before the cast, so a negative number cannot wrap to a huge unsigned one.
    // With the limits 0..14 and offset 2 of format 1, 6 gives 8, 20 gives 16 and -3 gives 2.
    if (value) data.*Field = static_cast<unsigned>(std::clamp(*value, Low, High) + Offset);
    return value.has_value();
}

// A 0..1 setting.
template <float ArpeggiatorData::*Field>
bool readUnit(ArpeggiatorData& data, std::string_view line) {
    const std::optional<float> value = finiteNumber(line);
    if (value) data.*Field = std::clamp(*value, 0.0f, 1.0f);
    return value.has_value();
}

using Data = ArpeggiatorData;

// The position in the table is the position in the text: entry 0 reads the line right after the
// version. Moving an entry changes which line fills which field.
constexpr LineReader FORMAT_2_HEADER[] = {
    readKeySync,
    readUnit<&Data::swing>,
    readUnsigned<&Data::style, 0, 5>,
    readUnsigned<&Data::octaveRange, 0, 2>,
    readUnsigned<&Data::rate, 0, 2>,
    readUnit<&Data::duration>,
    readUnsigned<&Data::stepLength, 2, 16>,
    readUnsigned<&Data::patternLength, 2, 16>,
    readUnit<&Data::accent>,
    readUnit<&Data::staccato>,
};

// Format 1 has no key sync or swing, and stores the lengths minus two.
constexpr LineReader FORMAT_1_HEADER[] = {
    readUnsigned<&Data::style, 0, 5>,
    readUnsigned<&Data::octaveRange, 0, 2>,
    readUnsigned<&Data::rate, 0, 2>,
    readUnit<&Data::duration>,
    readUnsigned<&Data::stepLength, 0, 14, 2>,
    readUnsigned<&Data::patternLength, 0, 14, 2>,
    readUnit<&Data::accent>,
    readUnit<&Data::staccato>,
};

// A step line: the step starts from its defaults; missing trailing fields keep them, extra
// fields are ignored, and an empty or malformed field stops the read.
bool readStep(ArpeggiatorData::Step& step, std::string_view line) {
    // Because of this reset, a line that fails at its third field leaves the first two as read and
    // the rest at their defaults, not at the step's earlier values.
    step = ArpeggiatorData::Step{};
    const std::vector<std::string_view> fields = TextSplit::fields(line, ',');
    for (std::size_t k = 0; k < std::min(fields.size(), STEP_FIELDS); ++k) {
        const std::optional<int> value = NumberText::parseInt(fields[k]);
        if (!value) {
            return false;
        }
        // The field's position picks the member. The line "0,15,1" gives an inactive step with
        // transpose 12 and the accent on, while staccato, portamento and program keep their
        // defaults.
        switch (k) {
            case 0:
                step.active = *value != 0;
                break;
            case 1:
                step.transpose = std::clamp(*value, 0, 12);
                break;
            case 2:
                step.accent = *value != 0;
                break;
            case 3:
                step.staccato = *value != 0;
                break;
            case 4:
                step.portamento = *value != 0;
                break;
            default:
                // Stored without a clamp, unlike the transpose, so negative picks survive.
                step.program = *value;
                break;
        }
    }
    return true;
}

// Header lines after the version, then one line per step; the end of the text ends the read
// successfully wherever it comes.
bool readFormat(ArpeggiatorData& data, const std::string& text, int version, std::span<const LineReader> header) {
    const std::vector<std::string_view> lines = TextSplit::lines(text);
    // An empty optional is unequal to any version, so a first line without a number answers false
    // here. The exception for that case comes from deserialize alone.
    if (lines.empty() || NumberText::parseInt(lines.front()) != version) {
        return false;
    }
    std::size_t line = 1;
    for (LineReader reader : header) {
        if (line == lines.size()) return true;
        if (!reader(data, lines[line++])) return false;
    }
    for (ArpeggiatorData::Step& step : data.steps) {
        if (line == lines.size()) return true;
        if (!readStep(step, lines[line++])) return false;
    }
    return true;
}

std::string flag(bool value) { return value ? "1" : "0"; }

}  // namespace

void ArpeggiatorData::initialize() { *this = ArpeggiatorData{}; }

// Values go out as they stand; the limits act when the text is read back.
std::string ArpeggiatorData::serialize() const {
    std::string text;
    auto line = [&text](const std::string& value) {
        text += value;
        text += '\n';
    };
    line(NumberText::integer(FORMAT_2));
    line(flag(keySync));
    line(NumberText::general(swing));
    line(NumberText::integer(style));
    line(NumberText::integer(octaveRange));
    line(NumberText::integer(rate));
    line(NumberText::general(duration));
    line(NumberText::integer(stepLength));
    line(NumberText::integer(patternLength));
    line(NumberText::general(accent));
    line(NumberText::general(staccato));
    // All sixteen steps are written whatever the step length is, so the steps beyond it are not
    // lost. A default step becomes "1,0,0,0,0,0".
    for (const Step& step : steps) {
        line(flag(step.active) + "," + NumberText::integer(step.transpose) + "," + flag(step.accent) + "," +
             flag(step.staccato) + "," + flag(step.portamento) + "," + NumberText::integer(step.program));
    }
    return text;
}

bool ArpeggiatorData::deserialize(const std::string& text) {
    // Split here just to see the version; readFormat splits the text again and checks the version
    // itself, since the two readers can also be called directly.
    const std::vector<std::string_view> lines = TextSplit::lines(text);
    if (lines.empty()) {
        return false;
    }
    const std::optional<int> version = NumberText::parseInt(lines.front());
    if (!version) {
        throw std::invalid_argument("arpeggiator text without a format version");
    }
    switch (*version) {
        case FORMAT_1:
            return deserialize_v1(text);
        case FORMAT_2:
            return deserialize_v2(text);
        default:
            return false;
    }
}

bool ArpeggiatorData::deserialize_v2(const std::string& text) {
    return readFormat(*this, text, FORMAT_2, FORMAT_2_HEADER);
}

bool ArpeggiatorData::deserialize_v1(const std::string& text) {
    return readFormat(*this, text, FORMAT_1, FORMAT_1_HEADER);
}

// Swing and the steps' portamento flags are not copied here.
void ArpeggiatorData::setupArpeggiator(MIDI::Arpeggiator& arpeggiator) const {
    arpeggiator.setSyncToKeyOn(keySync);
    // The arpeggiator's style numbers lie one higher: 0 becomes 1 and 5 becomes 6. A value above 5
    // falls back to 1, the same as style 0.
    const bool knownStyle = style >= 1 && style <= 5;
    arpeggiator.setStyle(static_cast<MIDI::Arpeggiator::ARPEGGIO_STYLE>(knownStyle ? style + 1 : 1));
    arpeggiator.setRate(rate == 0   ? MIDI::QUANTIZE_QUARTER
                        : rate == 1 ? MIDI::QUANTIZE_EIGHTH
                                    : MIDI::QUANTIZE_SIXTEENTH);
    arpeggiator.setOctaveRange(std::min(octaveRange, MAX_OCTAVE_RANGE_PASSED_ON));
    arpeggiator.setDuration(clampOrLow(duration, 0.0f, 1.0f));
    arpeggiator.setStepLength(stepLength);
    arpeggiator.setPatternLength(patternLength);

    // Read back from the arpeggiator, so this has to follow setStepLength. The minimum keeps the
    // index inside the steps array.
    const unsigned length = std::min(arpeggiator.stepLength(), NUMBER_OF_STEPS);
    for (unsigned i = 0; i < length; ++i) {
        // Finds the next active step, or the end of the pattern if there is none; the search does
        // not wrap to the start. With length 8 and only steps 0 and 3 active, step 0 lasts 3 -
        // 0.01 = 2.99 steps and step 3 lasts 8 - 3 - 0.01 = 4.99.
        unsigned next = i + 1;
        while (next < length && !steps[next].active) ++next;
        const Step& source = steps[i];
        MIDI::Arpeggiator::Step& target = arpeggiator.step(i);
        target.setActive(source.active);
        // The accent setting lowers the plain steps instead of raising the accented ones: at 0.5
        // they play at 0.5, and at 0 both kinds play at full velocity.
        target.setVelocity(source.accent ? 1.0f : 1.0f - clampOrLow(accent, 0.0f, 1.0f));
        // A staccato step ignores the distance to the next active step: a setting of 0.25 gives it
        // 0.75 of a step.
        target.setDuration(source.staccato ? 1.0f - clampOrLow(staccato, 0.0f, 1.0f)
                                           : static_cast<float>(next - i) - TIE_GAP);
        target.setTranspose(source.transpose);
        target.setProgram(source.program);
    }
}

}  // namespace Drevik
