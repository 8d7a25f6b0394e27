#ifndef DREVIK_SYNTH_CENDROVA_DEVICEITEM_HPP
#define DREVIK_SYNTH_CENDROVA_DEVICEITEM_HPP

#include <cstdint>
#include <string>
#include <utility>

namespace Drevik::Cendrova {

// Selects one of the engine's catalogs; any other value selects none.
enum class DeviceItemCategory : int {
    Oscillator = 0,
    Noise = 1,
    Filter = 2,
    Router = 3,
};

// One pickable choice: its id is the value of the selecting parameter, its name both its text
// key and the name of its picture, its labels the captions of the module's two shape knobs.
struct DeviceItem {
    DeviceItem() = default;
    DeviceItem(std::uint32_t id, std::string name, std::string firstLabel, std::string secondLabel, bool flag)
        : id(id),
          name(std::move(name)),
          firstLabel(std::move(firstLabel)),
          secondLabel(std::move(secondLabel)),
          firstFlag(flag),
          secondFlag(flag) {}

    // Set only on the item a failed lookup answers.
    bool isNull = false;
    std::uint32_t id = 0;
    std::string name;
    std::string firstLabel;
    std::string secondLabel;  // empty where the module has no second knob
    // Carried for the catalogs' users; every entry has them false.
    bool firstFlag = false;
    bool secondFlag = false;
};

}  // namespace Drevik::Cendrova

#endif
