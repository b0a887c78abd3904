import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0
import Trelon 1.0
import ValueInterpreter 1.0
import "qrc:/qml/Trelon"

// The "PAFL" page: the bus being edited (applied 2 s after the last change) and its options, its
// external input (source, apply and cancel, talk to PAFL, trim, meters and a socket's preamp), its
// delay and PFL trim, and the gains from each leg of its target mix. Every control is a driver of
// the back end; the back end decides what shows.
Rectangle {
    id: page
    objectName: "paflScreen"
    property var backend: null
    readonly property string helpTag: "PAFL"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    readonly property bool inRange: backend !== null && backend.paflNumberInRange
    readonly property int paflCount: UI.paflManager !== null && UI.paflManager.pafls !== undefined
                                     ? UI.paflManager.pafls.count : 2
    color: "#1c2228"

    component Panel: Rectangle {
        property alias title: caption.text
        default property alias content: body.data
        width: body.childrenRect.width + 20; height: body.childrenRect.height + 50
        color: "#262e36"; border.color: "#3a4450"; radius: 4
        Label { id: caption; x: 10; y: 6; color: "#ffffff"; font.pixelSize: 16 }
        Column { id: body; x: 10; y: 34; spacing: 6 }
    }
    // An on/off button over a switch driver; inverted shows ON while the driver is off.
    component OnOff: Row {
        id: onOff
        property var driver: null
        property string label
        // The button's object name.
        property string name
        property bool inverted: false
        readonly property bool on: driver !== null && (inverted ? !driver.value : driver.value)
        spacing: 8
        Label { width: 150; text: onOff.label; color: "#d0d8e0"; font.pixelSize: 14; anchors.verticalCenter: parent.verticalCenter }
        Button {
            id: onOffButton
            objectName: onOff.name
            width: 70; height: 34
            text: onOff.on ? "ON" : "OFF"
            checked: onOff.on
            enabled: onOff.driver !== null
            onClicked: page.backend.toggle(onOff.driver)
            palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"
            palette.buttonText: "white"
            // A plain centred label: the style's own sized "ON" to a fraction under its width at
            // some scales and elided it.
            contentItem: Label {
                text: onOffButton.text; font: onOffButton.font; color: "white"
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            }
        }
    }
    // A value with steps over a continuous driver.
    component Stepper: Row {
        id: stepper
        property var driver: null
        property string label
        // Each stepper says how its number reads: a PAFL number from 1, a source by its bus or FX output.
        property string text
        property int step: 1
        spacing: 4
        Label { width: Math.max(90, implicitWidth); text: stepper.label; color: "#d0d8e0"; font.pixelSize: 14; anchors.verticalCenter: parent.verticalCenter }
        Button {
            objectName: stepper.objectName + " Down"
            width: 34; height: 30; text: "-"
            onClicked: stepper.driver.setNetworkValue(Math.max(stepper.driver.min, stepper.driver.networkValue - stepper.step))
        }
        Label {
            objectName: stepper.objectName + " Value"
            width: 90; horizontalAlignment: Text.AlignHCenter
            text: stepper.text; color: "#ffffff"; font.pixelSize: 14; anchors.verticalCenter: parent.verticalCenter
        }
        Button {
            objectName: stepper.objectName + " Up"
            width: 34; height: 30; text: "+"
            onClicked: stepper.driver.setNetworkValue(Math.min(stepper.driver.max, stepper.driver.networkValue + stepper.step))
        }
    }

    // The external input's chosen source: the list's value (an eSourceSelection) and number (from 1).
    readonly property var sourceList: backend !== null ? backend.socketSourceListDriver : null
    readonly property int sourceValue: sourceList !== null ? sourceList.value : 0
    readonly property int sourceNumber: backend !== null ? backend.sourceNumberDriver.networkValue : 1
    // The main's number as its buses are named in the main mix mode: LCR and LCR+ have an LR pair
    // and a centre, LRM and the mono sum an LR pair and a mono bus, LR the pair alone.
    function sourceNumberText() {
        if (sourceValue !== 13 || backend === null)
            return String(sourceNumber)
        var mode = backend.mainMixModeInt
        if (mode === 4 || mode === 6)
            return sourceNumber + (sourceNumber === 1 ? " (LR)" : sourceNumber === 2 ? " (C)" : "")
        if (mode === 2 || mode === 3)
            return sourceNumber + (sourceNumber === 1 ? " (LR)" : sourceNumber === 2 ? " (M)" : "")
        if (mode === 1 && sourceNumber === 1)
            return "1 (LR) "
        return String(sourceNumber)
    }
    // The mix output the number picks, from the touch screen's mix-output model of the chosen kind:
    // one row per mono mix, two (left and right) per stereo one, the main's legs in order (its LR
    // pair first); null for a source that is no mix output.
    readonly property var sourceMixOutput: {
        var models = UI.mixOutputsModels
        if (models === null || models === undefined)
            return null
        var model = ({ 9: models.monoGroupModel, 10: models.stereoGroupModel, 11: models.monoAuxModel,
                       12: models.stereoAuxModel, 13: models.mainModel, 14: models.monoMatrixModel,
                       15: models.stereoMatrixModel })[sourceValue]
        if (model === undefined || model === null)
            return null
        var stereo = sourceValue === 10 || sourceValue === 12 || sourceValue === 15
        var row = sourceValue === 13 ? (sourceNumber > 1 ? sourceNumber : 0)
                : stereo ? 2 * (sourceNumber - 1) : sourceNumber - 1
        return row >= 0 && row < model.mixOutputs.count ? model.mixOutputs.get(row) : null
    }
    readonly property bool sourceIsMix: sourceValue >= 9 && sourceValue <= 15

    // A gain word as the interpreter writes it: "-Inf" for off, else dB with one decimal.
    function dB(driver) {
        return driver !== null ? Interpreter.interpretValueAndUnits(driver.networkValue, JVCCFormat.GAIN_OFFSET_DB,
                                                                    JVCCFormat.ONE_DECIMAL_PLACE, " ") : ""
    }

    Row {
        // Greyed without the user's permission.
        enabled: page.backend !== null && page.backend.havePermission
        x: 12; y: 12; spacing: 12
        Column {
            spacing: 12
            Panel {
                title: "PAFL Settings"
                Row {
                    spacing: 6
                    Stepper {
                        objectName: "PAFL Number"
                        label: "PAFL Number"
                        driver: page.backend !== null ? page.backend.paflNumberDriver : null
                        text: driver !== null ? String(driver.networkValue + 1) : ""
                    }
                    Label {
                        objectName: "PAFL Number Out Of Range"
                        visible: page.backend !== null && page.backend.paflNumberDriver.networkValue >= page.paflCount
                        text: "\u2716"; color: "#e02020"; font.pixelSize: 18
                    }
                }
                OnOff { name: "PAFL Mix Follows Mix PAFL Button"; label: "Mix Follows Mix PAFL"
                        driver: page.backend !== null ? page.backend.mixFollowsMixPAFLDriver : null }
                OnOff { name: "PAFL Mix Follows Input PAFL Button"; label: "Mix Follows Input PAFL"
                        driver: page.backend !== null ? page.backend.mixFollowsInputPAFLDriver : null }
                OnOff { name: "PAFL Sel Follows PAFL Button"; label: "Sel Follows PAFL"
                        driver: page.backend !== null ? page.backend.selFollowsPAFLDriver : null }
                OnOff { name: "PAFL Additive Mode Button"; label: "Additive Mode"; visible: page.inRange
                        driver: page.backend !== null ? page.backend.additiveModeDriver : null }
                OnOff { name: "PAFL Output AFL Button"; label: "Output AFL"; visible: page.inRange
                        driver: page.backend !== null ? page.backend.outputAFLDriver : null }
                OnOff { name: "PAFL Input AFL Button"; label: "Input AFL"; visible: page.inRange
                        driver: page.backend !== null ? page.backend.inputAFLDriver : null }
            }
            Panel {
                title: "Delay / Trim"
                // The delay in the mix delay units: a length goes through the speed of sound.
                ValueControl {
                    objectName: "PAFL Delay"; label: "Delay"; visible: page.inRange
                    adjuster: "steps"; step: 48
                    driver: page.backend !== null ? page.backend.delayDriver : null
                    readonly property var units: page.backend !== null ? page.backend.unitsBackend : null
                    format: units !== null ? units.mixJVCCType : ProjectCCFormat.DELAY_TIME_MS_96K
                    decimalPlaces: JVCCFormat.TWO_DECIMAL_PLACES
                    exponent: units !== null && units.mixUnitIsLength ? units.speedOfSound : NaN
                }
                ValueControl {
                    objectName: "PFL Trim"; label: "PFL Trim"; visible: page.inRange
                    adjuster: "steps"; step: 128
                    driver: page.backend !== null ? page.backend.pflTrimDriver : null
                    format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
                }
            }
        }
        Column {
            spacing: 12
            visible: page.backend !== null && page.backend.fullPAFL
            Panel {
                title: "Ext Ip To PAFL Source"
                OnOff { name: "Ext Ip to PAFL On Off Button"; label: "Ext Ip Talk To PAFL"; inverted: true
                        driver: page.backend !== null ? page.backend.extIpTalkToPAFLDriver : null }
                ComboBox {
                    objectName: "Ext Ip Source List"
                    width: 230
                    model: page.backend !== null ? page.backend.socketSourceListDriver.descriptions.list() : []
                    currentIndex: page.backend !== null ? page.backend.socketSourceListDriver.currentIndex : -1
                    onActivated: page.backend.socketSourceListDriver.currentIndex = index
                }
                Stepper {
                    objectName: "Ext Ip Source Number"
                    label: page.backend !== null ? page.backend.sourceNumberWidgetLabel : ""
                    visible: page.backend !== null && page.backend.sourceNumberWidgetVisible
                    driver: page.backend !== null ? page.backend.sourceNumberDriver : null
                    text: page.sourceNumberText()
                }
                // Under the number, the name of the mix output it picks; a red cross where that mix
                // output has no channel in the mixer configuration.
                Row {
                    visible: page.sourceIsMix && page.backend !== null && page.backend.sourceNumberWidgetVisible
                    spacing: 6
                    Label {
                        objectName: "Ext Ip Source Name"
                        width: 200
                        horizontalAlignment: Text.AlignHCenter
                        text: page.sourceMixOutput !== null && page.sourceMixOutput.channel !== null
                              ? page.sourceMixOutput.channel.name : ""
                        color: "#ffffff"; font.pixelSize: 14
                    }
                    Label {
                        objectName: "Ext Ip Source Missing"
                        visible: page.sourceMixOutput === null || page.sourceMixOutput.channel === null
                        text: "\u2716"; color: "#e02020"; font.pixelSize: 18
                    }
                }
                Stepper {
                    objectName: "Ext Ip Source FX Unit"
                    label: "FX Output"
                    visible: page.backend !== null && page.backend.sourceNumberFxUnitWidgetVisible
                    driver: page.backend !== null ? page.backend.sourceNumberDriver : null
                    text: driver !== null ? "FX Unit " + driver.networkValue + " OP 1/2" : ""
                }
                Label {
                    objectName: "Ext Ip Source Suffix"
                    visible: page.backend !== null && page.backend.sourceNumberWidgetSuffixVisible
                    text: page.backend !== null ? page.backend.sourceNumberWidgetSuffix : ""
                    color: "#d0d8e0"
                }
                Row {
                    spacing: 8
                    Button { objectName: "Ext Ip to PAFL Apply Button"; text: "Apply"; width: 100
                             enabled: page.backend !== null && page.backend.applyButtonEnabled
                             onClicked: page.backend.applyButtonTouched() }
                    Button { objectName: "Ext Ip to PAFL Cancel Button"; text: "Cancel"; width: 100
                             enabled: page.backend !== null && page.backend.cancelButtonEnabled
                             onClicked: page.backend.cancelButtonTouched() }
                }
            }
            Panel {
                objectName: "Ext Ip Preamp Panel"
                title: page.backend !== null ? page.backend.extIpPreampPanelTitle : ""
                // Without a source it holds nothing and is not drawn as an empty box.
                visible: page.backend !== null && page.backend.extIpPreampPanelVisible
                         && (page.backend.extIpTrimWidgetVisible || page.backend.extIpMeterVisible
                             || page.backend.extIpGainWidgetVisible)
                OnOff { name: "Ext Ip to PAFL Phantom Power Button"; label: "48V (Hold)"
                        visible: page.backend !== null && page.backend.extIP48VSwitchVisible
                        driver: page.backend !== null ? page.backend.extIp48VDriver : null }
                // The preamp's gain reads through the pad while the pad is in.
                ValueControl {
                    objectName: "Ext Ip Gain"; label: "Gain"; adjuster: "steps"; step: 256
                    visible: page.backend !== null && page.backend.extIpGainWidgetVisible
                    driver: page.backend !== null ? page.backend.extIpGainDriver : null
                    format: page.backend !== null && page.backend.extIpPadDriver.value ? JVCCFormat.PADDED_GAIN_OFFSET_DB
                                                                                     : JVCCFormat.GAIN_OFFSET_DB
                    decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
                }
                ValueControl {
                    objectName: "Ext Ip Trim"; label: "Trim"; adjuster: "steps"; step: 128
                    visible: page.backend !== null && page.backend.extIpTrimWidgetVisible
                    driver: page.backend !== null ? page.backend.extIpTrimDriver : null
                    format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
                }
                OnOff { name: "Ext Ip to PAFL Pad Button"; label: "Pad"
                        visible: page.backend !== null && page.backend.extIpGainWidgetVisible
                        driver: page.backend !== null ? page.backend.extIpPadDriver : null }
                OnOff { name: "Ext Ip to PAFL Safe Button"; label: "Scene Recall Safe"
                        visible: page.backend !== null && page.backend.extIpSceneSafeSwitchVisible
                        driver: page.backend !== null ? page.backend.extIpSceneSafeDriver : null }
                // The external input's level: a pip meter on each of its two drivers, the right one
                // only for a stereo source, with the scale between them.
                Grid {
                    objectName: "Ext Ip Meter"
                    visible: page.backend !== null && page.backend.extIpMeterVisible
                    readonly property bool stereo: page.backend !== null && page.backend.extIpRightMeterVisible
                    columns: stereo ? 3 : 2
                    columnSpacing: 3; rowSpacing: 2
                    horizontalItemAlignment: Grid.AlignHCenter
                    Label { text: "L"; color: "#c0c8d0"; font.pixelSize: 11 }
                    Item { width: 1; height: 1 }
                    Label { text: "R"; color: "#c0c8d0"; font.pixelSize: 11; visible: parent.stereo }
                    PipMeter {
                        objectName: "Ext Ip Meter Left"
                        // The west panel's PAFL pips.
                        offSource: "qrc:/South/Images/PAFLOffPips.png"; onSource: "qrc:/South/Images/PAFLOnPips.png"
                        step: 10
                        maxHeight: 240
                        meterDriver: page.backend !== null ? page.backend.extIpMeterDriverLeft : null
                    }
                    PipMeterScale { objectName: "Ext Ip Meter Scale"; maxHeight: 240; fontPixelSize: 10; labelPositionAdjust: 4 }
                    PipMeter {
                        objectName: "Ext Ip Meter Right"
                        // The west panel's PAFL pips.
                        offSource: "qrc:/South/Images/PAFLOffPips.png"; onSource: "qrc:/South/Images/PAFLOnPips.png"
                        step: 10
                        visible: parent.stereo
                        maxHeight: 240
                        meterDriver: page.backend !== null ? page.backend.extIpMeterDriverRight : null
                    }
                }
            }
        }
        Panel {
            objectName: "Mix To PAFL Panel"
            title: page.inRange && page.backend !== null ? page.backend.mixToPAFLPanelTitle : ""
            Row {
                visible: page.inRange
                spacing: 8
                Column {
                    spacing: 6
                    Label { text: " "; height: 20 }
                    Label { text: "PAFL L"; height: 30; color: "#d0d8e0" }
                    Label { text: "PAFL R"; height: 30; color: "#d0d8e0" }
                }
                Repeater {
                    model: [
                        { leg: "Left", text: page.backend !== null ? page.backend.mixToPAFLLeftText : "" },
                        { leg: "Right", text: page.backend !== null ? page.backend.mixToPAFLRightText : "" },
                        { leg: "Centre", text: page.backend !== null ? page.backend.mixToPAFLCentreText : "" },
                        { leg: "LFE", text: "LFE" },
                        { leg: "LSurr", text: "L. Surr" },
                        { leg: "RSurr", text: "R. Surr" }
                    ]
                    Column {
                        id: legColumn
                        readonly property var leftDriver: page.backend !== null ? page.backend["main" + modelData.leg + "ToPAFLLeftDriver"] : null
                        readonly property var rightDriver: page.backend !== null ? page.backend["main" + modelData.leg + "ToPAFLRightDriver"] : null
                        readonly property bool leftShown: page.backend !== null && page.backend["main" + modelData.leg + "ToPAFLLeftVisible"]
                        readonly property bool rightShown: page.backend !== null && page.backend["main" + modelData.leg + "ToPAFLRightVisible"]
                        objectName: "Mix To PAFL " + modelData.leg + " Column"
                        visible: leftShown || rightShown
                        spacing: 6
                        Label { objectName: "Mix To PAFL " + modelData.leg + " Label"; text: modelData.text; height: 20; color: "#ffffff" }
                        Label { objectName: "Mix To PAFL " + modelData.leg + " To Left"; visible: legColumn.leftShown
                                text: page.dB(legColumn.leftDriver); height: 30; color: "#d0d8e0" }
                        Label { objectName: "Mix To PAFL " + modelData.leg + " To Right"; visible: legColumn.rightShown
                                text: page.dB(legColumn.rightDriver); height: 30; color: "#d0d8e0" }
                    }
                }
            }
            Row {
                spacing: 8
                visible: page.inRange
                Label { objectName: "Mix To PAFL Error"; visible: page.backend !== null && page.backend.showErrorImage
                        text: "\u2716"; color: "#e02020"; font.pixelSize: 18 }
                Button { objectName: "Mix to PAFL Set Mix Button"; text: "Set Mix"; width: 110
                         onClicked: mixPopup.open() }
            }
        }
    }
    PopupSelMixToPAFL {
        id: mixPopup
        objectName: "paflFormTargetPopup"
        backend: page.backend !== null ? page.backend.selMixToPAFLBackend : null
        anchors.centerIn: parent
    }
}
