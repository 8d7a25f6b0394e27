// The plug-in's entry point: the descriptor an LV2 host finds in the bundle's binary.
#include <lv2/core/lv2.h>
#include <lv2/log/logger.h>
#include <lv2/urid/urid.h>

#include <exception>

#include "lv2/Features.hpp"
#include "lv2/PluginInstance.hpp"
#include "lv2/PluginUris.hpp"

namespace {

using Drevik::Lv2::findFeature;
using Drevik::Lv2::PluginInstance;

PluginInstance* instanceOf(LV2_Handle handle) { return static_cast<PluginInstance*>(handle); }

// Why an instance was not made, told through the host's log when it has one.
void reportFailure(const LV2_Feature* const* features, const char* reason) {
    LV2_Log_Logger logger{};
    // Both lookups may give null: without a log feature the logger writes to stderr.
    lv2_log_logger_init(&logger, findFeature<LV2_URID_Map>(features, LV2_URID__map),
                        findFeature<LV2_Log_Log>(features, LV2_LOG__log));
    lv2_log_error(&logger, "drevik: no instance: %s\n", reason);
}

// A C host cannot catch a C++ exception, so a constructor that throws a std::exception ends here
// as a logged reason and a null handle, LV2's sign that no instance was made.
LV2_Handle instantiate(const LV2_Descriptor*, double sampleRate, const char*, const LV2_Feature* const* features) {
    try {
        return new PluginInstance(sampleRate, features);
    } catch (const std::exception& error) {
        reportFailure(features, error.what());
        return nullptr;
    }
}

// LV2 fixes the order of these entries: connect a port, activate, run, deactivate, free. The
// handle they get back is the pointer instantiate returned, which is why a plain cast is enough.
const LV2_Descriptor descriptor{
    Drevik::Lv2::PLUGIN_URI,
    instantiate,
    [](LV2_Handle handle, std::uint32_t port, void* data) { instanceOf(handle)->connectPort(port, data); },
    [](LV2_Handle handle) {
        instanceOf(handle)->guarded(false, [&] {
            instanceOf(handle)->activate();
            return true;
        });
    },
    [](LV2_Handle handle, std::uint32_t frames) { instanceOf(handle)->run(frames); },
    [](LV2_Handle handle) { instanceOf(handle)->deactivate(); },
    [](LV2_Handle handle) { delete instanceOf(handle); },
    PluginInstance::extensionData,
};

}  // namespace

// A host asks with 0, 1, 2 and so on until it gets null, so the binary offers exactly one plug-in.
LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(std::uint32_t index) {
    return index == 0 ? &descriptor : nullptr;
}
