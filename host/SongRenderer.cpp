/*
 * Renders a MIDI song through the instrument's audio unit and hands the stereo samples to a sink,
 * block by block. Each block is cut into render calls wherever the tempo or metre changes, and the
 * MIDI messages of a call are scheduled before it. While it renders, the unit can ask for tempo
 * and transport through two callbacks, which answer from song_, callSampleTime_ and
 * transportChanged_; these must be up to date before each call. Peak, full-scale samples and the
 * dying away of the sound are measured on the same frames the sink gets.
 */
#include "host/SongRenderer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "host/MidiFileBytes.hpp"

namespace Drevik::Host {
namespace {

// Counts a frame into the result's peak and full-scale figures; answers its larger level.
float measure(float left, float right, std::int64_t frame, SongRenderer::Result& result) {
    const float a = std::fabs(left), b = std::fabs(right);
    // Counts 0, 1 or 2, as each channel is a sample of its own: a left of 1.0 and a right of -1.2
    // count as two.
    const int fullScale = int(a >= 1.0f) + int(b >= 1.0f);
    // A negative frame stands for none so far, so only the first hit is kept.
    if (fullScale > 0 && result.firstFullScaleFrame < 0) result.firstFullScaleFrame = frame;
    result.fullScaleSamples += fullScale;
    result.peak = std::max({result.peak, a, b});
    return std::max(a, b);
}

// The sample times, in order, at which the song's tempo or metre changes.
std::vector<std::int64_t> transportChanges(const MidiSong& song, double sampleRate) {
    // Rounded to whole samples, since a render call can only begin on one: a change at 1.5 seconds
    // is sample 66150 at 44100 Hz.
    std::vector<std::int64_t> times;
    for (const TempoChange& change : song.tempoMap.tempoChanges())
        times.push_back(std::llround(change.seconds * sampleRate));
    for (const TimeSignatureChange& change : song.tempoMap.timeSignatureChanges()) {
        times.push_back(std::llround(change.seconds * sampleRate));
    }
    std::sort(times.begin(), times.end());
    // Needs the sorted order; a tempo and a metre change on the same sample become one cut.
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

}  // namespace

// Both callbacks are installed before the renderer is made, so it never meets the unit without
// them. They hold this, so the object must stay at its address while they are set.
SongRenderer::SongRenderer(double sampleRate, unsigned blockFrames)
    : sampleRate_(sampleRate), blockFrames_(blockFrames), left_(blockFrames), right_(blockFrames) {
    Drevik_iOS_AudioUnit& unit = instrument_.audioUnit();
    unit.setMusicalContextBlock([this](double* tempo, double* numerator, AudioUnit::NSInteger* denominator,
                                       double* beat, AudioUnit::NSInteger* toNextBeat, double* downbeat) {
        return answerMusicalContext(tempo, numerator, denominator, beat, toNextBeat, downbeat);
    });
    unit.setTransportStateBlock(
        [this](AudioUnit::AUHostTransportStateFlags* flags, double* position, double* cycleStart, double* cycleEnd) {
            return answerTransportState(flags, position, cycleStart, cycleEnd);
        });
    output_ = std::make_unique<UnitRenderer>(unit, sampleRate, blockFrames);
}

// The renderer goes first, so that nothing renders while the callbacks are taken away. They are
// emptied because they point to this object.
SongRenderer::~SongRenderer() {
    output_.reset();
    Drevik_iOS_AudioUnit& unit = instrument_.audioUnit();
    unit.setMusicalContextBlock({});
    unit.setTransportStateBlock({});
}

// Answers for the first sample of the current render call, and false when no song is playing. A
// null pointer means the unit does not want that value.
bool SongRenderer::answerMusicalContext(double* tempo, double* numerator, AudioUnit::NSInteger* denominator,
                                        double* beatPosition, AudioUnit::NSInteger* sampleOffsetToNextBeat,
                                        double* measureDownbeatPosition) const {
    if (song_ == nullptr) return false;
    const MusicalPosition position = song_->tempoMap.positionAt(double(callSampleTime_) / sampleRate_);
    if (tempo) *tempo = position.bpm;
    if (numerator) *numerator = position.timeSignature.numerator;
    if (denominator) *denominator = position.timeSignature.denominator;
    if (beatPosition) *beatPosition = position.quarterNotePosition;
    if (sampleOffsetToNextBeat) {
        // Counts to the next whole quarter note, whatever the metre's denominator. At position
        // 3.25, 120 bpm and 44100 Hz, 0.75 quarters are 0.375 seconds, or 16538 samples after
        // rounding; on a whole quarter the answer is 0.
        const double toNextBeat = std::ceil(position.quarterNotePosition) - position.quarterNotePosition;
        *sampleOffsetToNextBeat = AudioUnit::NSInteger(std::llround(toNextBeat * 60.0 / position.bpm * sampleRate_));
    }
    if (measureDownbeatPosition) *measureDownbeatPosition = position.downbeatPosition;
    return true;
}

bool SongRenderer::answerTransportState(AudioUnit::AUHostTransportStateFlags* flags, double* samplePosition,
                                        double* cycleStart, double* cycleEnd) {
    if (song_ == nullptr) return false;
    if (flags)
        *flags =
            AudioUnit::AUHostTransportStateMoving | (transportChanged_ ? AudioUnit::AUHostTransportStateChanged : 0);
    // The change is reported once: render sets it for each song and the first answer clears it.
    transportChanged_ = false;
    if (samplePosition) *samplePosition = double(callSampleTime_);
    // No cycling flag is set above, so the loop's bounds are just zero.
    if (cycleStart) *cycleStart = 0.0;
    if (cycleEnd) *cycleEnd = 0.0;
    return true;
}

// Renders one stretch into the block buffers at the offset; offset and frames together must not
// exceed the block size.
void SongRenderer::renderCall(std::int64_t sampleTime, std::size_t frames, std::size_t offset) {
    // Set before rendering, because the callbacks read it during the call.
    callSampleTime_ = sampleTime;
    const AudioUnit::AUAudioUnitStatus status = output_->render(sampleTime, frames);
    if (status != AudioUnit::noErr) {
        throw std::runtime_error("the instrument stopped rendering (status " + std::to_string(status) + ")");
    }
    // The offset joins the calls of a block: if 256 frames are cut at 100, the second call's 156
    // frames go in from index 100.
    std::copy(output_->left().begin(), output_->left().end(), left_.begin() + std::ptrdiff_t(offset));
    std::copy(output_->right().begin(), output_->right().end(), right_.begin() + std::ptrdiff_t(offset));
    // The host's main thread runs between render calls: parameter forwarding, program changes,
    // the core's timer.
    runMainThread(double(frames) / sampleRate_);
}

// Exact when the tail is given, otherwise only an upper limit, as render stops once the sound has
// died away. A song ending at 441000 with a tail of 2 seconds at 44100 Hz gives 529200.
std::int64_t SongRenderer::longestRender(const MidiSong& song, std::optional<double> tailSeconds) const {
    return song.endSampleTime + std::llround(tailSeconds.value_or(LONGEST_TAIL_SECONDS) * sampleRate_);
}

// Goes through the song once, keeping its place in the messages with next, so they must be in
// order of time. The sink is called once for each block, on this thread.
SongRenderer::Result SongRenderer::render(const MidiSong& song, std::optional<double> tailSeconds, const Sink& sink,
                                          const Progress& progress) {
    const auto started = std::chrono::steady_clock::now();
    const std::int64_t end = song.endSampleTime;
    const std::int64_t total = longestRender(song, tailSeconds);
    const std::int64_t quietFrames = std::llround(QUIET_SECONDS * sampleRate_);
    // Turns decibels into an amplitude: -60 would give 0.001.
    const auto quiet = static_cast<float>(std::pow(10.0, QUIET_DBFS / 20.0));
    // Progress counts the song alone when the tail's length is not known.
    const double whole = static_cast<double>(std::max<std::int64_t>(tailSeconds ? total : end, 1));
    const auto& messages = song.messages;
    const std::vector<std::int64_t> changes = transportChanges(song, sampleRate_);
    // Tells the callbacks that a song is playing; it is cleared again at the end, as the pointer
    // is only borrowed from the caller.
    song_ = &song;
    transportChanged_ = true;
    std::size_t next = 0;
    std::int64_t quietSoFar = 0;  // frames in a row below the quiet level since the song's end
    Result result;

    for (std::int64_t blockStart = 0; blockStart < total; blockStart += blockFrames_) {
        // The last block may be shorter: 1000 frames in blocks of 256 end with one of 232.
        const auto frames = static_cast<std::size_t>(std::min<std::int64_t>(blockFrames_, total - blockStart));
        const std::int64_t blockEnd = blockStart + static_cast<std::int64_t>(frames);
        for (std::int64_t callStart = blockStart; callStart < blockEnd;) {
            // A render call holds one tempo and one metre.
            const auto change = std::upper_bound(changes.begin(), changes.end(), callStart);
            // The search finds a change strictly after callStart, so a call is never empty. In the
            // block from 256 to 512 a change at 300 gives the calls 256 to 300 and 300 to 512.
            // Messages exactly at callEnd wait for the next call, which has the new tempo.
            const std::int64_t callEnd = change != changes.end() ? std::min(blockEnd, *change) : blockEnd;
            for (; next < messages.size() && messages[next].sampleTime < callEnd; ++next) {
                const MidiMessage& message = messages[next].message;
                const std::uint8_t bytes[3] = {std::uint8_t(message.status), std::uint8_t(message.data1),
                                               std::uint8_t(message.data2)};
                // A message is never scheduled before the start of its call. Those with a single
                // data byte, such as a program change, are sent as two bytes.
                output_->scheduleMidi(std::max(messages[next].sampleTime, callStart),
                                      {bytes, MidiFileBytes::hasOneDataByte(message.status) ? 2u : 3u});
            }
            renderCall(callStart, std::size_t(callEnd - callStart), std::size_t(callStart - blockStart));
            callStart = callEnd;
        }
        std::size_t kept = frames;
        bool diedAway = false;
        // Stops at the frame where the sound counts as gone, so frames that are not kept do not
        // enter the figures either.
        for (std::size_t k = 0; k < frames && !diedAway; ++k) {
            const std::int64_t frame = blockStart + std::int64_t(k);
            const float level = measure(left_[k], right_[k], frame, result);
            // Only frames after the song's end count, and only without a fixed tail, so a long
            // rest inside the song does not stop the rendering. One louder frame starts the count
            // again.
            if (!tailSeconds && frame >= end) {
                quietSoFar = level < quiet ? quietSoFar + 1 : 0;
                if (quietSoFar >= quietFrames) {
                    diedAway = true;
                    kept = k + 1;
                }
            }
        }
        // The buffers are filled anew by the next block, so the sink has to use or copy the
        // samples before it returns.
        sink(left_.data(), right_.data(), kept);
        result.frames = blockStart + std::int64_t(kept);
        // Held at 1, because with an open tail the frames run past the song's end, which is then
        // the whole.
        if (progress) progress(std::min(1.0, static_cast<double>(result.frames) / whole));
        if (diedAway) break;
    }
    song_ = nullptr;
    // Wall time, including what the sink and the progress callback took.
    result.renderSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

}  // namespace Drevik::Host
