// The plug-in's editor as a host opens it: lilv finds it in the bundle, suil loads it into a
// window of the host's on a virtual X server with access to a live instance, the host idles it and
// clicks the keys of its main screen, and the notes are heard in what the instance renders.
#include <cairo.h>
#include <gtest/gtest.h>
#include <lilv/lilv.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/ui/ui.h>
#include <suil/suil.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/EditorWindow.hpp"
#include "host/InstrumentHost.hpp"
#include "host/ViewTree.hpp"
#include "hosting/HostedInstrument.hpp"
#include "platform/ui/UIView.hpp"
#include "platform/ui/UIWindow.hpp"
#include "tests/lv2/Lv2Test.hpp"
#include "tests/play/VirtualDisplay.hpp"
#include "tests/support/ScopedEnvironment.hpp"
#include "tests/support/Sound.hpp"

// Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace Drevik::Test {
namespace {

constexpr double RATE = 48000.0;
constexpr std::uint32_t BLOCK = 512;

// The editor's entry in the bundle, as lilv reads it.
struct EditorEntry {
    std::string uri, bundlePath, binaryPath;
};

std::optional<EditorEntry> x11Editor(Lv2World& world) {
    LilvUIs* uis = lilv_plugin_get_uis(world.plugin());
    LilvNode* x11 = lilv_new_uri(world.world(), LV2_UI__X11UI);
    std::optional<EditorEntry> found;
    LILV_FOREACH(uis, i, uis) {
        const LilvUI* ui = lilv_uis_get(uis, i);
        if (!lilv_ui_is_a(ui, x11)) continue;
        char* bundle = lilv_file_uri_parse(lilv_node_as_uri(lilv_ui_get_bundle_uri(ui)), nullptr);
        char* binary = lilv_file_uri_parse(lilv_node_as_uri(lilv_ui_get_binary_uri(ui)), nullptr);
        found = EditorEntry{lilv_node_as_uri(lilv_ui_get_uri(ui)), bundle, binary};
        lilv_free(bundle);
        lilv_free(binary);
    }
    lilv_node_free(x11);
    lilv_uis_free(uis);
    return found;
}

// The objects of an editor's node in the bundle's data.
std::vector<std::string> valuesOf(Lv2World& world, const std::string& subject, const char* predicate) {
    LilvNode* s = lilv_new_uri(world.world(), subject.c_str());
    LilvNode* p = lilv_new_uri(world.world(), predicate);
    LilvNodes* values = lilv_world_find_nodes(world.world(), s, p, nullptr);
    std::vector<std::string> texts;
    LILV_FOREACH(nodes, i, values) texts.emplace_back(lilv_node_as_string(lilv_nodes_get(values, i)));
    lilv_nodes_free(values);
    lilv_node_free(p);
    lilv_node_free(s);
    return texts;
}

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The host's side of the editor: its top-level window, the features it offers and the editor
// loaded into it by suil.
class EditorHost {
public:
    EditorHost(Display* display, const EditorEntry& entry) : display_(display), entry_(entry) {
        const int screen = DefaultScreen(display);
        parent_ = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 1500, 950, 0,
                                      BlackPixel(display, screen), WhitePixel(display, screen));
        XMapWindow(display, parent_);
        XSync(display, False);
        host_ = suil_host_new(nullptr, nullptr, nullptr, nullptr);
        resize_ = {this, [](LV2UI_Feature_Handle handle, int width, int height) {
                       static_cast<EditorHost*>(handle)->askedSize = {width, height};
                       return 0;
                   }};
    }
    ~EditorHost() {
        close();
        suil_host_free(host_);
        XDestroyWindow(display_, parent_);
        XSync(display_, False);
    }

    // The editor for the instance, with or without instance access; false when it refused.
    bool open(Lv2Instance* instance, LV2_URID_Map* map) {
        std::vector<LV2_Feature> offered{{LV2_UI__parent, reinterpret_cast<void*>(parent_)},
                                         {LV2_UI__idleInterface, nullptr},
                                         {LV2_UI__resize, &resize_},
                                         {LV2_URID__map, map}};
        if (instance != nullptr) {
            offered.push_back({LV2_INSTANCE_ACCESS_URI, lilv_instance_get_handle(instance->instance())});
        }
        std::vector<const LV2_Feature*> features;
        for (const LV2_Feature& feature : offered) features.push_back(&feature);
        features.push_back(nullptr);
        ui_ = suil_instance_new(host_, this, LV2_UI__X11UI, "https://drevik.example.org/plugins/drevik",
                                entry_.uri.c_str(), LV2_UI__X11UI, entry_.bundlePath.c_str(), entry_.binaryPath.c_str(),
                                features.data());
        if (ui_ == nullptr) return false;
        idle_ = static_cast<const LV2UI_Idle_Interface*>(suil_instance_extension_data(ui_, LV2_UI__idleInterface));
        editorResize_ = static_cast<const LV2UI_Resize*>(suil_instance_extension_data(ui_, LV2_UI__resize));
        return idle_ != nullptr;
    }
    void close() {
        if (ui_ != nullptr) suil_instance_free(ui_);
        ui_ = nullptr;
    }

