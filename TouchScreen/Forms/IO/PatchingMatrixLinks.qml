import QtQml 2.15
import UIManager 1.0

// The connections every patch matrix page makes for its matrix: the configuration changes of the
// I/O page's back end (the holder's, until a back end relays them) and the radio-mode preference.
QtObject {
    id: links
    property var matrix: null
    property var ioFormBackend: null
    readonly property var configurationSource: ioFormBackend !== null && ioFormBackend.mixerConfigurationChanged !== undefined
                                               ? ioFormBackend : UI
    property Connections configuration: Connections {
        target: links.configurationSource
        ignoreUnknownSignals: true
        function onMixerConfigurationChanged() { links.matrix.mixerConfigurationChanged() }
        function onInputConfigurationChanged() { links.matrix.inputConfigurationChanged() }
    }
    property Connections radio: Connections {
        target: UI.preferences
        ignoreUnknownSignals: true
        function onIoRadioModeChanged(value) { links.matrix.radioModeChanged(value) }
    }
}
