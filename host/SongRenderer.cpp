#include "host/SongRenderer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <fstream>
#include <sstream>

#include "host/FileError.hpp"
#include "plugin/Shared_Information.hpp"

namespace Drevik::Host {
namespace {

std::string readDocument(const std::filesystem::path& document) {
    std::ifstream in(document, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || std::filesystem::is_directory(document)) {
        throw FileError("cannot read the sound " + document.string());
    }
    return text.str();
}

float blockPeak(const std::vector<float>& left, const std::vector<float>& right, std::size_t frames) {
    float peak = 0.0f;
    for (std::size_t k = 0; k < frames; ++k) {
        peak = std::max({peak, std::fabs(left[k]), std::fabs(right[k])});
    }
    return peak;
}

}  // namespace

SongRenderer::SongRenderer(double sampleRate, unsigned blockFrames)
    : sampleRate_(sampleRate), blockFrames_(blockFrames), left_(blockFrames), right_(blockFrames) {
    // As the core starts: the resources' start-up sound, or the initial sound.
    Cendrova::AudioEngine& engine = host_.engine();
    const std::optional<std::string> startUp = Shared_Information::defaultSoundPresetPath();
    if (!startUp || !engine.deserialize(SerializeWhat::FULL_STATE, readDocument(*startUp), SerializeWhere::FILE)) {
        engine.initialize(SerializeWhat::FULL_STATE, SerializeWhere::FILE);
    }
    engine.setMaximumFramesToRender(blockFrames);
    engine.allocateRenderResources(static_cast<float>(sampleRate));
}

SongRenderer::~SongRenderer() {
    host_.engine().deallocateRenderResources();
}

void SongRenderer::loadSound(const std::filesystem::path& document) {
    if (!host_.engine().deserialize(SerializeWhat::SOUND_PRESET, readDocument(document), SerializeWhere::FILE)) {
        throw FileError("not a sound document: " + document.string());
    }
}

SongRenderer::Result SongRenderer::render(const MidiSong& song, double tailSeconds, const Sink& sink,
                                          const Progress& progress) {
    const auto started = std::chrono::steady_clock::now();
    const std::int64_t total = song.endSampleTime + std::llround(tailSeconds * sampleRate_);
    const auto& messages = song.messages;
    const float rate = static_cast<float>(sampleRate_);
    std::size_t next = 0;
    std::deque<MidiMessage> sliceMidi;
    const iAudioEngine::ChannelInputs inputs;
    iAudioEngine::ChannelOutputs outputs(2);
    Result result;

    for (std::int64_t blockStart = 0; blockStart < total; blockStart += blockFrames_) {
        const auto frames = static_cast<std::size_t>(std::min<std::int64_t>(blockFrames_, total - blockStart));
        const std::int64_t blockEnd = blockStart + static_cast<std::int64_t>(frames);
        // Slices end where the next event falls.
        for (std::int64_t sliceStart = blockStart; sliceStart < blockEnd;) {
            sliceMidi.clear();
            while (next < messages.size() && messages[next].sampleTime <= sliceStart) {
                sliceMidi.push_back(messages[next++].message);
            }
            std::int64_t sliceEnd = blockEnd;
            if (next < messages.size() && messages[next].sampleTime < sliceEnd) {
                sliceEnd = messages[next].sampleTime;
            }
            const MusicalPosition position = song.tempoMap.positionAt(static_cast<double>(sliceStart) / sampleRate_);
            SyncInformation sync;
            sync.method = SyncMethod::HOST;
            sync.timeSignature = position.timeSignature;
            sync.tempo = position.bpm;
            sync.beatPosition = position.quarterNotePosition;
            sync.downbeatPosition = position.downbeatPosition;
            const auto offset = static_cast<std::size_t>(sliceStart - blockStart);
            outputs[0] = left_.data() + offset;
            outputs[1] = right_.data() + offset;
            host_.audioIO().renderBlock(inputs, outputs, static_cast<unsigned>(sliceEnd - sliceStart), rate, sliceMidi,
                                        sync);
            sliceStart = sliceEnd;
        }
        result.peak = std::max(result.peak, blockPeak(left_, right_, frames));
        sink(left_.data(), right_.data(), frames);
        result.frames = blockEnd;
        if (progress) progress(static_cast<double>(blockEnd) / static_cast<double>(total));
    }
    result.renderSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

}  // namespace Drevik::Host
