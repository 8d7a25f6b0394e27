// The document libraries as the engine owns and drives them: documents through the engine's
// serializer, the place in the host state, program changes and incoming packs.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AudioEngineFixtures.hpp"
#include "engine/Filesystem.hpp"
#include "engine/iAudioEngine.hpp"
#include "engine/MultiPartText.hpp"
#include "engine/PresetDocFileManager.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace {

using Drevik::iAudioEngine;
using Drevik::MidiMessage;
using Drevik::Parameter;
using Drevik::PresetDocFileManager;
using Drevik::SerializeWhat;
using Drevik::SerializeWhere;
using Drevik::Test::RecordingNotificationObserver;
using NotificationID = iAudioEngine::NotificationID;
namespace stdfs = std::filesystem;

// Passed as the source of each cutoff change, so the value arrives as an edit from the main screen
// would.
constexpr Drevik::ParameterObserver::Token SCREEN = Drevik::ParameterObserver::TOKEN_MAIN_SCREEN;

// An engine with real libraries: sound presets in three roots, MIDI mappings in one. It keeps
// typed pointers to the libraries it hands the base engine, as the synthesizer layer does.
class LibraryEngine : public iAudioEngine {
public:
    // The body runs after the member initializers below, so manager and cutoff already exist when
    // this is handed to the libraries, and the nullptr initializers of sound and mapping cannot
    // overwrite the pointers set here.
    explicit LibraryEngine(const stdfs::path& root) : iAudioEngine(0, 2) {
        // The three paths are given in the order Factory, User, Program; the mapping library fills
        // only the middle one, so User is its single root.
        PresetDocFileManager::Config soundConfig{
            this,
            SerializeWhat::SOUND_PRESET,
            "Sound Presets",
            "cendrova_snd",
            {(root / "Sound/Factory").string(), (root / "Sound/User").string(), (root / "Sound/Program").string()}};
        PresetDocFileManager::Config mappingConfig{
            this, SerializeWhat::MIDI_MAPPING, "MIDI Mapping", "cendrova_midi", {"", (root / "Mapping").string(), ""}};
        // The second argument is the observer told of directory changes. The sound library reports
        // to the engine, the mapping library to nobody, and OnlyTheSoundLibraryReportsItsPlace
        // depends on that difference.
        auto soundLibrary = PresetDocFileManager::create(soundConfig, this);
        auto mappingLibrary = PresetDocFileManager::create(mappingConfig, nullptr);
        sound = soundLibrary.get();
        mapping = mappingLibrary.get();
        // The raw pointers have to be taken before this call, because std::move leaves both locals
        // empty. From here on the base engine holds the libraries, and sound and mapping merely
        // point at them.
        setPresetDocFileManagers(std::move(soundLibrary), std::move(mappingLibrary));
    }

    Drevik::ParameterManager& parameterManager() override { return manager; }
    const Drevik::ParameterManager& parameterManager() const override { return manager; }

    // Must stay declared above cutoff: members are built in declaration order and cutoff is given
    // this manager's address. Destruction runs in reverse, so the manager also outlives the
    // parameter.
    Drevik::ParameterManager manager{"Drevik", 2};
    // The 0.5 here is the value the sound returns to on initialize(), as the round trip test
    // expects.
    Drevik::Parameter_UFloat cutoff{
        &manager, 15110, "Cutoff", "FLT_1_CUTOFF", 0.5f, 0.0f, 1.0f, Parameter::Options::NONE, SerializeWhat::SOUND, 0};
    PresetDocFileManager* sound = nullptr;
    PresetDocFileManager* mapping = nullptr;
};

class PresetDocEngineTest : public ::testing::Test {
protected:
    // Declared first because user and engine take their paths from it while they are being built,
    // and so that it is destroyed after the engine.
    Drevik::Test::TemporaryHome home;
    const stdfs::path user = home.path() / "Sound/User";
    LibraryEngine engine{home.path()};
    RecordingNotificationObserver notifications;

