// The engine as the serializer of documents and host state.
#include <exception>
#include <string_view>

#include "engine/iAudioEngine.hpp"
#include "engine/TextSplit.hpp"

namespace Drevik {
namespace {

// Both directions look parts up by these names. Changing one would make the matching part of
// existing documents read as missing, so its contents would be passed over.
const std::string GLOBAL_PART = "Global";
const std::string PARAMETERS_PART = "Parameters";
const std::string MIDI_MAPPING_PART = "MidiMapping";

const std::string PRESET_NAME_KEY = "soundPresetName";
const std::string CURRENT_DIRECTORY_KEY = "soundPresetCurrentDirectory";
// The place value of the virtual home, whose place string is empty.
const std::string TOP_DIRECTORY = "TOP_DIRECTORY";

int maskValue(SerializeWhat what) { return static_cast<int>(what); }

// The preset name belongs to the sound but is not part of a sound file itself.
bool carriesPresetName(SerializeWhat what, SerializeWhere where) {
    // Writing and reading both ask this predicate, so a sound file neither gains a preset name nor
    // changes the current one if it happens to contain that key.
    return sharesBit(what, SerializeWhat::SOUND_PRESET) && where != SerializeWhere::FILE;
}

// One bit shared with the master mask is enough, and unlike the preset name the destination plays
// no part.
bool carriesCurrentDirectory(SerializeWhat what) { return sharesBit(what, SerializeWhat::MASTER_MASK); }

}  // namespace

std::string iAudioEngine::serialize(SerializeWhat what, SerializeWhere where) {
    MultiPartText document;
    document.append(GLOBAL_PART, serializeAudioEngine(what, where));
    document.append(PARAMETERS_PART, parameterManager().serialize(what, where));
    if (sharesBit(what, SerializeWhat::MIDI_MAPPING)) {
        document.append(MIDI_MAPPING_PART, midiParamMapper_.serialize(&parameterManager()));
    }
    // This overload, empty below, gets the document after the built-in parts are appended and may
    // add parts of its own.
    serialize(what, document, where);
    // The notification and the finishing hook both run before the parts are joined into the
    // returned text.
    provideNotification(NotificationID::SERIALIZED, maskValue(what));
    onFinishedSerialize(what, where);
    return document.serialize();
}

bool iAudioEngine::deserialize(SerializeWhat what, const std::string& text, SerializeWhere where) {
    // The test below is for equality, not a shared bit: empty text is refused when the mask holds
    // the mapping together with anything else.
    if (text.empty()) {
        // A mapping of no controllers is saved as an empty document, and reads back as one.
        if (what != SerializeWhat::MIDI_MAPPING) {
            return false;
        }
        midiParamMapper_.initialize();
        provideNotification(NotificationID::DESERIALIZED, maskValue(what));
        onFinishedDeserialize(what, text, where);
        return true;
    }
    try {
        MultiPartText document;
        // Text that does not split into parts is turned away here, before any engine state has
        // been touched.
        if (!document.deserialize(text)) {
            return false;
        }
        // Records whether some part held text or the overload below read something; it decides
        // between success and failure at the end.
        bool readAnything = false;
        const std::string& global = document.partText(GLOBAL_PART);
        if (!global.empty()) {
            readAnything = deserializeAudioEngine(what, global, where);
        }
        // A missing part reads as empty text, which leaves every parameter as it is.
        const std::string& parameters = document.partText(PARAMETERS_PART);
        parameterManager().deserialize(what, parameters, where);
        readAnything = readAnything || !parameters.empty();
        if (sharesBit(what, SerializeWhat::MIDI_MAPPING)) {
            const std::string& mapping = document.partText(MIDI_MAPPING_PART);
            midiParamMapper_.deserialize(mapping, &parameterManager());
            readAnything = readAnything || !mapping.empty();
        }
        // The call stands left of the || on purpose: with the operands swapped, short-circuiting
        // would skip it whenever an earlier part had been read.
        readAnything = deserialize(what, document, where) || readAnything;
        // A document holding only unknown part names ends here, with neither the notification nor
        // the finishing hook.
        if (!readAnything) {
            return false;
        }
        provideNotification(NotificationID::DESERIALIZED, maskValue(what));
        onFinishedDeserialize(what, text, where);
        return true;
    } catch (const std::exception&) {
        // Parts applied before the throw stay applied, so false does not promise an unchanged
        // engine.
        return false;
    }
}

void iAudioEngine::initialize(SerializeWhat what, SerializeWhere where) {
    parameterManager().initialize(what, where);
    if (sharesBit(what, SerializeWhat::MIDI_MAPPING)) {
        midiParamMapper_.initialize();
    }
    // A reset is announced as a load, so listeners to DESERIALIZED refresh after either. The
    // preset name and the current directory are not reset here.
    provideNotification(NotificationID::DESERIALIZED, maskValue(what));
    onFinishedInitialize(what, where);
}

// Collects the pairs through the overload below and writes one line for each: a preset named Pad
// becomes soundPresetName, a tab, Pad and a newline. No pairs give empty text, which reading
// treats like a missing part.
std::string iAudioEngine::serializeAudioEngine(SerializeWhat what, SerializeWhere where) const {
    GlobalPairs pairs;
    serializeAudioEngine(what, pairs, where);
    std::string text;
    for (const auto& [key, value] : pairs) {
        text += key;
        text += '\t';
        text += value;
        text += '\n';
    }
    return text;
}

bool iAudioEngine::deserializeAudioEngine(SerializeWhat what, const std::string& text, SerializeWhere where) {
    if (text.empty()) {
        return false;
    }
    for (std::string_view line : TextSplit::lines(text)) {
        const auto fields = TextSplit::fields(line, '\t');
        // A line with fewer than two fields is skipped, and fields after the second are ignored.
        if (fields.size() >= 2) {
            deserializeAudioEngine(what, std::string(fields[0]), std::string(fields[1]), where);
        }
    }
    // True means the part held text, even if no key in it was recognised.
    return true;
}

void iAudioEngine::serializeAudioEngine(SerializeWhat what, GlobalPairs& pairs, SerializeWhere where) const {
    const iPresetDocFileManager* soundPresets = soundPresetFileManager();
    if (soundPresets == nullptr) {
        return;
    }
    if (carriesPresetName(what, where)) {
        pairs.emplace_back(PRESET_NAME_KEY, soundPresets->presetName());
    }
    if (carriesCurrentDirectory(what)) {
        const std::string place = soundPresets->currentDirectory();
        pairs.emplace_back(CURRENT_DIRECTORY_KEY, place.empty() ? TOP_DIRECTORY : place);
    }
}

// The values are handed on as they are; the library keeps a place inside its own roots.
void iAudioEngine::deserializeAudioEngine(SerializeWhat what, const std::string& key, const std::string& value,
                                          SerializeWhere where) {
    iPresetDocFileManager* soundPresets = soundPresetFileManager();
    if (soundPresets == nullptr) {
        return;
    }
    if (key == PRESET_NAME_KEY && carriesPresetName(what, where)) {
        soundPresets->setPresetName(value);
    } else if (key == CURRENT_DIRECTORY_KEY && carriesCurrentDirectory(what)) {
        soundPresets->changeDirectory(value == TOP_DIRECTORY ? std::string() : value);
    }
}

void iAudioEngine::serialize(SerializeWhat /*what*/, MultiPartText& /*text*/, SerializeWhere /*where*/) const {}

bool iAudioEngine::deserialize(SerializeWhat /*what*/, const MultiPartText& /*text*/, SerializeWhere /*where*/) {
    // False adds nothing to the caller's tally of what was read.
    return false;
}

void iAudioEngine::onFinishedSerialize(SerializeWhat /*what*/, SerializeWhere /*where*/) {}

void iAudioEngine::onFinishedDeserialize(SerializeWhat /*what*/, const std::string& /*text*/,
                                         SerializeWhere /*where*/) {}

void iAudioEngine::onFinishedInitialize(SerializeWhat /*what*/, SerializeWhere /*where*/) {}

}  // namespace Drevik
