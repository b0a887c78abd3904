import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0
import "qrc:/qml/Trelon"

// The signal generator's own controls in a row: type, level, frequency (only for a sine and
// band-pass noise), the output meter and mute. Bound to the one settings back end the UI manager
// holder keeps, so the Setup screen and the RTA page show the same values. Every control needs
// the user's audio permission.
Row {
    id: controls
    objectName: "sigGenControls"
    // The UI manager holder's sigGenSettingsBackend.
    property var backend: null
    readonly property bool permitted: backend !== null && backend.havePermission
    readonly property var typeDriver: backend !== null ? backend.signalTypeDriver : null
    // Sine 0 and band-pass noise 3 have a frequency.
    readonly property bool frequencyShown: typeDriver !== null && (typeDriver.value === 0 || typeDriver.value === 3)
    spacing: 16
    height: 150

    Column {
        spacing: 4
        Label { text: "Signal Type"; color: "#c0c8d0"; font.pixelSize: 16 }
        ComboBox {
            objectName: "SigGen Settings Type Select"
            width: 220
            enabled: controls.permitted
            model: ["Sine", "White Noise", "Pink Noise", "Band Pass Noise"]
            currentIndex: controls.typeDriver !== null ? controls.typeDriver.currentIndex : -1
            onActivated: controls.typeDriver.currentIndex = index
        }
    }
    // The level is a gain word whose bottom is off (sent as 0, shown "-Inf"); the frequency a
    // frequency word, in Hz or kHz as the interpreter writes it.
    ValueControl {
        objectName: "sigGenLevel"
        label: "Level"
        sliderWidth: 200
        enabled: controls.permitted
        driver: controls.backend !== null ? controls.backend.levelDriver : null
        // The bottom of the range is off, whichever word the driver holds for it.
        word: driver !== null && driver.networkValue > driver.min ? driver.networkValue : 0
        format: JVCCFormat.GAIN_OFFSET_DB
        decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
    }
    ValueControl {
        objectName: "sigGenFrequency"
        label: "Frequency"
        sliderWidth: 200
        visible: controls.frequencyShown
        enabled: controls.permitted
        driver: controls.backend !== null ? controls.backend.freqDriver : null
        format: JVCCFormat.FREQ_HZ
        decimalPlaces: JVCCFormat.NO_DECIMAL_PLACES
    }
    Rectangle {
        objectName: "sigGenMeter"
        readonly property var driver: controls.backend !== null ? controls.backend.outputMeterDriver : null
        width: 21
        height: 130
        color: "#101418"
        border.color: "#3a4450"
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.height * (parent.driver !== null ? parent.driver.value : 0)
            color: "#40a060"
        }
    }
    Button {
        objectName: "sigGenMute"
        readonly property var driver: controls.backend !== null ? controls.backend.muteSwitchDriver : null
        width: 100
        height: 56
        text: "Mute"
        checkable: true
        checked: driver !== null && driver.value
        enabled: controls.permitted
        palette.button: checked ? "#c03030" : "#4a5058"; palette.dark: "#c03030"
        palette.buttonText: "#ffffff"
        onClicked: {
            checked = Qt.binding(function() { return driver !== null && driver.value })
            driver.value = !driver.value
        }
    }
}