    // The engine is already built when this runs, so its libraries were created over roots that
    // did not exist yet. The directories must be there before a test first changes into one.
    void SetUp() override {
        for (const char* root : {"Sound/Factory", "Sound/User/Bass", "Sound/Program", "Mapping"}) {
            stdfs::create_directories(home.path() / root);
        }
        engine.addNotificationObserver(&notifications);
    }

    // Saves the sound with that cutoff under the name in the given place.
    void saveSound(const std::string& place, const std::string& name, float cutoff) {
        // ASSERT_TRUE in a helper returns from the helper alone: the test is marked as failed, but
        // its body carries on with the next statement.
        ASSERT_TRUE(engine.sound->changeDirectory(place));
        // Set before save(), which writes whatever the engine holds at that moment.
        engine.cutoff.setNormalizedValue(cutoff, SCREEN, Drevik::AutomationEventType::NO_GESTURE);
        ASSERT_TRUE(engine.sound->save(name));
    }
};

// Saves a cutoff of 0.25, looks into the file, then changes both the value and the name so that
// load() has something to bring back.
TEST_F(PresetDocEngineTest, SoundDocumentsRoundTripThroughTheEngine) {
    saveSound("User:Bass", "Low", 0.25f);
    const auto [read, text] = Drevik::filesystem::readTextFromFile((user / "Bass/Low.cendrova_snd").string(), false);
    ASSERT_TRUE(read);
    Drevik::MultiPartText document;
    ASSERT_TRUE(document.deserialize(text));
    EXPECT_FALSE(document.partText("Parameters").empty());
    // A sound file carries no place and no name of its own.
    EXPECT_TRUE(document.partText("Global").empty());

    engine.cutoff.setNormalizedValue(0.9f, SCREEN, Drevik::AutomationEventType::NO_GESTURE);
    engine.sound->setPresetName("Other");
    // No select() is needed: save() left the new file selected, and load() works on the selection.
    ASSERT_TRUE(engine.sound->load());
    EXPECT_FLOAT_EQ(engine.cutoff.normalizedValue(), 0.25f);
    EXPECT_EQ(engine.sound->presetName(), "Low");

    engine.sound->initialize();
    EXPECT_FLOAT_EQ(engine.cutoff.normalizedValue(), 0.5f);
    EXPECT_EQ(engine.sound->presetName(), "initialized");
}

// Going into Bass and back to the root gives two notifications, each with the value 0. The
// successful change in the mapping library would add a third if it had an observer.
TEST_F(PresetDocEngineTest, OnlyTheSoundLibraryReportsItsPlace) {
    ASSERT_TRUE(engine.sound->changeDirectory("User:Bass"));
    ASSERT_TRUE(engine.sound->changeDirectoryToParentDirectory());
    ASSERT_TRUE(engine.mapping->changeDirectory("User:."));
    EXPECT_EQ(notifications.valuesOf(NotificationID::SOUND_PRESET_DIRECTORY_CHANGED), (std::vector<int>{0, 0}));
}

TEST_F(PresetDocEngineTest, HostStateKeepsThePlaceAndThePresetName) {
    saveSound("User:Bass", "Low", 0.25f);
    // Taken while the place is User:Bass and the name is Low; both are changed below, so finding
    // them again proves that they came from the state.
    const std::string state = engine.serialize(SerializeWhat::FULL_STATE, SerializeWhere::AU_HOST);

    ASSERT_TRUE(engine.sound->changeDirectory("Factory:."));
    engine.sound->setPresetName("Elsewhere");
    ASSERT_TRUE(engine.deserialize(SerializeWhat::FULL_STATE, state, SerializeWhere::AU_HOST));
    EXPECT_EQ(engine.sound->currentDirectory(), "User:Bass");
    EXPECT_EQ(engine.sound->presetName(), "Low");

    // A state naming a place outside the library takes the root and leaves the directory.
    ASSERT_TRUE(engine.sound->changeDirectory("User:."));
    Drevik::MultiPartText hostile;
    ASSERT_TRUE(hostile.deserialize(state));
    // Added to a state that was saved in User:Bass. Ending at User:Bass would mean the older entry
    // had won; the expected User:. is the directory chosen just above, kept because the new place
    // is refused. The refusal does not make deserialize() fail.
    hostile.append("Global", "soundPresetCurrentDirectory\tUser:../../..\n");
    ASSERT_TRUE(engine.deserialize(SerializeWhat::FULL_STATE, hostile.serialize(), SerializeWhere::AU_HOST));
    EXPECT_EQ(engine.sound->currentDirectory(), "User:.");

    // The virtual home travels as its own word.
    ASSERT_TRUE(engine.sound->changeDirectory(""));
    const std::string atHome = engine.serialize(SerializeWhat::FULL_STATE, SerializeWhere::AU_HOST);
    // Moves away from the home first, otherwise the empty place expected below could simply be
    // left over.
    ASSERT_TRUE(engine.sound->changeDirectory("User:Bass"));
    ASSERT_TRUE(engine.deserialize(SerializeWhat::FULL_STATE, atHome, SerializeWhere::AU_HOST));
    EXPECT_EQ(engine.sound->currentDirectory(), "");
}

