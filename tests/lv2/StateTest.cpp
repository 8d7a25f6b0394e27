// The plug-in's state through lilv: what a host's project keeps, restored into a new instance,
// plays the same; text the instrument cannot read leaves the sound as it was.
#include <gtest/gtest.h>
#include <lv2/atom/atom.h>
#include <lv2/state/state.h>

#include <nlohmann/json.hpp>

#include "tests/lv2/Lv2Test.hpp"
#include "tests/support/Sound.hpp"

namespace Drevik::Test {
namespace {

constexpr double RATE = 48000.0;
constexpr std::uint32_t BLOCK = 256;

// Two bars of a held chord: the arpeggiator's pattern and the sound's parameters are heard.
void playChord(Lv2Instance& instance) {
    instance.addPosition(0, 120.0, 1.0);
    for (std::uint8_t key : {57, 60, 64}) instance.addMidi(0, 0x90, key, 100);
    instance.runFor(std::uint64_t(RATE * 2.0), BLOCK);
}

class StateTest : public Lv2Test {
protected:
    const LV2_State_Interface& stateInterface(Lv2Instance& instance) {
        return *static_cast<const LV2_State_Interface*>(
            lilv_instance_get_extension_data(instance.instance(), LV2_STATE__interface));
    }

    // The instrument's own state text, as the plug-in saves it.
    std::string savedText(Lv2Instance& instance) {
        std::string text;
        stateInterface(instance).save(
            lilv_instance_get_handle(instance.instance()),
            [](LV2_State_Handle handle, std::uint32_t, const void* value, std::size_t size, std::uint32_t,
               std::uint32_t) {
                *static_cast<std::string*>(handle) = std::string(static_cast<const char*>(value), size);
                return LV2_STATE_SUCCESS;
            },
            &text, 0, nullptr);
        return text;
    }

    // Restores one property of that type and bytes, as a host would hand it over.
    LV2_State_Status restoreProperty(Lv2Instance& instance, const char* key, const char* type, std::string bytes) {
        struct Stored {
            LV2_URID key, type;
            std::string bytes;
        } stored{world().map(key), world().map(type), std::move(bytes)};
        return stateInterface(instance).restore(
            lilv_instance_get_handle(instance.instance()),
            [](LV2_State_Handle handle, std::uint32_t key, std::size_t* size, std::uint32_t* type,
               std::uint32_t* flags) -> const void* {
                const auto* stored = static_cast<const Stored*>(handle);
                if (key != stored->key) return nullptr;
                *size = stored->bytes.size();
                *type = stored->type;
                *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
                return stored->bytes.data();
            },
            &stored, 0, nullptr);
    }
};

constexpr const char* STATE_KEY = "https://drevik.example.org/plugins/drevik#state";
constexpr const char* PRESET_KEY = "https://drevik.example.org/plugins/drevik#factoryPreset";

TEST_F(StateTest, AStateRestoredIntoANewInstancePlaysTheSame) {
    std::string saved;
    Lv2Instance first(world(), RATE);
    first.loadPreset(world().presets().at("Arp Pluck"));
    first.setControl("FLT_1_FREQ", 0.3f);
    first.setControl("OSC_2_PITCH_SEM", 5.0f);
    first.run(BLOCK);  // the ports reach the instrument
    saved = first.saveState();
    ASSERT_NE(saved.find("DrevikData"), std::string::npos);

    Lv2Instance second(world(), RATE);
    second.restoreState(saved);
    EXPECT_EQ(second.control("FLT_1_FREQ"), 0.3f);
    EXPECT_EQ(second.control("OSC_2_PITCH_SEM"), 5.0f);
    EXPECT_TRUE(savedText(second) == savedText(first));
    second.run(BLOCK);  // as long a life as the first one's

    // Both from a fresh activation: the arpeggiator's pattern, which no port carries, came along.
    for (Lv2Instance* instance : {&first, &second}) {
        lilv_instance_deactivate(instance->instance());
        lilv_instance_activate(instance->instance());
        instance->left.clear();
        instance->right.clear();
        playChord(*instance);
    }
    ASSERT_GT(rms(first.left), 1e-3f);
    EXPECT_EQ(firstDifference(first.left, second.left), first.left.size());
    EXPECT_EQ(firstDifference(first.right, second.right), first.right.size());

    // Against an instance that has only the ports: the state made the difference.
    Lv2Instance portsOnly(world(), RATE);
    portsOnly.setControl("COMMON_ARPEGGIATOR", 1.0f);
    for (const char* symbol : {"FLT_1_FREQ", "OSC_2_PITCH_SEM"}) portsOnly.setControl(symbol, first.control(symbol));
    playChord(portsOnly);
    EXPECT_LT(firstDifference(first.left, portsOnly.left), first.left.size());
}

TEST_F(StateTest, TextTheInstrumentCannotReadLeavesTheSoundAsItWas) {
    Lv2Instance instance(world(), RATE);
    instance.loadPreset(world().presets().at("FM Bell"));
    const std::string before = savedText(instance);
    nlohmann::json otherUnit = nlohmann::json::parse(before.c_str());
    otherUnit["subtype"] = 1;
    nlohmann::json unreadable = nlohmann::json::parse(before.c_str());
    unreadable["DrevikData"] = "no part of a state the engine reads";

    struct Case {
        const char* what;
        const char* type;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"not JSON", LV2_ATOM__String, std::string("{\"DrevikData\": \"cut off", 23)},
        {"JSON but no dictionary", LV2_ATOM__String, "[1, 2, 3]"},
        {"engine data that is not text", LV2_ATOM__String, "{\"DrevikData\": 42}"},
        {"another unit's state", LV2_ATOM__String, otherUnit.dump()},
        {"engine text the instrument cannot read", LV2_ATOM__String, unreadable.dump()},
        {"not text at all", LV2_ATOM__Int, std::string("\x01\x00\x00\x00", 4)},
        {"nothing", LV2_ATOM__String, ""},
        {"text with a NUL inside", LV2_ATOM__String, std::string("{\"DrevikData\"\0: 1}", 18)},
    };
    for (const Case& c : cases) {
        EXPECT_NE(restoreProperty(instance, STATE_KEY, c.type, c.bytes), LV2_STATE_SUCCESS) << c.what;
        EXPECT_TRUE(savedText(instance) == before) << c.what;
    }
    EXPECT_NE(restoreProperty(instance, PRESET_KEY, LV2_ATOM__String, "No Such Sound"), LV2_STATE_SUCCESS);
    EXPECT_TRUE(savedText(instance) == before);
    EXPECT_EQ(world().errors().size(), cases.size() + 1);

    // A readable one still loads afterwards.
    EXPECT_EQ(restoreProperty(instance, PRESET_KEY, LV2_ATOM__String, "Glass Bell"), LV2_STATE_SUCCESS);
    EXPECT_FALSE(savedText(instance) == before);
}

}  // namespace
}  // namespace Drevik::Test
