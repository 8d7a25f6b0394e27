/*
 * Checks the item catalogs for oscillators, noises, filters and routings against fixed
 * expectations. An item can be reached by its id, through find, or by its place in the display
 * order, through at, and indexOf turns an id into that place. For oscillators and routings the two
 * numberings differ, so the tests pin the whole order as well as single items. A lookup that
 * misses answers a null item, or -1 from indexOf.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "synth/cendrova/DeviceItemCatalog.hpp"

namespace {

using namespace Drevik::Cendrova;

// The flag is what tells a miss from a hit. The id of the null item is 0, which is also the id of
// a real item such as noise_lpf, so the id alone proves nothing.
void expectNotFound(const DeviceItem& item) {
    EXPECT_TRUE(item.isNull);
    EXPECT_EQ(item.id, 0u);
    EXPECT_TRUE(item.name.empty());
    EXPECT_TRUE(item.firstLabel.empty());
    EXPECT_TRUE(item.secondLabel.empty());
}

// Walks the positions from 0 to size() - 1 and collects the id found at each, which gives a list
// that can be compared in one go.
std::vector<unsigned> idsInDisplayOrder(const DeviceItemCatalog& catalog) {
    std::vector<unsigned> ids;
    for (unsigned i = 0; i < catalog.size(); ++i) ids.push_back(catalog.at(i).id);
    return ids;
}

TEST(DeviceItemCatalog, OscillatorLookupsByIdAndPosition) {
    const OscItemCatalog catalog;
    ASSERT_EQ(catalog.size(), 28u);
    const DeviceItem& sync = catalog.find(24);
    EXPECT_FALSE(sync.isNull);
    EXPECT_EQ(sync.name, "basic_syncsaw");
    EXPECT_EQ(sync.firstLabel, "Freq");
    EXPECT_EQ(sync.secondLabel, "Sub");
    // Ids 24 to 26 are shown right after 0 to 5, so id 24 stands at position 6 and id 6 moves back
    // to position 9.
    EXPECT_EQ(catalog.indexOf(24), 6);
    // Compares addresses, not contents: both lookups must answer the same stored item.
    EXPECT_EQ(&catalog.at(6), &sync);

    EXPECT_EQ(catalog.find(26).firstLabel, "wave");
    EXPECT_EQ(catalog.find(27).name, "pyscl_breath");
    EXPECT_EQ(catalog.find(3).secondLabel, "5th");
    EXPECT_EQ(idsInDisplayOrder(catalog),
              (std::vector<unsigned>{0,  1,  2,  3,  4,  5,  24, 25, 26, 6,  7,  8,  9,  10,
                                     11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 27}));
}

TEST(DeviceItemCatalog, EveryTypeValueHasExactlyOneItem) {
    const OscItemCatalog osc;
    const NoiseItemCatalog noise;
    const FilterItemCatalog filter;
    const RouterItemCatalog router;
    struct Case {
        const DeviceItemCatalog* catalog;
        unsigned count;
    };
    for (const Case& c : {Case{&osc, 28}, Case{&noise, 7}, Case{&filter, 7}, Case{&router, 20}}) {
        ASSERT_EQ(c.catalog->size(), c.count);
        std::set<unsigned> ids;
        std::set<std::string> names;
        for (unsigned i = 0; i < c.count; ++i) {
            const DeviceItem& item = c.catalog->at(i);
            EXPECT_FALSE(item.isNull);
            EXPECT_FALSE(item.firstFlag);
            EXPECT_FALSE(item.secondFlag);
            ids.insert(item.id);
            names.insert(item.name);
        }
        // These two checks together leave no gap in the ids: 7 distinct unsigned values whose
        // largest is 6 can only be 0 to 6.
        EXPECT_EQ(ids.size(), c.count);
        EXPECT_EQ(*ids.rbegin(), c.count - 1);
        EXPECT_EQ(names.size(), c.count);
    }
}

TEST(DeviceItemCatalog, NoiseAndFilterItemsCaptionTheirKnobs) {
    const NoiseItemCatalog noise;
    const std::vector<std::pair<const char*, const char*>> noiseItems = {
        {"noise_lpf", "Frequency"}, {"noise_bpf", "Frequency"}, {"noise_hpf", "Frequency"}, {"noise_grain", "Density"},
        {"noise_digital", "Pitch"}, {"pulse_click", "Density"}, {"pulse_sand", "Density"}};
    // The place in noiseItems is the id looked up, so the rows must stay in id order. Position and
    // id coincide here, unlike in the oscillator catalog.
    for (unsigned id = 0; id < noiseItems.size(); ++id) {
        EXPECT_EQ(noise.find(id).name, noiseItems[id].first);
        EXPECT_EQ(noise.find(id).firstLabel, noiseItems[id].second);
        EXPECT_EQ(noise.find(id).secondLabel, "");
        EXPECT_EQ(noise.indexOf(id), int(id));
    }
    const FilterItemCatalog filter;
    const char* filterNames[] = {"flt_lp12",  "flt_lp24",     "flt_bp",      "flt_hp",
                                 "flt_notch", "flt_comb_pos", "flt_comb_neg"};
    for (unsigned id = 0; id < 7; ++id) {
        EXPECT_EQ(filter.find(id).name, filterNames[id]);
        EXPECT_EQ(filter.find(id).firstLabel, "Frequency");
        EXPECT_EQ(filter.find(id).secondLabel, "Resonance");
    }
}

TEST(DeviceItemCatalog, RoutingsAreListedInTheirDisplayOrderWithTheirFormulas) {
    const RouterItemCatalog catalog;
    // Id 7 is listed at position 5, ahead of id 5, so an id must not be used as a position here.
    EXPECT_EQ(idsInDisplayOrder(catalog),
              (std::vector<unsigned>{0, 1, 2, 3, 4, 7, 5, 8, 6, 9, 11, 10, 12, 18, 19, 13, 14, 15, 16, 17}));
    EXPECT_EQ(catalog.find(7).name, "(O+(O+N)F)F");
    EXPECT_EQ(catalog.find(18).name, "(OF+O)F+N");
    EXPECT_EQ(catalog.find(17).name, "O+(O+N)F+NF");
    EXPECT_EQ(catalog.find(13).firstLabel, "");
}

TEST(DeviceItemCatalog, MissingIdsAndPositionsAnswerTheNullItem) {
    const OscItemCatalog osc;
    const NoiseItemCatalog noise;
    const FilterItemCatalog filter;
    const RouterItemCatalog router;
    // Ids run from 0 without gaps, so the first missing id equals the catalog's size.
    expectNotFound(osc.find(28));
    expectNotFound(noise.find(7));
    expectNotFound(filter.find(7));
    expectNotFound(router.find(20));
    EXPECT_EQ(osc.indexOf(28), -1);
    EXPECT_EQ(noise.indexOf(7), -1);
    EXPECT_EQ(filter.indexOf(7), -1);
    EXPECT_EQ(router.indexOf(20), -1);
    expectNotFound(osc.at(28));
    expectNotFound(router.at(20));
    // The largest unsigned value is what -1 converts to, so a failed indexOf passed on as a
    // position still ends at the null item.
    expectNotFound(router.at(~0u));
}

}  // namespace
