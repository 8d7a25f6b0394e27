// The engine's set-up: master parameters, the audio I/O binding, settings, packs and the
// directory notification.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "AudioEngineFixtures.hpp"

namespace Drevik::Test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Options = Parameter::Options;

// An engine on its own has no master set: the version reads 0 and id 1100 is unknown. Constructing
// an audio I/O on the engine both registers that I/O and creates the parameters.
TEST(AudioEngineMaster, TheAudioIOBuildsTheThreeMasterParameters) {
    TestEngine engine;
    EXPECT_EQ(engine.masterParameters(), nullptr);
    EXPECT_EQ(engine.engineVersion(), 0u);
    EXPECT_EQ(engine.parameterManager().getParameter(1100), nullptr);

    TestAudioIO audioIO(&engine);
    EXPECT_EQ(engine.audioIO(), &audioIO);
    ASSERT_NE(engine.masterParameters(), nullptr);

    struct Expected {
        int id;
        const char* displayName;
        const char* serializedName;
        Parameter::Type type;
        float concreteDefault;
        float normalizedMaximum;
        Options options;
        SerializeWhat contentMask;
    };
    // The maxima of the two UINT parameters are written in steps of 1/127; 2/127 fits the three
    // quality selections, 0 to 2, that the engine reports.
    const Expected expected[] = {
        {1100, "Master Volume", "MASTER_VOLUME", Parameter::Type::UFLOAT, 0.75f, 1.0f, Options::NONE,
         SerializeWhat::MASTER},
        {1180, "Audio Engine Version", "AUDIO_ENGINE_VERSION", Parameter::Type::UINT, 0.0f, 100.0f / 127.0f,
         Options::HIDDEN_FROM_HOST, SerializeWhat::SOUND},
        {1190, "Audio Quality", "MASTER_AUDIO_QUALITY", Parameter::Type::UINT, 1.0f, 2.0f / 127.0f,
         Options::HIDDEN_FROM_HOST | Options::KEEP_ON_INITIALIZE, SerializeWhat::MASTER},
    };
    for (const Expected& e : expected) {
        const Parameter* parameter = engine.parameterManager().getParameter(e.id);
        // Ends the test on a missing id, as the lines below dereference the pointer.
        ASSERT_NE(parameter, nullptr) << e.id;
        EXPECT_EQ(parameter->displayName(), e.displayName);
        EXPECT_EQ(parameter->serializedName(), e.serializedName);
        EXPECT_EQ(parameter->type(), e.type);
        EXPECT_FLOAT_EQ(parameter->concreteValue(), e.concreteDefault) << e.id;
        EXPECT_FLOAT_EQ(parameter->normalizedMaxValue(), e.normalizedMaximum) << e.id;
        EXPECT_EQ(parameter->options(), e.options) << e.id;
        EXPECT_EQ(parameter->contentMask(), e.contentMask) << e.id;
        EXPECT_EQ(parameter->notifyInterval(), 0u);
    }
}

TEST(AudioEngineMaster, EngineVersionIsTheParametersTruncatedValue) {
    TestEngine engine;
    TestAudioIO audioIO(&engine);
    // engineVersion() follows parameter 1180, so a write under the document's token shows up with
    // no further call.
    engine.parameterManager().getParameter(1180)->setConcreteValue(3.0f, ParameterObserver::TOKEN_DOCUMENT);
    EXPECT_EQ(engine.engineVersion(), 3u);
}

