// The engine as the serializer of documents and host state.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioEngineFixtures.hpp"
#include "engine/TextSplit.hpp"

namespace Drevik::Test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The header lines of a sectioned text, in order.
std::vector<std::string> partTitles(const std::string& text) {
    std::vector<std::string> titles;
    for (std::string_view line : TextSplit::lines(text)) {
        // A match needs just the opening brackets, so a body line that began with them would be
        // listed too. The line is copied into a string, because a view would depend on the text
        // staying alive.
        if (line.starts_with("[[")) {
            titles.emplace_back(line);
        }
    }
    return titles;
}

// An engine whose cutoff parameter (id 15110) is already mapped to controller 74, so a test can
// tell kept, replaced and cleared mappings apart by looking up that id. Draining the notifications
// at the end leaves a test with those of its own calls.
struct DocumentRig : EngineRig {
    DocumentRig() {
        engine.midiParamMapper().newElement(15110, MidiParamMapper::MidiKey(-1, 0xB0, 74));
        notifications.take();
    }
};

TEST(AudioEngineDocuments, HostStateHoldsEveryPartInTitleOrder) {
    DocumentRig rig;
    // The tuning text is empty by default; it gets a line here so that its part has something to
    // hold.
    rig.engine.tuningText = "0\t0.000000";

    const std::string state = rig.engine.serialize(SerializeWhat::FULL_STATE, SerializeWhere::AU_HOST);

    // TestEngine appends only the first and third of these parts itself, yet the whole text is
    // expected sorted by title.
    EXPECT_THAT(partTitles(state),
                ElementsAre("[[Arpeggiator]]", "[[Global]]", "[[MicroTuning]]", "[[MidiMapping]]", "[[Parameters]]"));
    MultiPartText parts;
    ASSERT_TRUE(parts.deserialize(state));
    EXPECT_EQ(parts.partText("Global"), "soundPresetName\tInit\nsoundPresetCurrentDirectory\tUser:Bass");
    // The fields after the parameter's name repeat the key from DocumentRig: channel -1, status
    // 0xB0 = 176, controller 74.
    EXPECT_EQ(parts.partText("MidiMapping"), "FLT_1_CUTOFF\t-1\t176\t74\t0.000000\t0.500000\t0.500000\t1.000000");
    EXPECT_THAT(parts.partText("Parameters"), HasSubstr("MASTER_VOLUME\t0.750000"));
    // One call gives one notification, whose value is the mask that was asked for, and one call of
    // the subclass hook.
    EXPECT_THAT(rig.notifications.take(),
                ElementsAre(Notification{NotificationID::SERIALIZED, static_cast<int>(SerializeWhat::FULL_STATE)}));
    EXPECT_THAT(rig.engine.hooks, ElementsAre("serialized"));
}

TEST(AudioEngineDocuments, ASoundFileCarriesNeitherGlobalNorMappings) {
    DocumentRig rig;
    const std::string sound = rig.engine.serialize(SerializeWhat::SOUND, SerializeWhere::FILE);
    // The SOUND mask has no bit in common with the arpeggiator or tuning masks, so TestEngine adds
    // no part of its own, and MASTER_VOLUME is left out of the parameters.
    EXPECT_THAT(partTitles(sound), ElementsAre("[[Parameters]]"));
    EXPECT_THAT(sound, HasSubstr("FLT_1_CUTOFF\t0.500000"));
    EXPECT_THAT(sound, Not(HasSubstr("MASTER_VOLUME")));
}

TEST(AudioEngineDocuments, GlobalKeysFollowTheMaskAndTheDestination) {
    struct Case {
        SerializeWhat what;
        SerializeWhere where;
        const char* global;
    };
    // The two keys follow different rules. The preset name depends on the destination: it is
    // written for AU_HOST, even with the MIDI_MAPPING mask, and not for FILE. The directory
    // depends on the mask: MASTER and FULL_STATE write it, SOUND_PRESET does not. FULL_STATE to
    // AU_HOST meets both conditions, and then the name comes first.
    const Case cases[] = {
        {SerializeWhat::SOUND_PRESET, SerializeWhere::FILE, ""},
        {SerializeWhat::SOUND_PRESET, SerializeWhere::AU_HOST, "soundPresetName\tInit\n"},
        {SerializeWhat::MIDI_MAPPING, SerializeWhere::AU_HOST, "soundPresetName\tInit\n"},
        {SerializeWhat::MASTER, SerializeWhere::FILE, "soundPresetCurrentDirectory\tUser:Bass\n"},
        {SerializeWhat::FULL_STATE, SerializeWhere::FILE, "soundPresetCurrentDirectory\tUser:Bass\n"},
        {SerializeWhat::FULL_STATE, SerializeWhere::AU_HOST,
         "soundPresetName\tInit\nsoundPresetCurrentDirectory\tUser:Bass\n"},
    };
    TestEngine engine;
    for (const Case& c : cases) {
        EXPECT_EQ(engine.serializeAudioEngine(c.what, c.where), c.global) << static_cast<unsigned>(c.what);
    }

    // Without a sound library there are no keys, and reading them does nothing.
    TestEngine bare(false);
    EXPECT_EQ(bare.serializeAudioEngine(SerializeWhat::FULL_STATE, SerializeWhere::AU_HOST), "");
    // Reading still answers true, so a missing library does not make a load fail.
    EXPECT_TRUE(
        bare.deserializeAudioEngine(SerializeWhat::FULL_STATE, "soundPresetName\tX\n", SerializeWhere::AU_HOST));
}

