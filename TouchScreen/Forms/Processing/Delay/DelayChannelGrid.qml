import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"

// Eight cells a row over a family's delay cells: the channel's names, the delay's value control in
// the page's unit (a length through the speed of sound), whose slider sets it, and the in/out
// switch. The selected channel's cell is brought to the middle of the view.
Flickable {
    id: view
    objectName: "DelayChannelGrid"
    property var family: null
    property var unitsBackend: null
    property bool mixUnits: false
    // A popup covers the grid: the selected cell gives up the screen's rotary meanwhile.
    property bool covered: false
    readonly property bool permitted: family !== null && family.hasPermission
    readonly property real cellWidth: width / 8
    readonly property real cellHeight: 210
    readonly property int unitType: unitsBackend === null ? JVCCFormat.DONT_INTERPRET
                                    : (mixUnits ? unitsBackend.mixJVCCType : unitsBackend.inputJVCCType)
    readonly property bool unitIsLength: unitsBackend !== null
                                         && (mixUnits ? unitsBackend.mixUnitIsLength : unitsBackend.inputUnitIsLength)
    clip: true
    contentWidth: width
    contentHeight: cells.height

    NumberAnimation { id: scroll; target: view; property: "contentY"; duration: 400 }
    function centre() {
        if (family === null || family.channel === null)
            return
        for (var i = 0; i < cellRepeater.count; ++i) {
            var cell = cellRepeater.itemAt(i)
            if (cell !== null && cell.cellChannel === family.channel) {
                var target = cell.y + cellHeight / 2 - height / 2
                scroll.to = Math.max(0, Math.min(target, contentHeight - height))
                scroll.restart()
                return
            }
        }
    }
    onFamilyChanged: centre()
    Connections {
        target: view.family
        function onChannelChanged() { view.centre() }
    }

    Flow {
        id: cells
        width: view.width
        Repeater {
            id: cellRepeater
            model: view.family !== null ? view.family.channelDelayObjects : null
            Rectangle {
                objectName: "Delay Cell " + index
                readonly property var cellChannel: qtObject.channel
                readonly property bool selected: view.family !== null && view.family.channel === cellChannel
                // Connected to the screen's rotary while selected and not covered.
                readonly property bool rotaryLinked: selected && !view.covered
                Binding {
                    target: qtObject
                    property: "rotaryLinked"
                    value: rotaryLinked
                }
                width: view.cellWidth
                height: view.cellHeight
                color: selected ? "#2a3440" : "#1a2028"
                border.color: selected ? "#f0c040" : "#30383f"
                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 4
                    Label {
                        objectName: "Delay Short Name"
                        text: cellChannel !== null ? cellChannel.shortName : ""
                        color: "#d0d8e0"
                    }
                    Label {
                        objectName: "Delay Channel Name"
                        text: cellChannel !== null ? cellChannel.name : ""
                        color: "#a0a8b0"
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                    ValueControl {
                        objectName: "Delay"
                        label: "Delay"
                        Layout.alignment: Qt.AlignHCenter
                        enabled: view.permitted
                        driver: qtObject.delayDriver
                        sliderWidth: view.cellWidth - 24
                        valueMinimumWidth: view.cellWidth - 8
                        format: view.unitType
                        decimalPlaces: JVCCFormat.TWO_DECIMAL_PLACES
                        // A length goes through the speed of sound.
                        exponent: view.unitIsLength ? view.unitsBackend.speedOfSound : NaN
                    }
                    Button {
                        objectName: "Delay In Button"
                        checkable: true
                        // The switch is the bypass: false is in.
                        checked: !qtObject.inOutSwitchDriver.value
                        text: qtObject.inOutSwitchDriver.value ? "Out" : "In"
                        enabled: view.permitted
                        onClicked: qtObject.inOutSwitchDriver.value = !qtObject.inOutSwitchDriver.value
                    }
                }
            }
        }
    }
}