TEST(AudioEngineMaster, ANewAudioIOReplacesTheMasterSetAndKeepsTheOldOneAlive) {
    TestEngine engine;
    auto first = std::make_unique<TestAudioIO>(&engine);
    // This raw pointer is used again after its audio I/O is gone, which works only because the
    // replaced master set is kept alive.
    Parameter* oldVolume = engine.parameterManager().getParameter(1100);
    oldVolume->setNormalizedValue(0.2f, ParameterObserver::TOKEN_HOST, AutomationEventType::NO_GESTURE);
    first.reset();
    // Destroying the I/O clears the engine's pointer to it, so no dangling pointer is left between
    // the two I/Os.
    EXPECT_EQ(engine.audioIO(), nullptr);

    TestAudioIO second(&engine);
    const Parameter* volume = engine.parameterManager().getParameter(1100);
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume, &engine.masterParameters()->volume);
    // Both objects exist at this point, so different addresses prove that a new set was made.
    EXPECT_NE(volume, oldVolume);
    // The new set starts from the default 0.75; the 0.2 written to the old volume is not carried
    // over.
    EXPECT_FLOAT_EQ(volume->normalizedValue(), 0.75f);
    // An earlier audio unit may still hold the old parameter: it stays usable.
    oldVolume->setNormalizedValue(0.3f, ParameterObserver::TOKEN_HOST, AutomationEventType::NO_GESTURE);
    EXPECT_FLOAT_EQ(oldVolume->normalizedValue(), 0.3f);
    // Writing to the old parameter does not bring it back: id 1100 still leads to the new one.
    EXPECT_EQ(engine.parameterManager().getParameter(1100), volume);
}

// Engine and I/O point at each other and either may be destroyed first, so each destructor has to
// undo the link on the other side.
TEST(AudioEngineAudioIO, ObservesParametersUntilEitherSideGoes) {
    TestEngine engine;
    {
        TestAudioIO audioIO(&engine);
        engine.cutoff.setNormalizedValue(0.1f, ParameterObserver::TOKEN_MAIN_SCREEN, AutomationEventType::SET_VALUE);
        EXPECT_THAT(audioIO.changes, ElementsAre(std::pair(15110, ParameterObserver::TOKEN_MAIN_SCREEN)));
    }
    EXPECT_EQ(engine.audioIO(), nullptr);
    // The I/O's destructor has run by now. Had it stayed registered as an observer, this write
    // would call into a dead object.
    engine.cutoff.setNormalizedValue(0.2f, ParameterObserver::TOKEN_MAIN_SCREEN, AutomationEventType::SET_VALUE);

    auto engineFirst = std::make_unique<TestEngine>();
    TestAudioIO audioIO(engineFirst.get());
    engineFirst.reset();
    EXPECT_EQ(audioIO.engine(), nullptr);
    // With its engine gone the I/O renders nothing: the buffer keeps what it held.
    std::vector<float> out(16, 0.25f);
    audioIO.renderBlock({}, {out.data()}, 16, 44100.0f, {}, {});
    EXPECT_EQ(out, std::vector<float>(16, 0.25f));
}

// Receive channels run from -1, which accepts every channel, to 15, and send channels from 0 to
// 15. Values outside are clamped to the nearer end, so 20 gives 15 and -5 gives -1.
TEST(AudioEngineSettings, ChannelsAndTimingShiftStayInRange) {
    TestEngine engine;
    EXPECT_EQ(engine.midiInChannel(), -1);
    // safeMidiChannel() gives a real channel number even when receiving on all channels: -1
    // becomes 0, while a set channel is returned as it is.
    EXPECT_EQ(engine.safeMidiChannel(), 0);

    engine.setMidiInChannel(-5);
    EXPECT_EQ(engine.midiInChannel(), -1);
    engine.setMidiInChannel(20);
    EXPECT_EQ(engine.midiInChannel(), 15);
    EXPECT_EQ(engine.safeMidiChannel(), 15);
    engine.setMidiInChannel(4);
    EXPECT_EQ(engine.safeMidiChannel(), 4);

    engine.setMidiOutChannel(-3);
    EXPECT_EQ(engine.midiOutChannel(), 0);
    engine.setMidiOutChannel(99);
    EXPECT_EQ(engine.midiOutChannel(), 15);

    engine.setTimingShift(2.0f);
    EXPECT_FLOAT_EQ(engine.timingShift(), 1.0f);
    engine.setTimingShift(-0.25f);
    // NaN has no nearer limit to be clamped to, so the setter ignores it and the earlier -0.25
    // stays.
    engine.setTimingShift(std::nanf(""));
    EXPECT_FLOAT_EQ(engine.timingShift(), -0.25f);
}

