// The editor's entry point: the UI descriptor an LV2 host finds in the plug-in's binary. The editor
// lives in the plug-in's own binary, as it reaches its instance directly (instance access): one
// copy of the instrument's code and its main thread serves both.
#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/log/logger.h>
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>

#include "lv2/Features.hpp"
#include "lv2/PluginEditor.hpp"
#include "lv2/PluginInstance.hpp"
#include "lv2/PluginUris.hpp"

namespace {

using namespace Drevik::Lv2;

// The handle is the PluginEditor pointer that instantiate returned, so the cast holds only for
// handles that came from there.
PluginEditor* editorOf(LV2UI_Handle handle) { return static_cast<PluginEditor*>(handle); }

// The host's ui:scaleFactor option; 1 without one.
double scaleFactor(const LV2_Feature* const* features) {
    auto* map = findFeature<LV2_URID_Map>(features, LV2_URID__map);
    const auto* options = findFeature<const LV2_Options_Option>(features, LV2_OPTIONS__options);
    // Options name their keys and types by mapped numbers, so without the URID map nothing in the
    // list can be recognised.
    if (map == nullptr || options == nullptr) return 1.0;
    const LV2_URID key = map->map(map->handle, LV2_UI__scaleFactor);
    const LV2_URID atomFloat = map->map(map->handle, LV2_ATOM__Float);
    // The list carries no length; an entry with key 0 ends it.
    for (const LV2_Options_Option* option = options; option->key != 0; ++option) {
        // An entry of another type or size is passed over, not converted: a scale given as a
        // double leaves the answer at 1.
        if (option->key == key && option->type == atomFloat && option->size == sizeof(float) &&
            option->value != nullptr) {
            float scale = 0.0f;
            // The option's value is an untyped pointer; copying its bytes asks nothing of its
            // alignment.
            std::memcpy(&scale, option->value, sizeof scale);
            return scale;
        }
    }
    return 1.0;
}

LV2UI_Handle instantiate(const LV2UI_Descriptor*, const char* pluginUri, const char*, LV2UI_Write_Function,
                         LV2UI_Controller, LV2UI_Widget* widget, const LV2_Feature* const* features) {
    LV2_Log_Logger logger{};
    // Set up before the first check, so that each refusal below can be logged; without the host's
    // log feature the messages go to stderr.
    lv2_log_logger_init(&logger, findFeature<LV2_URID_Map>(features, LV2_URID__map),
                        findFeature<LV2_Log_Log>(features, LV2_LOG__log));
    auto* instance = findFeature<const PluginInstance>(features, LV2_INSTANCE_ACCESS_URI);
    // The instance arrives as an untyped pointer. Comparing the URI is what ties it to this
    // plug-in before the editor uses it as a PluginInstance.
    if (pluginUri == nullptr || std::strcmp(pluginUri, PLUGIN_URI) != 0 || instance == nullptr) {
        lv2_log_error(&logger, "drevik: no editor without access to the plug-in's instance\n");
        return nullptr;
    }
    // Without a parent feature this is null, and the editor receives 0 as its parent window.
    const auto* parent = findFeature<void>(features, LV2_UI__parent);
    try {
        auto* editor = new PluginEditor(*instance, reinterpret_cast<std::uintptr_t>(parent), scaleFactor(features));
        *widget = reinterpret_cast<LV2UI_Widget>(editor->window());
        // Optional for the host. The request follows construction because the size comes from the
        // finished editor.
        if (const auto* resize = findFeature<const LV2UI_Resize>(features, LV2_UI__resize)) {
            resize->ui_resize(resize->handle, editor->width(), editor->height());
        }
        // The host now owns the editor through this handle and gives it back to the descriptor's
        // cleanup function, which deletes it.
        return editor;
    } catch (const std::exception& error) {
        // An exception must not cross the C interface to the host; a null handle tells it that
        // there is no editor.
        lv2_log_error(&logger, "drevik: no editor: %s\n", error.what());
        return nullptr;
    }
}

const void* extensionData(const char* uri) {
    // What the editor throws stays on this side: it counts as closed, so the host lets it go.
    static const LV2UI_Idle_Interface idle{[](LV2UI_Handle handle) {
        try {
            // LV2 reads 0 as still open and another value as closed, the reverse of what idle()
            // answers.
            return editorOf(handle)->idle() ? 0 : 1;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "drevik: the editor stops: %s\n", error.what());
            return 1;
        }
    }};
    // This is the host's way to resize the editor, opposite to the feature used in instantiate.
    // The host passes the UI's handle to the function, so the handle stored here stays null.
    static const LV2UI_Resize resize{nullptr, [](LV2UI_Feature_Handle handle, int width, int height) {
                                         editorOf(handle)->resize(width, height);
                                         return 0;
                                     }};
    if (std::strcmp(uri, LV2_UI__idleInterface) == 0) return &idle;
    if (std::strcmp(uri, LV2_UI__resize) == 0) return &resize;
    return nullptr;
}

// The null entry is the port-event callback: the host sends no port changes here, as the editor
// has the instance itself.
const LV2UI_Descriptor descriptor{
    UI_URI, instantiate, [](LV2UI_Handle handle) { delete editorOf(handle); }, nullptr, extensionData,
};

}  // namespace

LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(std::uint32_t index) {
    // Hosts count the index up from 0 until they get null, so one editor means null from 1 on.
    return index == 0 ? &descriptor : nullptr;
}
