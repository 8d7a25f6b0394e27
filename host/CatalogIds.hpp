#ifndef DREVIK_HOST_CATALOGIDS_HPP
#define DREVIK_HOST_CATALOGIDS_HPP

// The ids of the instrument's oscillator, noise, filter and routing types that the host
// programs choose or look for (synth/cendrova/DeviceItemCatalog.cpp names them all).
namespace Drevik::Host::CatalogIds {

namespace Osc {
constexpr unsigned PULSE = 1, TRIANGLE = 2, TRIPLE_SAW = 3, FM_1_1 = 10, FM_1_4 = 13, FM_1_7 = 16, PLUCKED = 18,
                   STRUCK = 19, BOWED = 20, BLOWN = 21, BELL = 22, ROBOT = 23, SYNC_SAW = 24;
}
namespace Noise {
constexpr unsigned BAND_PASS = 1, GRAIN = 3;
}
namespace Filter {
constexpr unsigned LP12 = 0, LP24 = 1, BAND_PASS = 2, HIGH_PASS = 3, COMB_POSITIVE = 5;
}
namespace Routing {
constexpr unsigned PARALLEL_FILTERS = 13;  // (O+O+N)(F+F)
constexpr unsigned SERIAL_FILTERS = 4;     // (O+O+N)FF
}  // namespace Routing

}  // namespace Drevik::Host::CatalogIds

#endif