TEST_F(PresetDocEngineTest, ProgramChangeLoadsThatProgram) {
    saveSound("Program:.", "00 Piano", 0.1f);
    saveSound("Program:.", "01 Organ", 0.7f);
    // Neither saved program uses 0.5, so the 0.7 expected at the end can only come from loading 01
    // Organ.
    engine.cutoff.setNormalizedValue(0.5f, SCREEN, Drevik::AutomationEventType::NO_GESTURE);

    std::vector<float> left(64), right(64);
    // 0xC0 is the MIDI status for a program change on the first channel, and its data byte 1 is
    // the program counted from zero: 0 would be 00 Piano, 1 is 01 Organ.
    const std::deque<MidiMessage> programChange{MidiMessage(0xC0, 1, 0)};
    // Rendering leaves the program change pending; the document is loaded by the separate call to
    // loadrecievedProgram() below.
    engine.renderBlock_callFrom_AudioIO({}, {left.data(), right.data()}, 64, 44100.0f, programChange, {});
    ASSERT_TRUE(engine.isProgramChangePending());
    engine.loadrecievedProgram();
    EXPECT_FLOAT_EQ(engine.cutoff.normalizedValue(), 0.7f);
    EXPECT_EQ(engine.sound->presetName(), "01 Organ");
}

TEST_F(PresetDocEngineTest, IncomingPacksGoToTheLibraryOfTheirKind) {
    saveSound("User:Bass", "Low", 0.25f);
    ASSERT_TRUE(engine.sound->changeDirectory("User:."));
    // Bass is the sole entry in the User root, so front() is that folder, and pack() then works on
    // the selection.
    ASSERT_TRUE(engine.sound->select(engine.sound->itemList(false).front()));
    const stdfs::path soundPack = home.path() / "Bass.cendrova_snd_pack";
    ASSERT_TRUE(engine.sound->pack(soundPack.string()));
    // With the folder gone, the file checked below can only have come out of the pack.
    stdfs::remove_all(user / "Bass");
    ASSERT_TRUE(engine.unpackPresetFile(soundPack.string()));
    EXPECT_TRUE(stdfs::is_regular_file(user / "Bass/Low.cendrova_snd"));

    const stdfs::path mappingPack = home.path() / "Bass.cendrova_midi_pack";
    // The same bytes under the mapping ending land in the mapping library, still holding a
    // .cendrova_snd file. The ending of the pack's name picks the library, not its content.
    stdfs::copy_file(soundPack, mappingPack);
    ASSERT_TRUE(engine.unpackPresetFile(mappingPack.string()));
    EXPECT_TRUE(stdfs::is_regular_file(home.path() / "Mapping/Bass/Low.cendrova_snd"));

    // The ending is compared with its case, so upper case matches neither library and the call
    // returns false.
    const stdfs::path unknown = home.path() / "Bass.CENDROVA_SND_PACK";
    stdfs::copy_file(soundPack, unknown);
    EXPECT_FALSE(engine.unpackPresetFile(unknown.string()));
}

}  // namespace
