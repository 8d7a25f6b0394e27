#ifndef DREVIK_LV2_FEATURES_HPP
#define DREVIK_LV2_FEATURES_HPP

#include <lv2/core/lv2.h>

#include <cstring>

namespace Drevik::Lv2 {

// The data of the host's feature with that URI; none when the host does not offer it.
template <typename Data>
Data* findFeature(const LV2_Feature* const* features, const char* uri) {
    for (const LV2_Feature* const* feature = features; feature != nullptr && *feature != nullptr; ++feature) {
        if (std::strcmp((*feature)->URI, uri) == 0) return static_cast<Data*>((*feature)->data);
    }
    return nullptr;
}

// Whether the host offers the feature (some features carry no data).
inline bool hasFeature(const LV2_Feature* const* features, const char* uri) {
    for (const LV2_Feature* const* feature = features; feature != nullptr && *feature != nullptr; ++feature) {
        if (std::strcmp((*feature)->URI, uri) == 0) return true;
    }
    return false;
}

}  // namespace Drevik::Lv2

#endif
