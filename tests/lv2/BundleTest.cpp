// The bundle as a host reads it through lilv: the ports with their properties, and the presets.
#include <gtest/gtest.h>
#include <lilv/lilv.h>
#include <lv2/core/lv2.h>

#include <filesystem>
#include <set>

#include "tests/lv2/Lv2Test.hpp"

namespace Drevik::Test {
namespace {

// Wraps lilv's lookups, which take nodes instead of plain strings: each helper makes a node, asks
// its question and frees the node before returning. The ports belong to the plug-in and must not
// be freed.
class BundleTest : public Lv2Test {
protected:
    // Gives null when no port has the symbol, which the tests rely on to notice a missing port.
    const LilvPort* port(const char* symbol) {
        LilvNode* node = lilv_new_string(world().world(), symbol);
        const LilvPort* found = lilv_plugin_get_port_by_symbol(world().plugin(), node);
        lilv_node_free(node);
        return found;
    }
    // The property is a full URI, such as the LV2_CORE__ constants, not a short name.
    bool hasProperty(const LilvPort* port, const char* property) {
        LilvNode* node = lilv_new_uri(world().world(), property);
        const bool has = lilv_port_has_property(world().plugin(), port, node);
        lilv_node_free(node);
        return has;
    }
    // Minimum, maximum and default.
    std::array<float, 3> range(const LilvPort* port) {
        // lilv fills these with new nodes that the caller must free, so the numbers are read out
        // first. It hands over the default first, while the array returned here has it last.
        LilvNode *def = nullptr, *min = nullptr, *max = nullptr;
        lilv_port_get_range(world().plugin(), port, &def, &min, &max);
        const std::array<float, 3> values{lilv_node_as_float(min), lilv_node_as_float(max), lilv_node_as_float(def)};
        lilv_node_free(def);
        lilv_node_free(min);
        lilv_node_free(max);
        return values;
    }
};

TEST_F(BundleTest, OffersAnEventInputStereoOutputAndAControlPerHostParameter) {
    const LilvPlugin* plugin = world().plugin();
    // The events input and the two audio outputs take indices 0 to 2, and the 117 controls follow
    // at 3 to 119.
    ASSERT_EQ(lilv_plugin_get_num_ports(plugin), 3u + 117u);
    LilvNode* control = lilv_new_uri(world().world(), LILV_URI_CONTROL_PORT);
    LilvNode* input = lilv_new_uri(world().world(), LILV_URI_INPUT_PORT);
    // A set drops duplicates, so finding 117 symbols in it proves that no two controls share one.
    std::set<std::string> symbols;
    for (std::uint32_t index = 3; index < 120; ++index) {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, index);
        EXPECT_TRUE(lilv_port_is_a(plugin, port, control) && lilv_port_is_a(plugin, port, input)) << index;
        symbols.insert(lilv_node_as_string(lilv_port_get_symbol(plugin, port)));
    }
    lilv_node_free(control);
    lilv_node_free(input);
    EXPECT_EQ(symbols.size(), 117u);
    EXPECT_NE(port("events"), nullptr);
    EXPECT_NE(port("out_left"), nullptr);
    EXPECT_NE(port("out_right"), nullptr);
    LilvNode* instrument = lilv_new_uri(world().world(), LV2_CORE__InstrumentPlugin);
    LilvNode* type = lilv_new_uri(world().world(), LILV_NS_RDF "type");
    // A plug-in may have several types, so the instrument type is looked for among them. The
    // collection is the caller's to free, apart from the nodes used to ask.
    LilvNodes* types = lilv_plugin_get_value(plugin, type);
    EXPECT_TRUE(lilv_nodes_contains(types, instrument));
    lilv_nodes_free(types);
    lilv_node_free(type);
    lilv_node_free(instrument);
}

// Each kind of parameter, as the tree and the engine give it: its range in the instrument's own
// units, the start-up sound's value as the default, and its properties.
TEST_F(BundleTest, ControlPortsCarryTheParametersRangesDefaultsAndProperties) {
    struct Case {
        const char* symbol;
        float minimum, maximum, defaultValue;
        bool integer, toggled;
    };
    // DELAY_PINGPONG has the same 0 to 1 range as MASTER_VOLUME; only the toggled property tells a
    // host that it is a switch, and it is not marked as an integer.
    for (const Case& c :
         {Case{"MASTER_VOLUME", 0.0f, 1.0f, 0.75f, false, false},
          Case{"MASTER_TRANSPOSE", -12.0f, 12.0f, 0.0f, true, false},
          Case{"MASTER_MAX_POLYPHONY", 1.0f, 24.0f, 8.0f, true, false},
          Case{"OSC_1_TYPE", 0.0f, 27.0f, 0.0f, true, false}, Case{"OSC_1_P1_ENV", -1.0f, 1.0f, 0.0f, false, false},
          Case{"DELAY_PINGPONG", 0.0f, 1.0f, 1.0f, false, true}}) {
        const LilvPort* found = port(c.symbol);
        // Ends the test on a missing port, before range() would pass a null one to lilv.
        ASSERT_NE(found, nullptr) << c.symbol;
        const auto [minimum, maximum, defaultValue] = range(found);
        EXPECT_FLOAT_EQ(minimum, c.minimum) << c.symbol;
        EXPECT_FLOAT_EQ(maximum, c.maximum) << c.symbol;
        EXPECT_NEAR(defaultValue, c.defaultValue, 1e-6) << c.symbol;
        EXPECT_EQ(hasProperty(found, LV2_CORE__integer), c.integer) << c.symbol;
        EXPECT_EQ(hasProperty(found, LV2_CORE__toggled), c.toggled) << c.symbol;
    }
    // The tree names the values of its on/off parameters.
    LilvScalePoints* points = lilv_port_get_scale_points(world().plugin(), port("DELAY_PINGPONG"));
    // lilv gives null for a port without scale points, so this comes before the loop.
    ASSERT_NE(points, nullptr);
    std::set<std::string> labels;
    // The labels are copied into strings, which lets the points be freed before the comparison.
    LILV_FOREACH(scale_points, i, points) {
        labels.insert(lilv_node_as_string(lilv_scale_point_get_label(lilv_scale_points_get(points, i))));
    }
    lilv_scale_points_free(points);
    EXPECT_EQ(labels, (std::set<std::string>{"OFF", "ON"}));
}

TEST_F(BundleTest, EveryFactorySoundIsAPreset) {
    std::set<std::string> factory;
    // The folder inside the bundle itself, so the sounds it carries are compared with the presets
    // it declares. A file's name without its extension must equal a preset's label.
    const auto folder = std::filesystem::path(DREVIK_LV2_BUNDLES) / "drevik.lv2/share/drevik/Sound Presets/Factory";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) factory.insert(entry.path().stem().string());
    std::set<std::string> presets;
    for (const auto& [label, uri] : world().presets()) presets.insert(label);
    // The count keeps two empty sets from passing as equal.
    EXPECT_EQ(factory.size(), 17u);
    EXPECT_EQ(presets, factory);
}

}  // namespace
}  // namespace Drevik::Test
