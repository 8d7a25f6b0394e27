#ifndef DREVIK_LV2_HOSTTIMELINE_HPP
#define DREVIK_LV2_HOSTTIMELINE_HPP

#include <cstdint>
#include <optional>

#include "platform/audiounit/AUAudioUnitTypes.hpp"

namespace Drevik::Lv2 {

// The host's transport as its time:Position objects describe it, answered to the audio unit the
// way a host answers its musical-context and transport blocks. A position holds from the frame it
// arrives at; between positions the timeline runs on by itself at the last tempo and speed.
// Before the first position the host says nothing (the instrument keeps its own tempo).
// Render thread only.
class HostTimeline {
public:
    // The fields of one time:Position; each may be missing. Beats count in the metre's beat unit.
    struct Position {
        std::optional<double> beatsPerMinute, beatsPerBar, beatUnit, bar, barBeat, beat, speed, frame;
    };

    explicit HostTimeline(double sampleRate) : sampleRate_(sampleRate) {}

    void apply(const Position& position);
    // A render call of that many frames went by.
    void advance(std::uint32_t frames);

    // Tempo in quarter notes per minute and positions in quarter notes, as the unit reads them.
    bool answerMusicalContext(double* tempo, double* numerator, AudioUnit::NSInteger* denominator, double* beatPosition,
                              AudioUnit::NSInteger* sampleOffsetToNextBeat, double* measureDownbeatPosition) const;
    // Reports a start, a stop or a jump once, at the next question.
    bool answerTransportState(AudioUnit::AUHostTransportStateFlags* flags, double* samplePosition, double* cycleStart,
                              double* cycleEnd);

private:
    double quartersPerBeat() const { return 4.0 / beatUnit_; }
    double quartersPerSecond() const { return beatsPerMinute_ / 60.0 * quartersPerBeat(); }

    double sampleRate_;
    bool tempoKnown_ = false, transportKnown_ = false, changed_ = false;
    double beatsPerMinute_ = 120.0, beatsPerBar_ = 4.0, beatUnit_ = 4.0;
    double speed_ = 0.0;
    double quarters_ = 0.0;          // the beat position
    double downbeatQuarters_ = 0.0;  // where its bar began
    double frame_ = 0.0;             // the transport's sample position
};

}  // namespace Drevik::Lv2

#endif
