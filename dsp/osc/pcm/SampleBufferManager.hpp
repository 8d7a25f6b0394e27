#ifndef DREVIK_DSP_OSC_PCM_SAMPLEBUFFERMANAGER_HPP
#define DREVIK_DSP_OSC_PCM_SAMPLEBUFFERMANAGER_HPP

#include <memory>
#include <string>
#include <vector>

#include "dsp/osc/pcm/SampleBuffer.hpp"

namespace Drevik::DSP::OSC::PCM {

// One named sample of a catalog, loaded on first request.
class SampleItem {
public:
    // name: the file name without directory and extension.
    SampleItem(int id, const std::string& name, const std::string& second);
    virtual ~SampleItem() = default;

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    const std::string& second() const { return second_; }
    // The loaded buffer; empty until a load succeeds.
    const std::shared_ptr<SampleBuffer>& buffer() const { return buffer_; }

    // directory/name.extension.
    std::string path(const std::string& directory, const std::string& extension) const;
    // Loads its path and keeps the buffer when that succeeds; a failed load
    // keeps nothing, so the next request tries again. Empty on failure.
    std::shared_ptr<SampleBuffer> load(const std::string& directory, const std::string& extension);

private:
    std::shared_ptr<SampleBuffer> buffer_;
    int id_;
    std::string name_;
    std::string second_;
};

// A catalog of samples in one directory, each loaded when first asked for, on the asking
// thread, and shared from then on. Used from one thread at a time.
class SampleBufferManager {
public:
    SampleBufferManager(const std::vector<SampleItem>& items, const std::string& directory,
                        const std::string& extension);

    // The buffer of the first item with that id; empty for an unknown id or a file that does
    // not load.
    std::shared_ptr<const SampleBuffer> sampleBuffer(unsigned id);
    // The files of the items that do not load (each not yet loaded is tried now), in catalog
    // order: what a user is told is missing.
    std::vector<std::string> missingFiles();

private:
    std::vector<SampleItem> items_;
    std::string directory_;
    std::string extension_;
};

}  // namespace Drevik::DSP::OSC::PCM

#endif
