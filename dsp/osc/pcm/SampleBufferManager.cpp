#include "dsp/osc/pcm/SampleBufferManager.hpp"

namespace Drevik::DSP::OSC::PCM {

SampleItem::SampleItem(int id, const std::string& name, const std::string& second)
    : id_(id), name_(name), second_(second) {}

std::shared_ptr<SampleBuffer> SampleItem::load(const std::string& directory, const std::string& extension) {
    auto buffer = std::make_shared<SampleBuffer>();
    const std::string path = directory + "/" + name_ + "." + extension;
    if (!buffer->load(path.c_str())) return {};
    buffer_ = buffer;
    return buffer;
}

SampleBufferManager::SampleBufferManager(const std::vector<SampleItem>& items, const std::string& directory,
                                         const std::string& extension)
    : items_(items), directory_(directory), extension_(extension) {}

std::shared_ptr<const SampleBuffer> SampleBufferManager::sampleBuffer(unsigned id) {
    for (SampleItem& item : items_) {
        if (item.id() < 0 || unsigned(item.id()) != id) continue;
        if (item.buffer()) return item.buffer();
        return item.load(directory_, extension_);
    }
    return {};
}

}  // namespace Drevik::DSP::OSC::PCM