    Window window() const { return Window(reinterpret_cast<std::uintptr_t>(suil_instance_get_widget(ui_))); }
    // A turn of the editor; what it answered (0 while it is open).
    int idle() {
        XSync(display_, False);
        return idle_->idle(suil_instance_get_handle(ui_));
    }
    // The host resizes the editor as a host's wrapper does: the window, and the editor told.
    void resize(int width, int height) { editorResize_->ui_resize(suil_instance_get_handle(ui_), width, height); }
    void button(int type, int x, int y) {
        XEvent event{};
        event.xbutton.type = type;
        event.xbutton.display = display_;
        event.xbutton.window = window();
        event.xbutton.root = DefaultRootWindow(display_);
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.x_root = x;
        event.xbutton.y_root = y;
        event.xbutton.button = Button1;
        event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        event.xbutton.same_screen = True;
        XSendEvent(display_, window(), True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
        XSync(display_, False);
    }
    // The window's pixel as 0xRRGGBB.
    std::uint32_t pixel(int x, int y) const {
        XImage* image = XGetImage(display_, window(), x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) return 0xFFFFFFFF;
        const std::uint32_t value = std::uint32_t(XGetPixel(image, 0, 0)) & 0xFFFFFF;
        XDestroyImage(image);
        return value;
    }
    XWindowAttributes attributes() const {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, window(), &attributes);
        return attributes;
    }

    std::optional<std::pair<int, int>> askedSize;

private:
    Display* display_;
    EditorEntry entry_;
    Window parent_ = 0;
    SuilHost* host_ = nullptr;
    SuilInstance* ui_ = nullptr;
    LV2UI_Resize resize_{};
    const LV2UI_Idle_Interface* idle_ = nullptr;
    const LV2UI_Resize* editorResize_ = nullptr;
};

// The same editor in this process, without a window: where its keys are and what it draws.
class ReferenceEditor {
public:
    ReferenceEditor() {
        Host::showEditorOfEveryInstrument();
        instrument_.emplace();
        const auto controller = instrument_->viewController().sharedAs<UIKit::UIViewController>();
        editor_.emplace(controller, controller->preferredContentSize());
    }
    UIKit::CGSize size() const { return editor_->size(); }
    // The middle of the key of that note, in window points; none when the screen has none.
    std::optional<UIKit::CGPoint> keyCentre(int note) {
        editor_->window().layoutWindowIfNeeded();
        const Host::ViewQuery query{
            {{Host::ViewQuery::Key::CLASS, "Drevik_MusicalKeyView"}, {Host::ViewQuery::Key::TAG, "", note}}, ""};
        UIKit::UIView* key = Host::findShownView(editor_->window(), query);
        if (key == nullptr) return std::nullopt;
        const UIKit::CGRect frame = key->convertRectToView(key->bounds(), &editor_->window());
        return UIKit::CGPoint{frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height * 0.75};
    }
    std::uint32_t pixel(int x, int y) {
        editor_->draw(1.0);
        cairo_surface_t* frame = editor_->frame();
        const auto* row = cairo_image_surface_get_data(frame) + y * cairo_image_surface_get_stride(frame);
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
    }

private:
    std::optional<Hosting::HostedInstrument> instrument_;
    std::optional<Host::EditorWindow> editor_;
};

class EditorTest : public Lv2Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "no X server: scripts/setup.sh installs xvfb";
        display_.emplace(folder());
        if (display_->name().empty()) GTEST_SKIP() << "the virtual X server did not start";
        environment_.set("DISPLAY", display_->name());
        x_ = XOpenDisplay(display_->name().c_str());
        ASSERT_NE(x_, nullptr);
        const std::optional<EditorEntry> entry = x11Editor(world());
        ASSERT_TRUE(entry) << "the bundle names no X11 editor";
        entry_ = *entry;
    }
    void TearDown() override {
        if (x_ != nullptr) XCloseDisplay(x_);
    }

    // Blocks of audio with an editor turn after each, as a host's audio and UI threads take turns.
    std::vector<float> play(Lv2Instance& instance, EditorHost& host, double seconds) {
        instance.left.clear();
        for (std::uint64_t done = 0; done < std::uint64_t(seconds * RATE); done += BLOCK) {
            instance.run(BLOCK);
            EXPECT_EQ(host.idle(), 0);
        }
        return instance.left;
    }
    void click(Lv2Instance& instance, EditorHost& host, int type, int x, int y) {
        host.button(type, x, y);
        // The event reaches the editor's own connection to the server.
        for (int turn = 0; turn < 3; ++turn) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            instance.run(BLOCK);
            host.idle();
        }
    }

    std::optional<VirtualDisplay> display_;
    ScopedEnvironment environment_;
    Display* x_ = nullptr;
    EditorEntry entry_;
};

