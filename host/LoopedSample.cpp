#include "host/LoopedSample.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "host/FileError.hpp"
#include "host/TemporaryOutputFile.hpp"

namespace Drevik::Host {
namespace {

struct SoundFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

void checkShape(const std::filesystem::path& target, const LoopedSample& sample) {
    const auto fail = [&](const std::string& reason) { throw FileError(target.string() + ": " + reason); };
    if (sample.sampleRate < 1) fail("no sample rate");
    if (sample.rootKey < 0 || sample.rootKey > 127) fail("root key outside 0..127");
    if (sample.loopStart > sample.loopEnd || sample.loopEnd >= sample.frames.size()) fail("loop outside the frames");
    if (!std::all_of(sample.frames.begin(), sample.frames.end(), [](float x) { return std::isfinite(x); })) {
        fail("frames that are not finite");
    }
}

}  // namespace

void writeLoopedSample(const std::filesystem::path& target, const LoopedSample& sample) {
    checkShape(target, sample);
    TemporaryOutputFile output(target);
    const auto fail = [&](const std::string& reason) { throw FileError(target.string() + ": " + reason); };

    SF_INFO info{};
    info.samplerate = sample.sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // The descriptor stays with the temporary file, which flushes and renames it.
    std::unique_ptr<SNDFILE, SoundFileCloser> file(sf_open_fd(output.descriptor(), SFM_WRITE, &info, SF_FALSE));
    if (!file) fail(sf_strerror(nullptr));

    SF_INSTRUMENT instrument{};
    instrument.gain = 1;
    instrument.basenote = static_cast<char>(sample.rootKey);
    instrument.velocity_lo = 1;
    instrument.velocity_hi = 127;
    instrument.key_lo = 0;
    instrument.key_hi = 127;
    instrument.loop_count = 1;
    instrument.loops[0].mode = SF_LOOP_FORWARD;
    instrument.loops[0].start = sample.loopStart;
    // libsndfile counts the end past the loop and stores end - 1, the last frame played.
    instrument.loops[0].end = sample.loopEnd + 1;
    instrument.loops[0].count = 0;  // loop for as long as the note lasts
    if (sf_command(file.get(), SFC_SET_INSTRUMENT, &instrument, sizeof instrument) != SF_TRUE) {
        fail("cannot store the sampler chunk");
    }
    sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);

    const auto frames = static_cast<sf_count_t>(sample.frames.size());
    if (sf_writef_float(file.get(), sample.frames.data(), frames) != frames) fail(sf_strerror(file.get()));
    // Closing writes the header's final sizes; an error there is a damaged file.
    const int closing = sf_close(file.release());
    if (closing != 0) fail(sf_error_number(closing));
    output.commit();
}

}  // namespace Drevik::Host
