#ifndef DREVIK_TESTS_HOST_WAVREADBACK_HPP
#define DREVIK_TESTS_HOST_WAVREADBACK_HPP

#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <vector>

namespace Drevik::Test {

struct StereoSound {
    int sampleRate = 0;
    int subtype = 0;
    std::vector<float> left, right;
};

// A stereo WAV file as floats; a file that does not open fails the test and reads as nothing.
inline StereoSound readBack(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        ADD_FAILURE() << path << ": " << sf_strerror(nullptr);
        return {};
    }
    EXPECT_EQ(info.channels, 2);
    // A file that might have outgrown 4 GB but did not is a WAV file in its extensible form.
    const int type = info.format & SF_FORMAT_TYPEMASK;
    EXPECT_TRUE(type == SF_FORMAT_WAV || type == SF_FORMAT_WAVEX) << type;
    std::vector<float> interleaved(2 * info.frames);
    EXPECT_EQ(sf_readf_float(file, interleaved.data(), info.frames), info.frames);
    sf_close(file);
    StereoSound sound{info.samplerate, info.format & SF_FORMAT_SUBMASK, {}, {}};
    for (sf_count_t i = 0; i < info.frames; ++i) {
        sound.left.push_back(interleaved[2 * i]);
        sound.right.push_back(interleaved[2 * i + 1]);
    }
    return sound;
}

}  // namespace Drevik::Test

#endif
