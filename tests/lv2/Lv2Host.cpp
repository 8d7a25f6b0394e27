/*
 * Finds one plug-in through lilv and renders it block by block on the caller's thread. The world
 * object holds the URID table and the log, and each instance keeps pointers to both, so the world
 * must outlive its instances. For a block, queued events are forged into one atom sequence, the
 * plug-in renders into fixed buffers, then the output is appended to the recording and the
 * requested work is done. Setters, presets and saved state reach the plug-in's controls through
 * one array of floats that its ports are connected to.
 */
#include "tests/lv2/Lv2Host.hpp"

#include <gtest/gtest.h>
#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/midi/midi.h>
#include <lv2/presets/presets.h>
#include <lv2/state/state.h>
#include <lv2/time/time.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace Drevik::Test {

namespace {

constexpr const char* PLUGIN_URI = "https://drevik.example.org/plugins/drevik";

// Frees its node at the end of the scope, also when an exception leaves it. Copies are deleted
// because two owners would free the same node twice.
struct Node {
    explicit Node(LilvNode* node) : node(node) {}
    ~Node() { lilv_node_free(node); }
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    LilvNode* node;
};

}  // namespace

// Text beyond 1023 characters is cut off, while the return value is the full length, as vsnprintf
// counts it. Messages of other types than error are formatted but not kept.
int Lv2World::logText(LV2_Log_Handle handle, LV2_URID type, const char* format, va_list arguments) {
    char text[1024];
    const int written = std::vsnprintf(text, sizeof text, format, arguments);
    auto* world = static_cast<Lv2World*>(handle);
    if (type == world->errorType_) world->errors_.emplace_back(text);
    return written;
}

int Lv2World::logFormatted(LV2_Log_Handle handle, LV2_URID type, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int written = logText(handle, type, format, arguments);
    va_end(arguments);
    return written;
}

Lv2World::Lv2World() {
    uris_.emplace_back();  // URID 0 is no URI
    // The lambdas capture nothing, so they convert to the C function pointers LV2 expects; the
    // object comes back through the handle. The stored this is also why the world can't be copied.
    map_ = {this, [](LV2_URID_Map_Handle handle, const char* uri) { return static_cast<Lv2World*>(handle)->map(uri); }};
    unmap_ = {this, [](LV2_URID_Unmap_Handle handle, LV2_URID urid) -> const char* {
                  const auto& uris = static_cast<Lv2World*>(handle)->uris_;
                  // URID 0 and numbers not handed out yet give a null pointer instead of a read
                  // outside the table.
                  return urid > 0 && urid < uris.size() ? uris[urid].c_str() : nullptr;
              }};
    log_.handle = this;
    log_.vprintf = logText;
    log_.printf = logFormatted;
    // Needs the reserved slot 0 above: this first URI lands at index 1.
    errorType_ = map(LV2_LOG__Error);

    world_ = lilv_world_new();
    const std::string path = std::string(DREVIK_LV2_BUNDLES) + ":/usr/lib/lv2";
    LilvNode* pathNode = lilv_new_string(world_, path.c_str());
    // Must come before lilv_world_load_all, which searches this path in place of LV2_PATH and
    // lilv's default one.
    lilv_world_set_option(world_, LILV_OPTION_LV2_PATH, pathNode);
    lilv_node_free(pathNode);
    lilv_world_load_all(world_);
    const Node uri(lilv_new_uri(world_, PLUGIN_URI));
    plugin_ = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world_), uri.node);
    if (plugin_ == nullptr) throw std::runtime_error("the bundle's plug-in is not found");
}

// plugin_ belongs to the world and goes with it, so it is not freed on its own.
Lv2World::~Lv2World() { lilv_world_free(world_); }

// A URI's number is its index in uris_, and entries are never removed or reordered, so it stays
// the same for the life of the world. The search starts past slot 0.
LV2_URID Lv2World::map(const char* uri) {
    const auto found = std::find(uris_.begin() + 1, uris_.end(), uri);
    if (found != uris_.end()) return LV2_URID(found - uris_.begin());
    uris_.emplace_back(uri);
    return LV2_URID(uris_.size() - 1);
}