using EditorEntryTest = Lv2Test;

TEST_F(EditorEntryTest, TheBundleOffersAnX11EditorInThePluginsBinaryThatNeedsItsInstance) {
    const std::optional<EditorEntry> entry = x11Editor(world());
    ASSERT_TRUE(entry);
    char* plugin = lilv_file_uri_parse(lilv_node_as_uri(lilv_plugin_get_library_uri(world().plugin())), nullptr);
    EXPECT_EQ(entry->binaryPath, plugin);
    lilv_free(plugin);
    const auto required = valuesOf(world(), entry->uri, LV2_CORE__requiredFeature);
    EXPECT_TRUE(contains(required, LV2_INSTANCE_ACCESS_URI) && contains(required, LV2_UI__idleInterface));
    EXPECT_TRUE(contains(valuesOf(world(), entry->uri, LV2_CORE__extensionData), LV2_UI__idleInterface));
    // What a host without instance access offers is said.
    const auto comment = valuesOf(world(), "https://drevik.example.org/plugins/drevik", LILV_NS_RDFS "comment");
    ASSERT_EQ(comment.size(), 1u);
    EXPECT_NE(comment[0].find("hosts without instance access get the plug-in without its editor"), std::string::npos);
}

TEST_F(EditorTest, OpensOnlyWithAccessToItsInstanceAndOnceAtATime) {
    Lv2Instance instance(world(), RATE);
    {
        EditorHost host(x_, entry_);
        EXPECT_FALSE(host.open(nullptr, world().urids())) << "an editor without its instance";
    }
    EditorHost first(x_, entry_), second(x_, entry_);
    ASSERT_TRUE(first.open(&instance, world().urids()));
    EXPECT_FALSE(second.open(&instance, world().urids())) << "a second editor of the same instance";
    first.close();
    EXPECT_TRUE(second.open(&instance, world().urids())) << "the editor again once the first is closed";
}

TEST_F(EditorTest, ShowsTheMainScreenAndPlaysTheKeysItsMouseClicks) {
    ReferenceEditor reference;
    Lv2Instance instance(world(), RATE);
    EditorHost host(x_, entry_);
    ASSERT_TRUE(host.open(&instance, world().urids()));
    // Its first size is the editor's at scale 1, told to the host.
    const int width = int(std::ceil(reference.size().width)), height = int(std::ceil(reference.size().height));
    ASSERT_TRUE(host.askedSize);
    EXPECT_EQ(*host.askedSize, std::make_pair(width, height));
    EXPECT_EQ(host.attributes().width, width);
    const std::vector<float> before = play(instance, host, 0.2);
    EXPECT_LT(peak(before), 1e-4f) << "sound before any key";

    // It shows what the same editor draws: the top left corner, the middle and a key.
    const std::optional<UIKit::CGPoint> a4 = reference.keyCentre(69), e5 = reference.keyCentre(76);
    std::vector<std::pair<int, int>> points{{4, 4}, {width / 2, height / 2}};
    if (a4) points.emplace_back(int(a4->x), int(a4->y));
    for (const auto& [x, y] : points) EXPECT_EQ(host.pixel(x, y), reference.pixel(x, y)) << x << "," << y;
    ASSERT_TRUE(a4 && e5) << "the main screen shows no keys of A4 and E5";

    click(instance, host, ButtonPress, int(a4->x), int(a4->y));
    const std::vector<float> held = play(instance, host, 0.4);
    click(instance, host, ButtonRelease, int(a4->x), int(a4->y));
    ASSERT_TRUE(allFinite(held));
    EXPECT_GT(rms(held), 1e-3f);
    EXPECT_NEAR(peakFrequency(std::span(held).subspan(held.size() / 4), RATE), 440.0, 4.0);

    // Twice the size: the editor fits the window and a click finds the key where it now is.
    host.resize(2 * width, 2 * height);
    play(instance, host, 0.5);
    EXPECT_EQ(host.attributes().width, 2 * width);
    click(instance, host, ButtonPress, int(2 * e5->x), int(2 * e5->y));
    const std::vector<float> second = play(instance, host, 0.4);
    click(instance, host, ButtonRelease, int(2 * e5->x), int(2 * e5->y));
    // Above A4, which may still sound as it fades.
    EXPECT_NEAR(peakFrequency(std::span(second).subspan(second.size() / 4), RATE, 550.0), 659.26, 5.0);
    EXPECT_EQ(host.pixel(8, 8), reference.pixel(4, 4));
}

}  // namespace
}  // namespace Drevik::Test
