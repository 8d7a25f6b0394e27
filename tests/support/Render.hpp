#ifndef DREVIK_TESTS_SUPPORT_RENDER_HPP
#define DREVIK_TESTS_SUPPORT_RENDER_HPP

#include <algorithm>
#include <vector>

namespace Drevik::Test {

// Renders frames samples in blocks of blockSize through block(out, n), the way the audio
// thread calls a DSP block.
template <typename Block>
std::vector<float> renderBlocks(unsigned frames, unsigned blockSize, Block&& block) {
    std::vector<float> out(frames);
    for (unsigned done = 0; done < frames; done += blockSize)
        block(out.data() + done, std::min(blockSize, frames - done));
    return out;
}

// Renders through a block's process(out, n, sampleRate).
template <typename Processor>
std::vector<float> render(Processor& processor, unsigned frames, float sampleRate, unsigned blockSize = 256) {
    return renderBlocks(frames, blockSize, [&](float* out, unsigned n) { processor.process(out, n, sampleRate); });
}

}  // namespace Drevik::Test

#endif
