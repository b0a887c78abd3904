import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0
import UIManager 1.0
import ValueInterpreter 1.0
import "qrc:/qml/Trelon"

// The talkback source and its processing: dim PAFL, what feeds the talkback input (a list of
// source kinds and, where the kind has several, which one), the chosen socket's preamp while it has
// one, and the talkback high-pass filter, drawn on its graph, with the trim meter. Every control but
// "Cancel" needs the user's audio permission; without it the graph is covered.
Item {
    id: page
    objectName: "talkbackSettingsForm"
    property var backend: null
    readonly property string helpTag: "TalkbackSourceSelect"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    readonly property bool permitted: backend !== null && backend.havePermission
    readonly property var sockets: UI.socketManager
    readonly property var patching: backend !== null ? backend.patchingManager : null
    readonly property var socket: backend !== null ? backend.currentSocket : null
    // The page's own choice, until applied.
    property int chosenType: 0
    property int chosenIndex: 0
    readonly property var chosenList: listOf(chosenType)
    readonly property int chosenCount: chosenList !== null && chosenList !== undefined ? chosenList.count : 0
    readonly property var chosenEntry: chosenCount > 0 && chosenIndex < chosenCount ? entryAt(chosenList, chosenIndex) : null
    readonly property var chosenPoint: chosenEntry === null ? null
                                       : chosenEntry.audioSendPoint !== undefined ? chosenEntry.audioSendPoint : null
    readonly property var currentPoint: backend !== null && backend.talkbackReceivePoint !== null
                                        ? backend.talkbackReceivePoint.audioSendPoint : null
    readonly property bool changed: chosenPoint !== currentPoint
    // The chosen entry is a socket (not a muted point or an FX output).
    readonly property bool chosenSocket: chosenEntry !== null && chosenType >= 1 && chosenType <= 5
    readonly property bool padded: backend !== null && backend.padDriver.value

    function listOf(type) {
        switch (type) {
        case 0: return patching !== null ? patching.mutedSendPoints : null
        case 1: return sockets !== null ? sockets.localInputSockets : null
        case 2: return sockets !== null ? sockets.usbInputSockets : null
        case 3: return sockets !== null ? sockets.pzInputSockets : null
        case 4: return sockets !== null ? sockets.ioPort1InputSockets : null
        case 5: return sockets !== null ? sockets.ioPort2InputSockets : null
        case 6: return UI.fxOutputModel !== null ? UI.fxOutputModel.fxOutputs : null
        }
        return null
    }
    function entryAt(list, row) {
        if (list.get !== undefined)
            return list.get(row)
        return null
    }
    function restore() {
        if (backend === null)
            return
        chosenType = backend.currentSourceType
        chosenIndex = Math.max(0, backend.currentSourceIndex)
    }
    onBackendChanged: restore()
    Component.onCompleted: restore()
    Connections {
        target: page.backend
        function onCurrentSourceTypeChanged() { page.restore() }
        function onCurrentSourceIndexChanged() { page.restore() }
    }

    Column {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        Rectangle {
            objectName: "talkbackGeneralPanel"
            width: parent.width
            height: 70
            color: "#1c2228"
            border.color: "#3a4450"
            PanelTitle { objectName: "talkbackGeneralTitle"; text: "General" }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: 10
                x: 12
                spacing: 16
                Label { text: "Enable Dim PAFL on Talkback"; color: "#e0e8f0"; font.pixelSize: 18 }
                Button {
                    objectName: "talkbackDimPAFL"
                    readonly property var driver: page.backend !== null ? page.backend.dimPAFLonTalkbackDriver : null
                    width: 100
                    text: checked ? "ON" : "OFF"
                    checkable: true
                    checked: driver !== null && driver.value
                    enabled: page.permitted
                    onClicked: {
                        checked = Qt.binding(function() { return driver !== null && driver.value })
                        driver.value = !driver.value
                    }
                }
            }
        }

        Rectangle {
            objectName: "talkbackSourcePanel"
            width: parent.width
            height: 90
            color: "#1c2228"
            border.color: "#3a4450"
            PanelTitle { objectName: "talkbackSourceTitle"; text: "Source Select" }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: 10
                x: 12
                spacing: 16
                ComboBox {
                    objectName: "talkbackSourceList"
                    width: 220
                    enabled: page.permitted
                    model: ["Unassigned", "Local Input", "USB", "Ulvrin", "IO Port 1", "IO Port 2", "Rack FX"]
                    currentIndex: page.chosenType
                    onActivated: { page.chosenType = index; page.chosenIndex = 0 }
                }
                SpinBox {
                    objectName: "talkbackSourceIndex"
                    visible: page.chosenCount > 1
                    enabled: page.permitted
                    from: 0
                    to: Math.max(0, page.chosenCount - 1)
                    value: page.chosenIndex
                    onValueModified: page.chosenIndex = value
                    textFromValue: function(value) {
                        var entry = page.chosenCount > value ? page.entryAt(page.chosenList, value) : null
                        return entry !== null && entry.reallyShortNameMono !== undefined ? entry.reallyShortNameMono
                                                                                         : String(value + 1)
                    }
                }
                Label {
                    objectName: "talkbackSourceKind"
                    text: page.chosenType === 6 ? "FX Output" : "Socket"
                    visible: page.chosenCount > 1
                    color: "#c0c8d0"
                }
                // What the chosen socket is: a surface digital output, a USB socket, or missing.
                Label {
                    objectName: "talkbackSourceAES"
                    text: "AES"
                    visible: page.chosenSocket && page.chosenEntry.IsSurfaceDigitalOut === true
                    color: "#e0e8f0"
                }
                Label {
                    objectName: "talkbackSourceUSB"
                    text: "USB"
                    visible: page.chosenSocket && page.chosenType === 2
                    color: "#e0e8f0"
                }
                Label {
                    objectName: "talkbackSourceMissing"
                    text: "\u2716"
                    visible: page.chosenSocket && page.chosenEntry.Exists === false
                    color: "#e02020"
                    font.pixelSize: 18
                }
                Button {
                    objectName: "talkbackApply"
                    text: "Apply"
                    enabled: page.permitted && page.changed
                    onClicked: page.backend.apply(page.chosenPoint)
                }
                Button {
                    objectName: "talkbackCancel"
                    text: "Cancel"
                    enabled: page.changed
                    onClicked: page.restore()
                }
            }
        }

        Rectangle {
            objectName: "talkbackPreampPanel"
            width: parent.width
            height: 110
            visible: page.socket !== null && page.socket.HasPreamp
            color: "#1c2228"
            border.color: "#3a4450"
            PanelTitle { objectName: "talkbackPreampTitle"; text: "Talkback Source Preamp" }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: 10
                x: 12
                spacing: 16
                Label {
                    text: "Scene Recall"
                    color: "#c0c8d0"
                    visible: page.socket !== null && page.socket.hasSafe
                    anchors.verticalCenter: parent.verticalCenter
                }
                Button {
                    objectName: "talkbackSceneSafe"
                    readonly property var driver: page.backend !== null ? page.backend.sceneSafeDriver : null
                    text: "Safe"
                    visible: page.socket !== null && page.socket.hasSafe
                    checkable: true
                    checked: driver !== null && driver.value
                    enabled: page.permitted
                    onClicked: {
                        checked = Qt.binding(function() { return driver !== null && driver.value })
                        driver.value = !driver.value
                    }
                }
                Button {
                    objectName: "talkback48V"
                    readonly property var driver: page.backend !== null ? page.backend.phantom48VDriver : null
                    text: "48V (Hold)"
                    checked: driver !== null && driver.value
                    enabled: page.permitted
                    onPressAndHold: driver.value = !driver.value
                }
                Button {
                    objectName: "talkbackPad"
                    readonly property var driver: page.backend !== null ? page.backend.padDriver : null
                    text: "Pad"
                    checkable: true
                    checked: driver !== null && driver.value
                    enabled: page.permitted
                    onClicked: {
                        checked = Qt.binding(function() { return driver !== null && driver.value })
                        driver.value = !driver.value
                    }
                }
                // The preamp's gain less the pad's 20 dB while the pad is in, as every preamp gain of
                // the program reads.
                ValueControl {
                    objectName: "talkbackGain"
                    label: "Gain"
                    sliderWidth: 150
                    enabled: page.permitted
                    driver: page.backend !== null ? page.backend.gainDriver : null
                    format: page.padded ? JVCCFormat.PADDED_GAIN_OFFSET_DB : JVCCFormat.GAIN_OFFSET_DB
                    decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
                }
                ValueControl {
                    objectName: "talkbackTrim"
                    label: "Trim"
                    sliderWidth: 150
                    enabled: page.permitted
                    driver: page.backend !== null ? page.backend.trimDriver : null
                    format: JVCCFormat.GAIN_OFFSET_DB
                    decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
                }
            }
        }

        Rectangle {
            objectName: "talkbackHPFPanel"
            width: parent.width
            height: 200
            color: "#1c2228"
            border.color: "#3a4450"
            PanelTitle { objectName: "talkbackHPFTitle"; text: "HPF" }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: 10
                x: 12
                spacing: 16
                // The filter's one band over 20 Hz to 2 kHz, no combined curve.
                Item {
                    width: 360
                    height: 160
                    PEQ {
                        id: hpfGraph
                        objectName: "talkbackHPFGraph"
                        anchors.fill: parent
                        lowFrequencyWord: 10699
                        highFrequencyWord: 41314
                        gainRangeMin: -25
                        gainRangeMax: 6
                        drawCombinedCurve: false
                        fillCombinedCurve: false
                        bandList: [ HPFQmlBand { addToCombined: false; bandColour: "#3ce63c" } ]
                        driver: page.backend !== null ? page.backend.hpfGraph : null
                    }
                    Rectangle {
                        objectName: "talkbackHPFGraphBlocker"
                        anchors.fill: parent
                        visible: !page.permitted
                        color: "#a0000000"
                        MouseArea { anchors.fill: parent }
                    }
                }
                Rectangle {
                    objectName: "talkbackTrimMeter"
                    readonly property var driver: page.backend !== null ? page.backend.trimMeterDriver : null
                    width: 21
                    height: 160
                    color: "#101418"
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: parent.height * (parent.driver !== null ? parent.driver.value : 0)
                        color: "#40a060"
                    }
                }
                Button {
                    id: hpfIn
                    objectName: "talkbackHPFIn"
                    // The style's label elided the short word to nothing at a fractional screen scale.
                    contentItem: ControlName {
                        control: hpfIn
                        horizontalAlignment: Text.AlignHCenter
                        color: hpfIn.palette.buttonText
                    }
                    readonly property var driver: page.backend !== null ? page.backend.hpfInDriver : null
                    text: driver !== null && driver.value ? "Out" : "In"
                    enabled: page.permitted
                    onClicked: driver.value = !driver.value
                }
                ValueControl {
                    objectName: "talkbackHPFFreq"
                    label: "Freq"
                    sliderWidth: 260
                    enabled: page.permitted
                    driver: page.backend !== null ? page.backend.hpfFreqDriver : null
                    format: JVCCFormat.FREQ_HZ
                }
            }
        }
    }

    // A panel's title at its top left.
    component PanelTitle: Label {
        x: 10
        y: 4
        color: "#ffffff"
        font.pixelSize: 15
        font.bold: true
    }
}