std::map<std::string, std::string> Lv2World::presets() {
    std::map<std::string, std::string> found;
    const Node presetClass(lilv_new_uri(world_, LV2_PRESETS__Preset));
    const Node label(lilv_new_uri(world_, LILV_NS_RDFS "label"));
    LilvNodes* related = lilv_plugin_get_related(plugin_, presetClass.node);
    LILV_FOREACH(nodes, i, related) {
        const LilvNode* preset = lilv_nodes_get(related, i);
        // A preset's label may sit in a file that the bundle's manifest only points to, so that
        // file is loaded before the label is asked for. Presets without a label are left out, and
        // of two with the same label the later one stays.
        lilv_world_load_resource(world_, preset);
        LilvNodes* labels = lilv_world_find_nodes(world_, preset, label.node, nullptr);
        if (labels != nullptr && lilv_nodes_size(labels) > 0) {
            found[lilv_node_as_string(lilv_nodes_get_first(labels))] = lilv_node_as_uri(preset);
        }
        lilv_nodes_free(labels);
    }
    lilv_nodes_free(related);
    return found;
}

Lv2Instance::Lv2Instance(Lv2World& world, double sampleRate)
    : world_(world),
      sampleRate_(sampleRate),
      outLeft_(MAXIMUM_BLOCK),
      outRight_(MAXIMUM_BLOCK),
      eventBuffer_(std::size_t(1) << 16) {
    schedule_ = {this, scheduleWork};
    featureStore_ = {{LV2_URID__map, world.urids()},
                     {LV2_URID__unmap, world.unurids()},
                     {LV2_LOG__log, &world.log_},
                     {LV2_WORKER__schedule, &schedule_}};
    // Pointers into featureStore_, taken once it is complete, since growing it would move its
    // elements. The null pointer after them ends the list, as LV2 requires.
    for (const LV2_Feature& feature : featureStore_) features_.push_back(&feature);
    features_.push_back(nullptr);

    instance_ = lilv_plugin_instantiate(world.plugin(), sampleRate, features_.data());
    if (instance_ == nullptr) throw std::runtime_error("the plug-in does not instantiate");
    // Null when the plug-in offers no worker interface; finishRun checks that before serving a
    // request.
    worker_ =
        static_cast<const LV2_Worker_Interface*>(lilv_instance_get_extension_data(instance_, LV2_WORKER__interface));

    const std::uint32_t ports = lilv_plugin_get_num_ports(world.plugin());
    // Sized once, before any port is connected: the plug-in keeps the addresses of these floats,
    // and a later resize could leave them dangling.
    controls_.assign(ports, 0.0f);
    std::vector<float> defaults(ports);
    // lilv writes NaN for a port without a default, so the values are copied below for control
    // ports alone and the other entries stay 0.
    lilv_plugin_get_port_ranges_float(world.plugin(), nullptr, nullptr, defaults.data());
    const Node control(lilv_new_uri(world.world(), LILV_URI_CONTROL_PORT));
    const Node audio(lilv_new_uri(world.world(), LILV_URI_AUDIO_PORT));
    int audioOutputs = 0;
    for (std::uint32_t index = 0; index < ports; ++index) {
        const LilvPort* port = lilv_plugin_get_port_by_index(world.plugin(), index);
        if (lilv_port_is_a(world.plugin(), port, control.node)) {
            controls_[index] = defaults[index];
            controlIndex_[lilv_node_as_string(lilv_port_get_symbol(world.plugin(), port))] = index;
            lilv_instance_connect_port(instance_, index, &controls_[index]);
        } else if (lilv_port_is_a(world.plugin(), port, audio.node)) {
            // The first audio port by index becomes left, a later one right.
            lilv_instance_connect_port(instance_, index, audioOutputs++ == 0 ? outLeft_.data() : outRight_.data());
        } else {
            lilv_instance_connect_port(instance_, index, eventBuffer_.data());
        }
    }
    // Mapped through the same table the plug-in was given, so both sides use the same numbers for
    // these URIs.
    midiEvent_ = world.map(LV2_MIDI__MidiEvent);
    position_ = world.map(LV2_TIME__Position);
    bar_ = world.map(LV2_TIME__bar);
    barBeat_ = world.map(LV2_TIME__barBeat);
    beatUnit_ = world.map(LV2_TIME__beatUnit);
    beatsPerBar_ = world.map(LV2_TIME__beatsPerBar);
    beatsPerMinute_ = world.map(LV2_TIME__beatsPerMinute);
    frame_ = world.map(LV2_TIME__frame);
    speed_ = world.map(LV2_TIME__speed);
    atomFloat_ = world.map(LV2_ATOM__Float);
    atomDouble_ = world.map(LV2_ATOM__Double);
    atomInt_ = world.map(LV2_ATOM__Int);
    lv2_atom_forge_init(&forge_, world.urids());
    pending_.reserve(1024);
    lilv_instance_activate(instance_);
}

// LV2 wants an activated instance deactivated before it is freed.
Lv2Instance::~Lv2Instance() {
    lilv_instance_deactivate(instance_);
    lilv_instance_free(instance_);
}