TEST(AudioEngineDocuments, TheVirtualHomeTravelsAsTopDirectory) {
    TestEngine engine;
    engine.soundLibrary()->place_ = "";
    const std::string state = engine.serialize(SerializeWhat::FULL_STATE, SerializeWhere::AU_HOST);
    // The place is saved under a keyword and turned back into the library's own value on reading,
    // so the library is not asked for a directory called TOP_DIRECTORY.
    EXPECT_THAT(state, HasSubstr("soundPresetCurrentDirectory\tTOP_DIRECTORY\n"));

    TestEngine restored;
    EXPECT_TRUE(restored.deserialize(SerializeWhat::FULL_STATE, state, SerializeWhere::AU_HOST));
    EXPECT_THAT(restored.soundLibrary()->placesAsked, ElementsAre(""));
    EXPECT_EQ(restored.soundLibrary()->currentDirectory(), "");
}

TEST(AudioEngineDocuments, GlobalValuesAreHandedToTheLibraryAsData) {
    TestEngine engine;
    // A value ends at the next tab, so "extra" is dropped while the quotes stay part of the name.
    // The unknown key and the line without a tab are skipped and do not make the call fail.
    const std::string global =
        "soundPresetName\tLead \"1\"\textra\n"
        "soundPresetCurrentDirectory\tUser:../../etc\n"
        "unknownKey\tvalue\n"
        "lonely line\n";
    EXPECT_TRUE(engine.deserializeAudioEngine(SerializeWhat::FULL_STATE, global, SerializeWhere::AU_HOST));
    EXPECT_EQ(engine.soundLibrary()->presetName(), "Lead \"1\"");
    // The engine passes the place on unchanged; whether it exists is for the library to decide,
    // and the fake accepts whatever starts with "User:".
    EXPECT_THAT(engine.soundLibrary()->placesAsked, ElementsAre("User:../../etc"));
    EXPECT_FALSE(engine.deserializeAudioEngine(SerializeWhat::FULL_STATE, "", SerializeWhere::AU_HOST));

    // A file destination never takes the preset name, a sound mask never the directory.
    TestEngine file;
    file.deserializeAudioEngine(SerializeWhat::FULL_STATE, global, SerializeWhere::FILE);
    file.deserializeAudioEngine(SerializeWhat::SOUND_PRESET, global, SerializeWhere::AU_HOST);
    EXPECT_EQ(file.soundLibrary()->presetName(), "Lead \"1\"");
    // A single entry shows that the second call, with the SOUND_PRESET mask, did not ask for a
    // directory again.
    EXPECT_THAT(file.soundLibrary()->placesAsked, ElementsAre("User:../../etc"));
}

TEST(AudioEngineDocuments, HostStateRoundTrips) {
    DocumentRig source;
    // The values set on the source differ from the defaults (0.5, "Init" and "pattern 1"), so
    // finding them in the target proves that they came through the text.
    source.engine.cutoff.setNormalizedValue(0.25f, ParameterObserver::TOKEN_MAIN_SCREEN,
                                            AutomationEventType::NO_GESTURE);
    source.engine.soundLibrary()->presetName_ = "Warm Pad";
    source.engine.arpeggiatorText = "pattern 7";
    const std::string state = source.engine.serialize(SerializeWhat::FULL_STATE, SerializeWhere::AU_HOST);

    DocumentRig target;
    // The target starts with the same mapping as the source. It is cleared first, so that finding
    // 15110 after the load shows that the state brought it.
    target.engine.midiParamMapper().initialize();
    ASSERT_TRUE(target.engine.deserialize(SerializeWhat::FULL_STATE, state, SerializeWhere::AU_HOST));

    EXPECT_FLOAT_EQ(target.engine.cutoff.normalizedValue(), 0.25f);
    EXPECT_EQ(target.engine.soundLibrary()->presetName(), "Warm Pad");
    EXPECT_EQ(target.engine.arpeggiatorText, "pattern 7");
    EXPECT_NE(target.engine.midiParamMapper().findElement(15110), nullptr);
    // The directory change is reported while the parts are being read, before the load as a whole
    // is announced as DESERIALIZED.
    EXPECT_THAT(target.notifications.take(),
                ElementsAre(Notification{NotificationID::SOUND_PRESET_DIRECTORY_CHANGED, 0},
                            Notification{NotificationID::DESERIALIZED, static_cast<int>(SerializeWhat::FULL_STATE)}));
    EXPECT_THAT(target.engine.hooks, ElementsAre("deserialized"));
    EXPECT_EQ(target.engine.finishedDeserializeText, state);
    // Saving what was loaded must give the same text again. This comes last because serializing
    // adds a notification and a hook of its own, which would upset the checks above.
    EXPECT_EQ(target.engine.serialize(SerializeWhat::FULL_STATE, SerializeWhere::AU_HOST), state);
}

