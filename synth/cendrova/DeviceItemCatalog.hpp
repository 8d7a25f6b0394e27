#ifndef DREVIK_SYNTH_CENDROVA_DEVICEITEMCATALOG_HPP
#define DREVIK_SYNTH_CENDROVA_DEVICEITEMCATALOG_HPP

#include <vector>

#include "synth/cendrova/DeviceItem.hpp"

namespace Drevik::Cendrova {

// The items of one picker in display order. Filled once by a subclass's constructor and
// read-only afterwards, so any thread may read it. Failed lookups answer a shared item whose
// isNull is set; callers test the flag, never the identity.
class DeviceItemCatalog {
public:
    // The item at a display position.
    const DeviceItem& at(unsigned index) const;
    // The first item with that id.
    const DeviceItem& find(unsigned id) const;
    // The display position of the first item with that id, or -1.
    int indexOf(unsigned id) const;
    unsigned size() const { return static_cast<unsigned>(items_.size()); }

protected:
    DeviceItemCatalog() = default;
    explicit DeviceItemCatalog(std::vector<DeviceItem> items) : items_(std::move(items)) {}

private:
    std::vector<DeviceItem> items_;
};

// The 28 oscillator types.
class OscItemCatalog : public DeviceItemCatalog {
public:
    OscItemCatalog();
};

// The 7 noise types.
class NoiseItemCatalog : public DeviceItemCatalog {
public:
    NoiseItemCatalog();
};

// The 7 filter types.
class FilterItemCatalog : public DeviceItemCatalog {
public:
    FilterItemCatalog();
};

// The 20 routings, each named by its formula: O an oscillator, N the noise, F a filter in
// signal order, + a sum.
class RouterItemCatalog : public DeviceItemCatalog {
public:
    // The routings' ids are 0 to COUNT - 1.
    static constexpr unsigned COUNT = 20;

    RouterItemCatalog();
};

}  // namespace Drevik::Cendrova

#endif