// The port is connected to this float, so the plug-in sees the new value in its next run. An
// unknown symbol throws std::out_of_range.
void Lv2Instance::setControl(const std::string& symbol, float value) { controls_.at(controlIndex_.at(symbol)) = value; }

float Lv2Instance::control(const std::string& symbol) const { return controls_.at(controlIndex_.at(symbol)); }

// The frame counts from the start of the next block and may lie beyond its end; writeEvents then
// holds the event back.
void Lv2Instance::addMidi(std::uint32_t frame, std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
    pending_.push_back({frame, false, {status, data1, data2}, 0.0, 0.0});
}

void Lv2Instance::addPosition(std::uint32_t frame, double beatsPerMinute, double speed) {
    pending_.push_back({frame, true, {}, beatsPerMinute, speed});
}

void Lv2Instance::writeEvents(std::uint32_t frames) {
    // Starts at the front of the buffer for each block, so a block without events gets an empty
    // sequence and not the last block's events again.
    lv2_atom_forge_set_buffer(&forge_, eventBuffer_.data(), eventBuffer_.size());
    LV2_Atom_Forge_Frame sequence;
    lv2_atom_forge_sequence_head(&forge_, &sequence, 0);
    // A sequence must ascend in time. The stable sort keeps events of the same frame in the order
    // they were added, so a position queued before a note at frame 0 still precedes it.
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    std::size_t written = 0;
    for (; written < pending_.size() && pending_[written].frame < frames; ++written) {
        const Event& event = pending_[written];
        lv2_atom_forge_frame_time(&forge_, event.frame);
        if (!event.isPosition) {
            // The mask joins the two kinds with one data byte: 0xC5 and 0xD3 both give 0xC0, so 2
            // bytes, while a note-on 0x90 gives 0x80, so 3.
            const std::uint32_t size = (event.midi[0] & 0xe0) == 0xc0 ? 2 : 3;  // program change, pressure
            lv2_atom_forge_atom(&forge_, size, midiEvent_);
            lv2_atom_forge_write(&forge_, event.midi.data(), size);
            continue;
        }
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_object(&forge_, &object, 0, position_);
        lv2_atom_forge_key(&forge_, frame_);
        lv2_atom_forge_long(&forge_, 0);
        lv2_atom_forge_key(&forge_, speed_);
        lv2_atom_forge_float(&forge_, float(event.speed));
        lv2_atom_forge_key(&forge_, bar_);
        lv2_atom_forge_long(&forge_, 0);
        lv2_atom_forge_key(&forge_, barBeat_);
        lv2_atom_forge_float(&forge_, 0.0f);
        lv2_atom_forge_key(&forge_, beatUnit_);
        lv2_atom_forge_int(&forge_, 4);
        lv2_atom_forge_key(&forge_, beatsPerBar_);
        lv2_atom_forge_float(&forge_, 4.0f);
        lv2_atom_forge_key(&forge_, beatsPerMinute_);
        lv2_atom_forge_float(&forge_, float(event.beatsPerMinute));
        // Closes the object, so that later events add to the size of the sequence and not to this
        // object's.
        lv2_atom_forge_pop(&forge_, &object);
    }
    // forge_ points to this local frame until the pop, so it must happen before the function
    // returns.
    lv2_atom_forge_pop(&forge_, &sequence);
    // What falls after this block waits for the next, its frames counted from there.
    pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(written));
    // Can't wrap below zero: the sort and the loop leave only frames at or past the block's end.
    // With blocks of 128, an event at 300 becomes 172, then 44, and is played in the third block.
    for (Event& event : pending_) event.frame -= frames;
}

// Throws before any event is taken from the queue and before the plug-in could write past its
// output buffers. runPlugin and finishRun must follow with the same count.
void Lv2Instance::prepareRun(std::uint32_t frames) {
    if (frames > MAXIMUM_BLOCK) throw std::invalid_argument("a block larger than the host's buffers");
    writeEvents(frames);
}

void Lv2Instance::finishRun(std::uint32_t frames) {
    left.insert(left.end(), outLeft_.begin(), outLeft_.begin() + frames);
    right.insert(right.end(), outRight_.begin(), outRight_.begin() + frames);
    const std::size_t count = requestCount_;
    // Cleared before the loop, so the next block starts with an empty queue even if the assertion
    // below returns early.
    requestCount_ = 0;
    for (std::size_t k = 0; k < count; ++k) {
        ASSERT_NE(worker_, nullptr);
        // Runs after the block's output is kept, so its effect can be heard from the next block
        // on. Responses are accepted and dropped.
        worker_->work(
            lilv_instance_get_handle(instance_),
            [](LV2_Worker_Respond_Handle, std::uint32_t, const void*) { return LV2_WORKER_SUCCESS; }, nullptr,
            requests_[k].size, requests_[k].data.data());
        ++workerTurns_;
    }
}