// No audio I/O is attached here, so these answers must not depend on the master parameters, which
// do not exist yet.
TEST(AudioEngineSettings, BaseCapabilities) {
    TestEngine engine;
    EXPECT_TRUE(engine.hasMasterVolume());
    EXPECT_TRUE(engine.hasTempoSync());
    EXPECT_FALSE(engine.hasTimingShift());
    EXPECT_TRUE(engine.hasMidiInput());
    EXPECT_TRUE(engine.hasMidiMapping());
    EXPECT_FALSE(engine.hasNoteControl());
    EXPECT_FALSE(engine.hasTuning());
    EXPECT_FALSE(engine.hasArpeggiator());
    EXPECT_EQ(engine.numOfAudioEngineVersions(), 1u);
    EXPECT_EQ(engine.numOfAudioQualitySelections(), 3u);
    EXPECT_EQ(engine.numOfInputChannels(), 0u);
    EXPECT_EQ(engine.numOfOutputChannels(), 2u);
}

// The extension picks the library. The match is case-sensitive and needs the dot, so the capital
// form and a file merely named cendrova_snd_pack are refused before they reach either library.
TEST(AudioEngineLibraries, APackGoesToTheLibraryOfItsKind) {
    TestEngine engine;
    EXPECT_TRUE(engine.unpackPresetFile("/tmp/Bass.cendrova_snd_pack"));
    EXPECT_TRUE(engine.unpackPresetFile("/tmp/Knobs.cendrova_midi_pack"));
    EXPECT_FALSE(engine.unpackPresetFile("/tmp/Bass.CENDROVA_SND_PACK"));
    EXPECT_FALSE(engine.unpackPresetFile("/tmp/Bass.zip"));
    EXPECT_FALSE(engine.unpackPresetFile("/tmp/cendrova_snd_pack"));
    EXPECT_THAT(engine.soundLibrary()->unpacked, ElementsAre("/tmp/Bass.cendrova_snd_pack"));
    EXPECT_THAT(engine.mappingLibrary()->unpacked, ElementsAre("/tmp/Knobs.cendrova_midi_pack"));

    // A pack that the library fails to unpack is not reported as taken.
    engine.soundLibrary()->unpackSucceeds = false;
    // A true result needs both a known extension and a successful unpack.
    EXPECT_FALSE(engine.unpackPresetFile("/tmp/Broken.cendrova_snd_pack"));

    // Here the extension is right but there is no library to hand the pack to, which also counts
    // as not taken.
    TestEngine bare(false);
    EXPECT_FALSE(bare.unpackPresetFile("/tmp/Bass.cendrova_snd_pack"));
}

TEST(AudioEngineLibraries, OnlyTheSoundLibrarysMovesAreNotified) {
    EngineRig rig;
    rig.engine.soundLibrary()->changeDirectory("User:Pads");
    // Reports a move in the mapping library's name; the engine tells the senders apart and stays
    // quiet. The one notification comes from the sound library's move above, and it carries 0, not
    // the directory.
    rig.engine.didChangeDirectory(rig.engine.mappingLibrary(), "User:.");
    EXPECT_THAT(rig.notifications.take(), ElementsAre(Notification{NotificationID::SOUND_PRESET_DIRECTORY_CHANGED, 0}));
}

// Stopping when nothing is being learned reports nothing, so two stops give one MIDI_LEARN_ENDED.
// The start carries the parameter's id, 15110, and the end carries -1 in its place.
TEST(AudioEngineLearn, TheMappersLearnStepsBecomeNotifications) {
    EngineRig rig;
    rig.engine.midiParamMapper().startLearning(15110);
    rig.engine.midiParamMapper().stopLearning();
    rig.engine.midiParamMapper().stopLearning();
    EXPECT_THAT(rig.notifications.take(), ElementsAre(Notification{NotificationID::MIDI_LEARN_STARTED, 15110},
                                                      Notification{NotificationID::MIDI_LEARN_ENDED, -1}));
}

}  // namespace
}  // namespace Drevik::Test