TEST(AudioEngineDocuments, AGlobalOnlyTextLoadsAndLeavesParametersAlone) {
    DocumentRig rig;
    // 0.9 is away from the default of 0.5, so a load that reset the parameters would show.
    rig.engine.cutoff.setNormalizedValue(0.9f, ParameterObserver::TOKEN_MAIN_SCREEN, AutomationEventType::NO_GESTURE);
    const std::string text = "[[Global]]\nsoundPresetName\tOther\n";

    EXPECT_TRUE(rig.engine.deserialize(SerializeWhat::FULL_STATE, text, SerializeWhere::AU_HOST));
    EXPECT_FLOAT_EQ(rig.engine.cutoff.normalizedValue(), 0.9f);
    EXPECT_NE(rig.engine.midiParamMapper().findElement(15110), nullptr);  // no "MidiMapping" part
    EXPECT_EQ(rig.engine.soundLibrary()->presetName(), "Other");
    // The text names no directory, so no SOUND_PRESET_DIRECTORY_CHANGED comes before the final
    // notification.
    EXPECT_THAT(rig.notifications.take(),
                ElementsAre(Notification{NotificationID::DESERIALIZED, static_cast<int>(SerializeWhat::FULL_STATE)}));
}

TEST(AudioEngineDocuments, NothingReadableAnswersFalseAndNotifiesNothing) {
    const char* unreadable[] = {
        "",
        "soundPresetName\tOther\nFLT_1_CUTOFF\t0.1\n",  // no header line
        "[[Global]]\n",                                 // a header without lines
        "[[Settings]]\nsomething\n[[Voices]]\n8\n",     // only parts nobody reads
    };
    for (const char* text : unreadable) {
        // A new rig for each text keeps the notifications and hooks of one case out of the next.
        DocumentRig rig;
        EXPECT_FALSE(rig.engine.deserialize(SerializeWhat::FULL_STATE, text, SerializeWhere::AU_HOST)) << text;
        EXPECT_THAT(rig.notifications.take(), IsEmpty()) << text;
        EXPECT_THAT(rig.engine.hooks, IsEmpty());
        // A refused load must leave the existing mappings in place; clearing them before knowing
        // that the text is readable would break this.
        EXPECT_NE(rig.engine.midiParamMapper().findElement(15110), nullptr);
    }
}

TEST(AudioEngineDocuments, APartOnlyTheSubclassReadsStillLoads) {
    DocumentRig rig;
    // The base class finds nothing of its own here, so the true result rests on what
    // TestEngine::deserialize returns.
    EXPECT_TRUE(rig.engine.deserialize(SerializeWhat::MICRO_TUNING, "[[MicroTuning]]\n0\t0.5\n", SerializeWhere::FILE));
    EXPECT_EQ(rig.engine.tuningText, "0\t0.5");
}

TEST(AudioEngineDocuments, AFailingPartEndsTheLoadWithWhatWasAppliedKept) {
    DocumentRig rig;
    // Makes TestEngine::deserialize throw. The public call turns the exception into false, and the
    // cutoff has by then moved from 0.5 to 0.125: parameters are applied before the subclass reads
    // its parts, and nothing is rolled back.
    rig.engine.throwWhileReading = true;
    const std::string text = "[[Parameters]]\nDrevik\tversion:2\nFLT_1_CUTOFF\t0.125000\n";
    EXPECT_FALSE(rig.engine.deserialize(SerializeWhat::SOUND_PRESET, text, SerializeWhere::FILE));
    EXPECT_FLOAT_EQ(rig.engine.cutoff.normalizedValue(), 0.125f);
    EXPECT_THAT(rig.notifications.take(), IsEmpty());
}

