import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import ValueInterpreter 1.0

// "Delay Units": the unit of input delays, of mix (and PAFL) delays, and the temperature that
// turns a delay into a length.
Popup {
    id: popup
    objectName: "Delay Form Options Popup"
    property var unitsBackend: null
    property bool mixSelected: false
    readonly property bool lengthShown: unitsBackend !== null
                                        && (mixSelected ? unitsBackend.mixUnitIsLength : unitsBackend.inputUnitIsLength)
    modal: true
    // The window's overlay spans both screens: over the middle of its own page instead.
    anchors.centerIn: parent
    background: Rectangle { color: "#2e343b"; radius: 6; border.color: "#5a6a7a" }
    width: 520
    height: 300

    ColumnLayout {
        anchors.fill: parent
        Label { text: "Delay Units"; font.pixelSize: 20; color: "#d0d8e0" }
        RowLayout {
            Label { text: "Input Delay Units"; color: "#d0d8e0"; Layout.preferredWidth: 200 }
            ComboBox {
                objectName: "Input Delay Units"
                // Wide enough for the longest unit's name.
                Layout.preferredWidth: 260
                enabled: !popup.mixSelected
                model: popup.unitsBackend !== null ? popup.unitsBackend.inputUnitsSelect.descriptions : null
                textRole: "qtVariant"
                currentIndex: popup.unitsBackend !== null ? popup.unitsBackend.inputUnitsSelect.currentIndex : -1
                onActivated: popup.unitsBackend.inputUnitsSelect.setCurrentIndex(index)
            }
        }
        RowLayout {
            Label { text: "Mix/PAFL Delay Units"; color: "#d0d8e0"; Layout.preferredWidth: 200 }
            ComboBox {
                objectName: "Mix/PAFL Delay Units"
                // Wide enough for the longest unit's name.
                Layout.preferredWidth: 260
                enabled: popup.mixSelected
                model: popup.unitsBackend !== null ? popup.unitsBackend.mixUnitsSelect.descriptions : null
                textRole: "qtVariant"
                currentIndex: popup.unitsBackend !== null ? popup.unitsBackend.mixUnitsSelect.currentIndex : -1
                onActivated: popup.unitsBackend.mixUnitsSelect.setCurrentIndex(index)
            }
        }
        RowLayout {
            Label { text: "Temperature"; color: "#d0d8e0"; Layout.preferredWidth: 200 }
            SpinBox {
                objectName: "Temperature"
                enabled: popup.lengthShown
                from: -20
                to: 40
                // Whole degrees: the word is 0x8000 plus 256 per degree.
                value: popup.unitsBackend !== null
                       ? Math.round((popup.unitsBackend.temperatureDriver.networkValue - 32768) / 256) : 20
                onValueModified: popup.unitsBackend.temperatureDriver.networkValue = 32768 + value * 256
                // In whole degrees with their unit, as the interpreter writes the word.
                textFromValue: function(value) {
                    return Interpreter.interpretValueAndUnits(32768 + value * 256, JVCCFormat.TEMP_C,
                                                              JVCCFormat.NO_DECIMAL_PLACES, " ")
                }
            }
        }
    }
}
