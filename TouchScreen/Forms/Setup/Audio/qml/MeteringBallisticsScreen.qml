import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0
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
    // Two panels side by side, each at most 420 wide, sharing what the page has: on a narrower
    // screen neither runs past its edge.
    readonly property real panelWidth: Math.min(420, (width - 48) / 2)

    Rectangle {
        id: ballistics
        objectName: "ballisticsPanel"
        x: 16; y: 16; width: screen.panelWidth; height: 420
        radius: 6; color: "#262d35"
        Label { x: 12; y: 8; text: "Ballistics Config"; color: "#ffffff"; font.pixelSize: 18 }
        Column {
            x: 12; y: 44; spacing: 14
            // The attack travels as a time word for 10 dB, the release as dB a frame, the peak hold
            // as frames: each shown through the interpreter in its own unit.
            ValueControl {
                objectName: "attackControl"
                label: "Attack"
                sliderWidth: screen.panelWidth - 60
                driver: screen.backend !== null ? screen.backend.attackValueDriver : null
                format: JVCCFormat.TIME_SEC
                decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
            }
            ValueControl {
                objectName: "releaseControl"
                label: "Release"
                sliderWidth: screen.panelWidth - 60
                driver: screen.backend !== null ? screen.backend.releaseValueDriver : null
                format: ProjectCCFormat.DB_PER_FRAME_TO_MS_PER_10DB
                decimalPlaces: JVCCFormat.TWO_DECIMAL_PLACES
            }
            ValueControl {
                objectName: "peakHoldControl"
                label: "Peak Hold"
                sliderWidth: screen.panelWidth - 60
                driver: screen.backend !== null ? screen.backend.peakholdValueDriver : null
                format: ProjectCCFormat.FRAMES_TO_TIME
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
        width: screen.panelWidth; height: 420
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
                        width: Math.min(200, screen.panelWidth - 180)
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData
                        color: "#d0d8e0"; font.pixelSize: 15
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        // Thresholds travel as gain words.
                        text: Interpreter.interpretValueAndUnits(screen.chromaticManager.meterThresholds[index],
                                                                 JVCCFormat.GAIN_OFFSET_DB,
                                                                 JVCCFormat.ONE_DECIMAL_PLACE, " ")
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
