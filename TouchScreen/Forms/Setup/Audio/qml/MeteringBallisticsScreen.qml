import QtQuick 2.15
import QtQuick.Controls 2.15
import ValueInterpreter 1.0
import "qrc:/qml/Trelon"

// The metering setup page: how the meters rise, fall and hold their peaks ("Ballistics Config"),
// with the peak-hold reset and the library; beside it the chromatic meters' bands, which are the
// chromatic meter manager's.
Rectangle {
    id: screen
    objectName: "meteringBallisticsScreen"

    property var backend: null
    // The chromatic meter manager, or null.
    property var chromaticManager: null
    readonly property string helpTag: "MeteringBallistics"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }

    color: "#1c2228"

    // A time word in seconds: 11/65536 of a decade a step from a microsecond.
    function wordToSeconds(word) {
        return word === 0 ? 0 : Math.pow(10, (word - 1) * 11 / 65536) * 1e-6
    }

    component BallisticsControl: Column {
        property alias title: heading.text
        property var driver: null
        property string valueText: ""
        property string controlName: ""
        spacing: 6
        Label { id: heading; color: "#d0d8e0"; font.pixelSize: 15 }
        Slider {
            objectName: parent.controlName
            width: 360
            enabled: parent.driver !== null
            from: parent.driver !== null ? parent.driver.min : 0
            to: parent.driver !== null ? parent.driver.max : 1
            stepSize: 1
            value: parent.driver !== null ? parent.driver.networkValue : 0
            onMoved: parent.driver.networkValue = Math.round(value)
        }
        Label { objectName: parent.controlName + "Text"; text: parent.valueText; color: "#ffffff"; font.pixelSize: 16 }
    }

    Rectangle {
        id: ballistics
        objectName: "ballisticsPanel"
        x: 16; y: 16; width: 420; height: 420
        radius: 6; color: "#262d35"
        Label { x: 12; y: 8; text: "Ballistics Config"; color: "#ffffff"; font.pixelSize: 18 }
        Column {
            x: 12; y: 44; spacing: 14
            BallisticsControl {
                title: "Attack"
                controlName: "attackControl"
                driver: screen.backend !== null ? screen.backend.attackValueDriver : null
                valueText: driver !== null ? screen.wordToSeconds(driver.networkValue).toFixed(1) + " s" : ""
            }
            BallisticsControl {
                title: "Release"
                controlName: "releaseControl"
                driver: screen.backend !== null ? screen.backend.releaseValueDriver : null
                valueText: driver !== null ? Interpreter.interpretValueAndUnits(driver.networkValue, 30, 0) : ""
            }
            BallisticsControl {
                title: "Peak Hold"
                controlName: "peakHoldControl"
                driver: screen.backend !== null ? screen.backend.peakholdValueDriver : null
                valueText: driver === null ? "" : driver.networkValue >= 500 ? "Inf"
                                                : Interpreter.interpretValueAndUnits(driver.networkValue, 31, 0)
            }
            Row {
                spacing: 12
                Button {
                    objectName: "Metering Ballistics Peak Hold Reset Button"
                    text: "Peak Hold\nReset"
                    enabled: screen.backend !== null
                    onClicked: screen.backend.buttonPeakHoldResetTouched()
                }
                Button {
                    objectName: "Metering Ballistics Library Button"
                    text: "Library"
                    enabled: screen.backend !== null
                    onClicked: library.open()
                }
            }
        }
    }

    // The chromatic meters' bands: name, colour and threshold of each.
    Rectangle {
        id: chromatic
        objectName: "chromaticMeterPanel"
        anchors.left: ballistics.right; anchors.leftMargin: 16; y: 16
        width: 420; height: 420
        radius: 6; color: "#262d35"
        Label { x: 12; y: 8; text: "Chromatic Meters"; color: "#ffffff"; font.pixelSize: 18 }
        Column {
            x: 12; y: 44; spacing: 10
            Repeater {
                model: screen.chromaticManager !== null ? screen.chromaticManager.meterLabels : []
                delegate: Row {
                    spacing: 12
                    Rectangle {
                        objectName: "chromaticBand" + index
                        width: 40; height: 40; radius: 20
                        color: screen.chromaticManager.meterColors[index] || "black"
                        border.color: "#b4b4b4"; border.width: 3
                    }
                    Label {
                        width: 200
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData
                        color: "#d0d8e0"; font.pixelSize: 15
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        // Thresholds travel as gain words: 256 steps a dB from 0x8000.
                        text: ((screen.chromaticManager.meterThresholds[index] - 32768) / 256).toFixed(1) + " dB"
                        color: "#ffffff"; font.pixelSize: 15
                    }
                }
            }
        }
    }

    Popup {
        id: library
        objectName: "meteringLibraryPopup"
        anchors.centerIn: parent
        modal: true
        width: 360; height: 120
        background: Rectangle { color: "#2e343b"; radius: 6 }
        Label {
            text: screen.backend !== null && screen.backend.libraryPopupBackend !== null
                  ? screen.backend.libraryPopupBackend.title : ""
            color: "#ffffff"; font.pixelSize: 16
        }
    }
}
