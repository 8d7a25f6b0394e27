/*
 * Finds samples by id in a catalog and loads each from disk on first need, keeping the buffer in
 * its item so that later requests share it. Looking for missing files uses the same load, so it
 * also brings in every sample that can be loaded.
 */
#include "dsp/osc/pcm/SampleBufferManager.hpp"

namespace Drevik::DSP::OSC::PCM {

SampleItem::SampleItem(int id, const std::string& name, const std::string& second)
    : id_(id), name_(name), second_(second) {}

std::string SampleItem::path(const std::string& directory, const std::string& extension) const {
    return directory + "/" + name_ + "." + extension;
}

std::shared_ptr<SampleBuffer> SampleItem::load(const std::string& directory, const std::string& extension) {
    auto buffer = std::make_shared<SampleBuffer>();
    if (!buffer->load(path(directory, extension).c_str())) return {};
    buffer_ = buffer;
    return buffer;
}

SampleBufferManager::SampleBufferManager(const std::vector<SampleItem>& items, const std::string& directory,
                                         const std::string& extension)
    : items_(items), directory_(directory), extension_(extension) {}

std::shared_ptr<const SampleBuffer> SampleBufferManager::sampleBuffer(unsigned id) {
    for (SampleItem& item : items_) {
        // Negative ids are skipped before the cast, because -1 would become 4294967295 and could
        // match a request.
        if (item.id() < 0 || unsigned(item.id()) != id) continue;
        if (item.buffer()) return item.buffer();
        // A failed load ends the search; a later item with the same id is not tried.
        return item.load(directory_, extension_);
    }
    return {};
}

std::vector<std::string> SampleBufferManager::missingFiles() {
    std::vector<std::string> missing;
    for (SampleItem& item : items_) {
        if (!item.buffer() && !item.load(directory_, extension_)) missing.push_back(item.path(directory_, extension_));
    }
    return missing;
}

}  // namespace Drevik::DSP::OSC::PCM