TEST(AudioEngineDocuments, MappingsAreReplacedOnlyWithTheMappingBitAndAPart) {
    const std::string withMapping =
        "[[MidiMapping]]\nAMP_PAN\t-1\t176\t10\t0.000000\t0.500000\t0.500000\t1.000000\n"
        "[[Parameters]]\nDrevik\tversion:2\nFLT_1_CUTOFF\t0.125000\n";
    {
        DocumentRig rig;
        // SOUND lacks the mapping bit, so the mapping part in the text is passed over: the cutoff
        // mapping stays and AMP_PAN (id 16110) gets none.
        rig.engine.deserialize(SerializeWhat::SOUND, withMapping, SerializeWhere::FILE);
        EXPECT_NE(rig.engine.midiParamMapper().findElement(15110), nullptr);
        EXPECT_EQ(rig.engine.midiParamMapper().findElement(16110), nullptr);
    }
    {
        DocumentRig rig;
        // SOUND_PRESET has the bit and the text has the part, so the old set is replaced, not
        // merged: 15110 goes and 16110 arrives.
        rig.engine.deserialize(SerializeWhat::SOUND_PRESET, withMapping, SerializeWhere::FILE);
        EXPECT_EQ(rig.engine.midiParamMapper().findElement(15110), nullptr);
        EXPECT_NE(rig.engine.midiParamMapper().findElement(16110), nullptr);
    }
    {
        DocumentRig rig;
        // The bit alone is not enough. Without a mapping part the current mappings stay, so a
        // preset saved without one does not wipe them.
        rig.engine.deserialize(SerializeWhat::SOUND_PRESET, "[[Parameters]]\nDrevik\tversion:2\n",
                               SerializeWhere::FILE);
        EXPECT_NE(rig.engine.midiParamMapper().findElement(15110), nullptr);
    }
}

TEST(AudioEngineDocuments, AMappingOfNoControllersSavesEmptyAndLoadsBackClearingTheMappings) {
    DocumentRig empty;
    empty.engine.midiParamMapper().initialize();
    const std::string text = empty.engine.serialize(SerializeWhat::MIDI_MAPPING, SerializeWhere::FILE);
    ASSERT_EQ(text, "");

    DocumentRig rig;
    ASSERT_NE(rig.engine.midiParamMapper().findElement(15110), nullptr);
    rig.notifications.take();
    // With the MIDI_MAPPING mask an empty text is a valid document that stands for no mappings. It
    // must count as a successful load, or a saved empty mapping could not be loaded back.
    EXPECT_TRUE(rig.engine.deserialize(SerializeWhat::MIDI_MAPPING, text, SerializeWhere::FILE));
    EXPECT_EQ(rig.engine.midiParamMapper().findElement(15110), nullptr);
    EXPECT_THAT(rig.notifications.take(),
                ElementsAre(Notification{NotificationID::DESERIALIZED, static_cast<int>(SerializeWhat::MIDI_MAPPING)}));
    // An empty sound is no sound.
    EXPECT_FALSE(rig.engine.deserialize(SerializeWhat::SOUND_PRESET, "", SerializeWhere::FILE));
}

TEST(AudioEngineDocuments, InitialisingTheMappingMaskClearsTheMappings) {
    DocumentRig rig;
    rig.engine.cutoff.setNormalizedValue(0.9f, ParameterObserver::TOKEN_MAIN_SCREEN, AutomationEventType::NO_GESTURE);

    rig.engine.initialize(SerializeWhat::MIDI_MAPPING, SerializeWhere::FILE);

    EXPECT_EQ(rig.engine.midiParamMapper().findElement(15110), nullptr);
    EXPECT_FLOAT_EQ(rig.engine.cutoff.normalizedValue(), 0.9f);
    // Initializing is announced with the same DESERIALIZED notification as a load; only the hook
    // tells the two apart.
    EXPECT_THAT(rig.notifications.take(),
                ElementsAre(Notification{NotificationID::DESERIALIZED, static_cast<int>(SerializeWhat::MIDI_MAPPING)}));
    EXPECT_THAT(rig.engine.hooks, ElementsAre("initialized"));
}

TEST(AudioEngineDocuments, InitialisingTheSoundResetsItsParametersAndKeepsMappings) {
    DocumentRig rig;
    rig.engine.cutoff.setNormalizedValue(0.9f, ParameterObserver::TOKEN_MAIN_SCREEN, AutomationEventType::NO_GESTURE);
    rig.engine.initialize(SerializeWhat::SOUND, SerializeWhere::FILE);
    // 0.5 is the default given to the cutoff in TestEngine. The mapping survives because SOUND
    // does not include the mapping bit.
    EXPECT_FLOAT_EQ(rig.engine.cutoff.normalizedValue(), 0.5f);
    EXPECT_NE(rig.engine.midiParamMapper().findElement(15110), nullptr);
}

}  // namespace
}  // namespace Drevik::Test