void Lv2Instance::run(std::uint32_t frames) {
    prepareRun(frames);
    runPlugin(frames);
    finishRun(frames);
}

// The last block is cut to what remains: 1000 frames in blocks of 256 run as 256, 256, 256 and
// 232. blockFrames must be above 0, or the loop would not advance.
void Lv2Instance::runFor(std::uint64_t frames, std::uint32_t blockFrames) {
    for (std::uint64_t done = 0; done < frames; done += blockFrames) {
        run(std::uint32_t(std::min<std::uint64_t>(blockFrames, frames - done)));
    }
}

// Called by the plug-in from inside its run, so the data is copied into a fixed slot to be served
// by finishRun. A 17th request in one block, or one above 64 bytes, is refused and the queued ones
// stay as they are.
LV2_Worker_Status Lv2Instance::scheduleWork(LV2_Worker_Schedule_Handle handle, std::uint32_t size, const void* data) {
    auto* self = static_cast<Lv2Instance*>(handle);
    if (self->requestCount_ == self->requests_.size() || size > self->requests_[0].data.size()) {
        return LV2_WORKER_ERR_NO_SPACE;
    }
    Request& request = self->requests_[self->requestCount_++];
    request.size = size;
    std::memcpy(request.data.data(), data, size);
    return LV2_WORKER_SUCCESS;
}

const void* Lv2Instance::portValue(const char* symbol, void* user, std::uint32_t* size, std::uint32_t* type) {
    auto* self = static_cast<Lv2Instance*>(user);
    const auto found = self->controlIndex_.find(symbol);
    if (found == self->controlIndex_.end()) return nullptr;
    *size = sizeof(float);
    *type = self->atomFloat_;
    // Points at the live control value rather than a copy; a null pointer above tells lilv that
    // there is no such port.
    return &self->controls_[found->second];
}

// lilv calls this for each port value in a state. Doubles and integers are converted to float; an
// unknown symbol, or a size that does not fit its type, fails the test and leaves the control
// unchanged.
void Lv2Instance::setPortValue(const char* symbol, void* user, const void* value, std::uint32_t size,
                               std::uint32_t type) {
    auto* self = static_cast<Lv2Instance*>(user);
    const auto found = self->controlIndex_.find(symbol);
    ASSERT_NE(found, self->controlIndex_.end()) << symbol;
    float number = 0.0f;
    if (type == self->atomFloat_ && size == sizeof(float)) {
        number = *static_cast<const float*>(value);
    } else if (type == self->atomDouble_ && size == sizeof(double)) {
        number = float(*static_cast<const double*>(value));
    } else if (type == self->atomInt_ && size == sizeof(std::int32_t)) {
        number = float(*static_cast<const std::int32_t*>(value));
    } else {
        FAIL() << "a port value of another type for " << symbol;
    }
    self->controls_[found->second] = number;
}

void Lv2Instance::loadPreset(const std::string& uri) {
    const Node node(lilv_new_uri(world_.world(), uri.c_str()));
    lilv_world_load_resource(world_.world(), node.node);
    LilvState* state = lilv_state_new_from_world(world_.world(), world_.urids(), node.node);
    ASSERT_NE(state, nullptr) << uri;
    // Port values come in through setPortValue, and the plug-in's own properties through its state
    // interface, with the same features it was instantiated with.
    lilv_state_restore(state, instance_, setPortValue, this, 0, features_.data());
    lilv_state_free(state);
}

std::string Lv2Instance::saveState() {
    LilvState* state =
        lilv_state_new_from_instance(world_.plugin(), instance_, world_.urids(), nullptr, nullptr, nullptr, nullptr,
                                     portValue, this, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, features_.data());
    // lilv needs a URI to write a state under. If it returns no text, the result is an empty
    // string.
    char* text =
        lilv_state_to_string(world_.world(), world_.urids(), world_.unurids(), state, "urn:drevik:test:state", nullptr);
    std::string saved = text != nullptr ? text : "";
    lilv_free(text);
    lilv_state_free(state);
    return saved;
}

// Takes the text that saveState returned; one that lilv can't parse fails the test before the
// instance is touched.
void Lv2Instance::restoreState(const std::string& text) {
    LilvState* state = lilv_state_new_from_string(world_.world(), world_.urids(), text.c_str());
    ASSERT_NE(state, nullptr);
    lilv_state_restore(state, instance_, setPortValue, this, 0, features_.data());
    lilv_state_free(state);
}

}  // namespace Drevik::Test
