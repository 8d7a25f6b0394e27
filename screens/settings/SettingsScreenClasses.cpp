/*
 * Passes one class registry through the registerClass of each class the settings screen and the
 * micro-tuning editor need. There is no state here and no result to check: the whole effect lies
 * in the registry, which the caller owns. What the code does decide is the order, which runs from
 * the screen and the shared panel classes to the single panels and then to the editor with its key
 * views.
 */
#include "screens/settings/SettingsScreenClasses.hpp"

#include "platform/ui/UIClassRegistry.hpp"
#include "screens/editors/MicroTuningEditorKeyVw.hpp"
#include "screens/editors/MicroTuningEditorVwCtrlr.hpp"
#include "screens/settings/About_ViewController.hpp"
#include "screens/settings/Drevik_SettingPanelView.hpp"
#include "screens/settings/Drevik_SettingsVwCtrlr.hpp"
#include "screens/settings/MidiSettingSelectors.hpp"
#include "screens/settings/ParameterSettingPanels.hpp"
#include "screens/settings/SettingsKeySettingPanels.hpp"

namespace Drevik {

// The registry comes in by reference and is handed on unchanged, so all these classes land in the
// same one. A class added to this group needs its header included above and a line of its own
// here, placed after the class it derives from, to keep the base-first order the header promises.
void registerSettingsScreenClasses(UIKit::UIClassRegistry& registry) {
    Drevik_SettingsVwCtrlr::registerClass(registry);
    // This and the next two lines are the shared panel classes. They stay ahead of the single
    // panels, so a new panel goes anywhere below them.
    Drevik_SettingPanelView::registerClass(registry);
    Drevik_SettingPanelView_forParam::registerClass(registry);
    Drevik_SettingPanelView_forSettings::registerClass(registry);
    // Parameters and actions
    AllNoteOff_SettingPanelView::registerClass(registry);
    MasterVolume_SettingPanelView::registerClass(registry);
    MasterTranspose_SettingPanelView::registerClass(registry);
    MasterTune_SettingPanelView::registerClass(registry);
    MicroTuning_SettingPanelView::registerClass(registry);
    MaxPolyphony_SettingPanelView::registerClass(registry);
    AudioEngineVersion_SettingPanelView::registerClass(registry);
    AudioQuality_SettingPanelView::registerClass(registry);
    // Settings keys
    SyncMethod_SettingPanelView::registerClass(registry);
    Tempo_SettingPanelView::registerClass(registry);
    TimingShift_SettingPanelView::registerClass(registry);
    MidiChannel_SettingPanelView::registerClass(registry);
    MidiMappingTakeoverMode_SettingPanelView::registerClass(registry);
    SampleRate_SettingPanelView::registerClass(registry);
    AudioBufferSize_SettingPanelView::registerClass(registry);
    BackgroundAudio_SettingPanelView::registerClass(registry);
    UsePgListAsFctryForAUv3Host_SettingPanelView::registerClass(registry);
    IncludeArpSettingsInSoundFile_SettingPanelView::registerClass(registry);
    IncludeMidiMappingInSoundFile_SettingPanelView::registerClass(registry);
    IncludeMicroTuningInSoundFile_SettingPanelView::registerClass(registry);
    LinearKnobMode_SettingPanelView::registerClass(registry);
    KeyboardSize_SettingPanelView::registerClass(registry);
    KeyboardPianoStyle_SettingPanelView::registerClass(registry);
    KeyboardScrollPosition_SettingPanelView::registerClass(registry);
    MasterKbHoldMode_SettingPanelView::registerClass(registry);
    PopupInPluginMode_SettingPanelView::registerClass(registry);
    // MIDI and About
    UnusedMidiInPorts_SettingPanelView::registerClass(registry);
    BluetoothMidiDevices_SettingPanelView::registerClass(registry);
    MidiMapping_SettingPanelView::registerClass(registry);
    About_SettingPanelView::registerClass(registry);
    // The micro-tuning editor
    MicroTuningEditorVwCtrlr::registerClass(registry);
    MicroTuningEditorKeyContentVw::registerClass(registry);
    MicroTuningEditorKeyVw::registerClass(registry);
}

}  // namespace Drevik
