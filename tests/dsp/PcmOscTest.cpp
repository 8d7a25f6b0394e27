/*
 * Follows a recorded sample from file to sound: the note and numbers read from its file name, the
 * load into a buffer, the manager that shares loaded buffers by id, and the oscillator that plays
 * one. The fixture writes small wave files, sines for measuring pitch and ramps for telling which
 * frame was read, and the tests load them back before playing. The oscillator should have its
 * buffer before the note that is to sound, since a new buffer resets both pitch and position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "dsp/osc/pcm/PcmOsc.hpp"
#include "dsp/osc/pcm/SampleBuffer.hpp"
#include "dsp/osc/pcm/SampleBufferManager.hpp"
#include "dsp/osc/pcm/SampleFileNameInfo.hpp"
#include "engine/MidiNote.hpp"
#include "tests/support/Render.hpp"
#include "tests/support/Sound.hpp"
#include "tests/support/TemporaryHome.hpp"
#include "tests/support/WaveFileWriter.hpp"

namespace {

using namespace Drevik::DSP::OSC::PCM;
using Drevik::NoteNumberToHz;
using Drevik::Test::render;
using Drevik::Test::WaveFileLayout;
using Drevik::Test::WaveLoop;

TEST(SampleFileNameInfo, ReadsNameNoteAndNumbers) {
    struct Case {
        const char* path;
        bool valid;
        const char* name;
        int note, first, second;
    };
    // The expected notes follow 12 * (octave + 2) + semitone: c3 is 60, a3 is 60 + 9 = 69 and c#2
    // is 48 + 1 = 49. By the same rule g9 is 132 + 7 = 139, above the MIDI limit of 127, so the
    // whole name is refused. The two numbers are given together or not at all.
    for (Case c : {
             Case{"strkstr-ap_c3.wav", true, "strkstr-ap", 60, 0, 0},
             Case{"/samples/dir_x/strkstr-ep_a3.WAV", true, "strkstr-ep", 69, 0, 0},
             Case{"bell_c#2_10_-2.wav", true, "bell", 49, 10, -2},
             Case{"bell__c3.wav", false, "", 0, 0, 0},                                                 // three parts
             Case{"bell_c3_x.wav", false, "", 0, 0, 0}, Case{"bell_c3_ab_2.wav", false, "", 0, 0, 0},  // not a number
             Case{"bell_c3_99999999999_2.wav", false, "", 0, 0, 0}, Case{"bell_c3.wave", false, "", 0, 0, 0},
             Case{"bell_c3", false, "", 0, 0, 0}, Case{"bell.wav", false, "", 0, 0, 0},
             Case{"bell_g9.wav", false, "", 0, 0, 0},  // note 139
         }) {
        const SampleFileNameInfo info = extractSampleWaveFileNameInfo(c.path);
        EXPECT_EQ(info.valid, c.valid) << c.path;
        // A refused name must also leave the fields at their defaults, with no half-parsed name or
        // note.
        EXPECT_EQ(info.name, c.name) << c.path;
        EXPECT_EQ(info.note, c.note) << c.path;
        EXPECT_EQ(info.firstNumber, c.first) << c.path;
        EXPECT_EQ(info.secondNumber, c.second) << c.path;
    }
}

// Sample files written into a fresh folder.
class SampleFiles : public ::testing::Test {
protected:
    std::string write(const std::string& name, const WaveFileLayout& layout, const std::vector<float>& samples) {
        const auto file = home.path() / name;
        Drevik::Test::writeWaveFile(file, layout, samples);
        return file.string();
    }

    // cycles periods of a sine of the given period in samples.
    static std::vector<float> sine(unsigned period, unsigned cycles, float level = 0.5f) {
        // Whole cycles only: the last sample lies one step before phase 0, so a loop over the full
        // buffer has no seam that would disturb the pitch or level measurements.
        std::vector<float> samples(period * cycles);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = level * float(std::sin(2.0 * std::numbers::pi * double(i) / period));
        return samples;
    }

    // Rising values make a frame recognisable from its output: frame 100 holds about 0.1, frame
    // 199 about 0.199. A wrong read position therefore shows up as a wrong value.
    static std::vector<float> ramp(unsigned frames) {
        std::vector<float> samples(frames);
        for (unsigned i = 0; i < frames; ++i) samples[i] = float(i) / 1000.0f;
        return samples;
    }

    // The end frame belongs to the loop, so 100 to 199 is a loop of 100 frames and 0 to 999 covers
    // a file of 1000.
    static WaveFileLayout looped(std::uint32_t rootKey, std::uint32_t start, std::uint32_t end) {
        WaveFileLayout layout;
        layout.sampler = true;
        layout.rootKey = rootKey;
        layout.loops = {WaveLoop{0, start, end}};
        return layout;
    }

    static std::shared_ptr<const SampleBuffer> loaded(const std::string& path) {
        auto buffer = std::make_shared<SampleBuffer>();
        // EXPECT rather than ASSERT because gtest's fatal assertions need a function returning
        // void. After a failed load the caller still receives a buffer, but its samples() is null.
        EXPECT_TRUE(buffer->load(path.c_str())) << path;
        return buffer;
    }

    // gtest builds a new fixture object for each test, so tests may reuse a file name such as
    // ramp.wav without seeing one another's files.
    Drevik::Test::TemporaryHome home;
};

TEST_F(SampleFiles, RootComesFromTheNameOrFromALoopedSampler) {
    const auto samples = sine(100, 10);
    // The name says c3 (60) and the sampler chunk says 72: the name wins. The next file has no
    // note in its name, so there the chunk's 72 counts.
    EXPECT_FLOAT_EQ(loaded(write("strkstr-ap_c3.wav", looped(72, 0, 999), samples))->rootFrequency(),
                    NoteNumberToHz(60));
    EXPECT_FLOAT_EQ(loaded(write("strkstr-ap.wav", looped(72, 0, 999), samples))->rootFrequency(), NoteNumberToHz(72));
    WaveFileLayout noLoops;
    noLoops.sampler = true;
    noLoops.rootKey = 72;
    // The same root key 72, but without a loop it is ignored: a root frequency of 0 stands for no
    // root, and a loop type of -1 for no loop.
    const auto plain = loaded(write("plain.wav", noLoops, samples));
    EXPECT_EQ(plain->rootFrequency(), 0.0f);
    EXPECT_EQ(plain->loopType(), -1);
    const auto withLoop = loaded(write("loop.wav", looped(72, 100, 199), samples));
    EXPECT_EQ(withLoop->loopType(), 0);
    EXPECT_EQ(withLoop->loopStart(), 100);
    EXPECT_EQ(withLoop->loopEnd(), 199);
    EXPECT_EQ(withLoop->frames(), 1000u);
    EXPECT_EQ(withLoop->sampleRate(), 44100.0f);
}

TEST_F(SampleFiles, ConvertsEachSampleFormat) {
    WaveFileLayout floats;
    floats.formatTag = 3;
    floats.bitsPerSample = 32;
    const std::vector<float> exact{0.1234567f, -0.75f, 1.5f, std::numeric_limits<float>::quiet_NaN(), INFINITY};
    const auto asFloat = loaded(write("float.wav", floats, exact));
    EXPECT_EQ(asFloat->samples()[0], 0.1234567f);
    EXPECT_EQ(asFloat->samples()[1], -0.75f);
    // Finite values beyond 1 are kept without clipping; only the NaN and the infinity become 0.
    EXPECT_EQ(asFloat->samples()[2], 1.5f);
    EXPECT_EQ(asFloat->samples()[3], 0.0f);  // never a NaN on the output
    EXPECT_EQ(asFloat->samples()[4], 0.0f);

    WaveFileLayout pcm16;
    // The length is passed explicitly because the data contains zero bytes, at which a string
    // built from the bare literal would end.
    Drevik::Test::writeWaveFile(home.path() / "pcm16.wav", pcm16, std::string("\x00\x80\xff\x7f\x00\x00", 6));
    const auto as16 = loaded((home.path() / "pcm16.wav").string());
    // The scale makes the largest positive value exactly 1, so the most negative one, a step
    // larger in size, lands just outside: -32768 / 32767 = -1.0000305. Eight bits behave alike,
    // with -128 / 127.
    EXPECT_FLOAT_EQ(as16->samples()[0], -1.0000305f);
    EXPECT_FLOAT_EQ(as16->samples()[1], 1.0f);
    EXPECT_EQ(as16->samples()[2], 0.0f);

    WaveFileLayout pcm8;
    pcm8.bitsPerSample = 8;
    Drevik::Test::writeWaveFile(home.path() / "pcm8.wav", pcm8, std::string("\x00\xff\x80", 3));
    const auto as8 = loaded((home.path() / "pcm8.wav").string());
    EXPECT_FLOAT_EQ(as8->samples()[0], -128.0f / 127.0f);
    EXPECT_FLOAT_EQ(as8->samples()[1], 1.0f);
    EXPECT_EQ(as8->samples()[2], 0.0f);
}

TEST_F(SampleFiles, FilesThatDoNotLoadLeaveTheBufferEmpty) {
    WaveFileLayout stereo;
    stereo.channels = 2;
    const std::string stereoFile = write("stereo.wav", stereo, sine(100, 2));
    home.write("broken.wav", "RIFF....WAVEjunk");
    for (const std::string& path :
         {stereoFile, (home.path() / "broken.wav").string(), (home.path() / "missing.wav").string()}) {
        SampleBuffer buffer;
        // A good file goes in first, so the checks below prove that a failed load clears the
        // earlier contents and does not merely leave a new buffer untouched.
        ASSERT_TRUE(buffer.load(write("good.wav", WaveFileLayout{}, sine(100, 2)).c_str()));
        EXPECT_FALSE(buffer.load(path.c_str())) << path;
        EXPECT_EQ(buffer.frames(), 0u);
        EXPECT_EQ(buffer.samples(), nullptr);
        EXPECT_EQ(buffer.sampleRate(), 0.0f);
        EXPECT_EQ(buffer.loopType(), -1);
    }
}

TEST_F(SampleFiles, ManagerLoadsOnceAndRetriesAFailedLoad) {
    WaveFileLayout stereo;
    stereo.channels = 2;
    write("strkstr-ap_c3.wav", stereo, sine(100, 2));
    write("strkstr-ep_c3.wav", WaveFileLayout{}, sine(100, 2));
    SampleBufferManager manager({SampleItem(0, "strkstr-ap_c3", ""), SampleItem(1, "strkstr-ep_c3", "")},
                                home.path().string(), "wav");
    EXPECT_FALSE(manager.sampleBuffer(0));  // stereo
    EXPECT_FALSE(manager.sampleBuffer(7));  // no such id
    const auto first = manager.sampleBuffer(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(manager.sampleBuffer(1), first);  // shared, not loaded again
    // Only the file that failed to load is listed. The unknown id 7 has no file and adds nothing.
    EXPECT_EQ(manager.missingFiles(), std::vector<std::string>{(home.path() / "strkstr-ap_c3.wav").string()});
    // Replaces the stereo file with a mono one under the same name. The failure must not have been
    // remembered: the next request reads the file again, and success takes its path off the
    // missing list.
    write("strkstr-ap_c3.wav", WaveFileLayout{}, sine(100, 2));
    EXPECT_TRUE(manager.sampleBuffer(0));
    EXPECT_TRUE(manager.missingFiles().empty());
}

TEST_F(SampleFiles, LoopedSamplePlaysAtRootPitchAndAnOctaveUp) {
    // 100-sample periods at 44 kHz: a 440 Hz recording with root A (note 69), looped whole.
    WaveFileLayout layout = looped(69, 0, 9999);
    layout.sampleRate = 44000;
    PcmOsc osc;
    osc.setSampleBuffer(loaded(write("a440.wav", layout, sine(100, 100))));
    for (int note : {69, 81, 57}) {
        osc.noteOn(note, 100, true);
        // At note 69 each output sample advances 44000 / 44100 = 0.998 frames, so two seconds read
        // about 88000 frames, nearly nine passes of the 10000-frame loop. Note 81 doubles the step
        // and note 57 halves it.
        const auto out = render(osc, 2 * 44100, 44100.0f);
        EXPECT_TRUE(Drevik::Test::allFinite(out));
        EXPECT_NEAR(Drevik::Test::centsBetween(Drevik::Test::zeroCrossingFrequency(out, 44100.0), NoteNumberToHz(note)),
                    0.0, 0.1)
            << note;
        EXPECT_NEAR(Drevik::Test::rms(out), 0.5f / std::sqrt(2.0f), 0.01f) << note;  // keeps sounding
    }
}

TEST_F(SampleFiles, OneShotPlaysOnceAtPitchThenFallsSilent) {
    WaveFileLayout layout;  // no sampler chunk: root from the name
    layout.sampleRate = 44000;
    const auto buffer = loaded(write("tone_a3.wav", layout, sine(100, 220)));  // half a second
    for (int note : {69, 81}) {
        PcmOsc osc;
        osc.setSampleBuffer(buffer);
        osc.noteOn(note, 100, true);
        const auto out = render(osc, 44100, 44100.0f);
        // The 22000 frames last half a second at the root. An octave up they are read twice as
        // fast and last a quarter.
        const double seconds = note == 69 ? 0.5 : 0.25;
        const std::size_t end = std::size_t(seconds * 44100.0);
        // Pitch is measured up to 100 samples before the end, so that the stop adds no false
        // crossing. Silence is demanded from two samples after it, which leaves room for rounding
        // of the exact end.
        EXPECT_NEAR(
            Drevik::Test::centsBetween(Drevik::Test::zeroCrossingFrequency(std::span(out).first(end - 100), 44100.0),
                                       NoteNumberToHz(note)),
            0.0, 0.5)
            << note;
        EXPECT_EQ(Drevik::Test::peak(std::span(out).subspan(end + 2)), 0.0f) << note;
        // Silent until restarted.
        osc.restart(0.0f);
        EXPECT_GT(Drevik::Test::peak(render(osc, 1000, 44100.0f)), 0.4f) << note;
    }
}

// A player told of a note keeps its place and pitch: the oscillator tunes and restarts it, and
// a note-off leaves a looped sample looping.
TEST_F(SampleFiles, PlayersIgnoreTheNotesTheyAreToldOf) {
    const auto buffer = loaded(write("ramp.wav", looped(0, 100, 199), ramp(300)));
    for (bool loops : {false, true}) {
        std::unique_ptr<PcmOsc::Impl> told, untold;
        if (loops) {
            told = std::make_unique<LoopImpl>(buffer);
            untold = std::make_unique<LoopImpl>(buffer);
        } else {
            told = std::make_unique<OneShotImpl>(buffer);
            untold = std::make_unique<OneShotImpl>(buffer);
        }
        // Both players start with the same pitch and position, so any difference in their output
        // can only come from the notes sent to one of them.
        for (PcmOsc::Impl* player : {told.get(), untold.get()}) {
            player->setFrequency(300.0f);
            player->restart(150.0f);
        }
        // Note 72 is about 523 Hz and asks for a restart. Had the player obeyed, its frequency
        // would no longer be 300 and its position would have left frame 150.
        told->noteOn(72, 100, true);
        told->noteOff(72);
        EXPECT_EQ(told->frequency(), 300.0f);
        std::vector<float> a(64), b(64);
        told->process(a.data(), 64, 44100.0f);
        untold->process(b.data(), 64, 44100.0f);
        EXPECT_EQ(a, b) << loops;
    }
}

TEST_F(SampleFiles, WithoutRootTheSamplePlaysAtItsRecordedSpeed) {
    WaveFileLayout layout;
    layout.sampleRate = 44000;
    const auto buffer = loaded(write("norootnote.wav", layout, sine(100, 200)));
    ASSERT_EQ(buffer->rootFrequency(), 0.0f);
    // Notes five octaves apart must sound the same: with no root to compare them with, 100-frame
    // periods at 44000 Hz stay at 440 Hz.
    for (int note : {30, 90}) {
        PcmOsc osc;
        osc.setSampleBuffer(buffer);
        osc.noteOn(note, 100, true);
        const auto out = render(osc, 10000, 44000.0f);
        EXPECT_NEAR(Drevik::Test::zeroCrossingFrequency(out, 44000.0), 440.0, 0.1) << note;
    }
}

TEST_F(SampleFiles, LoopReadsIntoItsStartAtTheEnd) {
    // Recorded and played at 44.1 kHz without a root: one frame per sample.
    const auto buffer = loaded(write("ramp.wav", looped(0, 100, 199), ramp(300)));
    PcmOsc osc;
    osc.setSampleBuffer(buffer);
    osc.restart(195.0f);
    const auto out = render(osc, 8, 44100.0f);
    // The frame after 199 is 100, so the end frame itself is played once before the wrap.
    const std::vector<unsigned> frames{195, 196, 197, 198, 199, 100, 101, 102};
    for (unsigned i = 0; i < frames.size(); ++i) EXPECT_FLOAT_EQ(out[i], buffer->samples()[frames[i]]) << i;
    // Halfway past the last loop frame, the interpolation partner is the loop's first frame, not
    // frame 200: about 0.5 * (0.199 + 0.100) = 0.1495, where frame 200 would give 0.1995.
    osc.restart(199.5f);
    float between = 0.0f;
    osc.process(&between, 1, 44100.0f);
    EXPECT_FLOAT_EQ(between, 0.5f * (buffer->samples()[199] + buffer->samples()[100]));
}

TEST_F(SampleFiles, LoopWrapsHoweverFarOneStepGoes) {
    // Loop of 10 frames read 23 frames per sample (file at 23 times the output rate).
    WaveFileLayout layout = looped(0, 100, 109);
    layout.sampleRate = 23 * 1000;
    const auto buffer = loaded(write("fast.wav", layout, ramp(200)));
    PcmOsc osc;
    osc.setSampleBuffer(buffer);
    osc.restart(100.0f);
    const auto out = render(osc, 50, 1000.0f);
    for (unsigned i = 0; i < out.size(); ++i) {
        // One step is more than two loop lengths, so taking off the length once is not enough: 100
        // + 23 = 123 has to come back to 103. For i = 5 the offset 115 leaves 5, frame 105.
        const unsigned frame = 100 + (23 * i) % 10;
        EXPECT_NEAR(out[i], buffer->samples()[frame], 1e-6f) << i;
    }
}

TEST_F(SampleFiles, WithoutABufferItPlaysSilence) {
    PcmOsc osc;
    osc.noteOn(60, 100, true);
    osc.setSampleBuffer(nullptr);
    // Filled with ones so that the zeros found later must have been written by process, not left
    // over.
    std::vector<float> out(64, 1.0f);
    osc.process(out.data(), 64, 44100.0f);
    EXPECT_EQ(Drevik::Test::peak(out), 0.0f);

    // An empty pointer keeps the buffer already there.
    osc.setSampleBuffer(loaded(write("keep.wav", WaveFileLayout{}, sine(100, 10))));
    // A new buffer would reset the frequency to 0, so a surviving 440 shows that the null pointer
    // did not replace the player.
    osc.setFrequency(440.0f);
    osc.setSampleBuffer(nullptr);
    EXPECT_EQ(osc.frequency(), 440.0f);
    EXPECT_GT(Drevik::Test::peak(render(osc, 256, 44100.0f)), 0.4f);
}

TEST_F(SampleFiles, NewBufferStartsAFreshPlayer) {
    PcmOsc osc;
    osc.setSampleBuffer(loaded(write("first.wav", WaveFileLayout{}, ramp(1000))));
    osc.noteOn(60, 100, true);
    // Moves the first player well into its sample, so that a position carried over to the second
    // buffer would be noticed.
    render(osc, 300, 44100.0f);
    const auto second = loaded(write("second.wav", looped(0, 0, 999), ramp(1000)));
    osc.setSampleBuffer(second);
    EXPECT_EQ(osc.frequency(), 0.0f);
    // Starts at 1 because the expected sample is 0: an output that was not written would fail.
    float first = 1.0f;
    osc.process(&first, 1, 44100.0f);
    EXPECT_EQ(first, 0.0f);  // frame 0
    // noteOn without restart keeps the position.
    osc.noteOn(60, 100, false);
    osc.process(&first, 1, 44100.0f);
    // The single sample rendered before moved the position by one frame, and without a root note
    // 60 plays at recorded speed, so frame 1 is next.
    EXPECT_EQ(first, second->samples()[1]);
}

}  // namespace
