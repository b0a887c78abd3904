import QtQuick 2.15
import QtQuick.Controls 2.15
import Forms.Setup.Control 1.0
import UIManager 1.0

// "Rotary Function": the one selection popup of the soft-rotary page, bound to the panel being
// edited. Up to three columns walk the function tree (a list or group opens the next column; the
// FX map opens the list of the effect of the panel's FX unit); a leaf chosen sets the panel's
// function. The behaviour buttons, channel choosers and FX unit follow the root entry. Its column
// choices stay between openings, from one panel to the next.
Popup {
    id: popup
    objectName: "Soft Rotary Selection Popup"
    property var rootFunctions: null
    property var panel: null
    property int rootIndex: 0
    property int secondIndex: 0
    property int thirdIndex: 0
    readonly property var rootEntry: rootFunctions !== null ? rootFunctions.get(rootIndex) : null
    readonly property string rootName: rootEntry !== null ? rootEntry.description : ""
    readonly property bool rootIsFX: rootEntry !== null && rootEntry.getList !== undefined
    readonly property var secondModel: {
        if (rootEntry === null || isLeaf(rootEntry))
            return null
        if (rootIsFX) {
            var list = panel !== null ? rootEntry.getList(panel.fxUnitType) : null
            return list !== null ? list.unwrap : null
        }
        return rootEntry.unwrap
    }
    readonly property var secondEntry: secondModel !== null ? secondModel.get(secondIndex) : null
    readonly property var thirdModel: secondEntry !== null && !isLeaf(secondEntry) ? secondEntry.unwrap : null
    readonly property bool noChannel: rootName === "Unused" || rootName === "Monitor IEM" || rootName === "Monitor Wedge"
    readonly property bool channelChoiceDisabled: rootName === "Filter" || rootName === "Gate" || rootName === "AMM Priority"
        || (rootName === "Preamp" && secondEntry !== null && secondEntry.description === "Stereo Width")
    readonly property int behaviour: panel !== null ? panel.behaviour : SoftRotary.SRBB_NO_BEHAVIOUR
    readonly property bool lockedShown: !rootIsFX && behaviour === SoftRotary.SRBB_LOCKED && !noChannel
    readonly property var channelTypes: [[1, "Input"], [2, "Group"], [3, "St Group"], [4, "Aux"], [5, "St Aux"],
                                         [6, "FX Send"], [7, "St FX Send"], [8, "Main"], [9, "Matrix"],
                                         [10, "St Matrix"]]
    modal: true
    width: 880; height: 520
    closePolicy: Popup.NoAutoClose

    function isLeaf(entry) { return entry !== null && entry.controlType !== undefined }
    function choose(entry) {
        if (panel !== null && isLeaf(entry))
            panel.functionPair = entry
    }
    // The leaf the columns show now: the deepest current entry that is one.
    function chooseCurrent() {
        if (isLeaf(rootEntry)) choose(rootEntry)
        else if (isLeaf(secondEntry)) choose(secondEntry)
        else if (thirdModel !== null) choose(thirdModel.get(thirdIndex))
    }
    function openFor(edited) {
        panel = edited
        chooseCurrent()
        if (panel.behaviour === SoftRotary.SRBB_NO_BEHAVIOUR)
            panel.setBehaviourToDefault()
        open()
    }
    onChannelChoiceDisabledChanged: if (channelChoiceDisabled && panel !== null) panel.resetSourceChannel()

    background: Rectangle { color: "#1c2228"; border.color: "#5a6470" }

    Column {
        spacing: 10
        Label { text: "Rotary Function"; color: "white"; font.pixelSize: 20 }
        Row {
            spacing: 10
            SoftRotaryFunctionColumn {
                objectName: "Soft Rotary Top Level Functions ListBox"
                model: popup.rootFunctions
                current: popup.rootIndex
                onPicked: { popup.rootIndex = row; popup.secondIndex = 0; popup.thirdIndex = 0; popup.chooseCurrent() }
            }
            SoftRotaryFunctionColumn {
                objectName: "Soft Rotary Second Level Functions ListBox"
                visible: popup.secondModel !== null
                model: popup.secondModel
                current: popup.secondIndex
                onPicked: { popup.secondIndex = row; popup.thirdIndex = 0; popup.chooseCurrent() }
            }
            SoftRotaryFunctionColumn {
                objectName: "Soft Rotary Third Level Functions ListBox"
                visible: popup.thirdModel !== null
                model: popup.thirdModel
                current: popup.thirdIndex
                onPicked: { popup.thirdIndex = row; popup.chooseCurrent() }
            }
            Column {
                spacing: 8
                Column {
                    visible: !popup.rootIsFX
                    spacing: 4
                    Repeater {
                        model: [[SoftRotary.SRBB_FOLLOW_SEL, "Follow Sel", "Soft Rotary Selection Follow Sel Button"],
                                [SoftRotary.SRBB_FOLLOW_MIX, "Follow Mix", "Soft Rotary Selection Follow Mix Button"],
                                [SoftRotary.SRBB_LOCKED, "Channel Locked", "Soft Rotary Selection Follow Channel Button"]]
                        Button {
                            objectName: modelData[2]
                            width: 180; height: 40
                            text: modelData[1]
                            checked: popup.behaviour === modelData[0]
                            enabled: modelData[0] === SoftRotary.SRBB_FOLLOW_MIX ? popup.rootName === "Send Level"
                                                                                 : !popup.noChannel
                            onClicked: popup.panel.behaviour = modelData[0]
                            palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"
                            palette.buttonText: "white"
                        }
                    }
                }
                SoftRotaryChannelChooser {
                    popup: popup
                    visible: popup.opened && popup.rootName === "Send Level"
                    label: "Send Channel"
                    destination: true
                }
                SoftRotaryChannelChooser {
                    popup: popup
                    visible: popup.opened && popup.lockedShown
                    enabled: !popup.channelChoiceDisabled
                    label: popup.rootName === "Send Level" ? "Receive Channel" : "Locked Channel"
                }
                Column {
                    visible: popup.rootIsFX
                    spacing: 4
                    Label { text: "FX Unit"; color: "#d0d8e0"; font.pixelSize: 14 }
                    Row {
                        spacing: 4
                        readonly property int units: UI.fxRack !== null ? UI.fxRack.fxUnits.count : 0
                        Button {
                            objectName: "FX Unit Down"; width: 40; height: 36; text: "-"
                            enabled: popup.panel !== null && popup.panel.fxUnitNumber > 0
                            onClicked: { popup.panel.fxUnitNumber = popup.panel.fxUnitNumber - 1; popup.secondIndex = 0; popup.chooseCurrent() }
                        }
                        Label {
                            objectName: "FX Unit Value"; width: 50; height: 36
                            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                            color: "white"; font.pixelSize: 16
                            text: popup.panel !== null ? popup.panel.fxUnitNumber + 1 : ""
                        }
                        Button {
                            objectName: "FX Unit Up"; width: 40; height: 36; text: "+"
                            enabled: popup.panel !== null && popup.panel.fxUnitNumber < parent.units - 1
                            onClicked: { popup.panel.fxUnitNumber = popup.panel.fxUnitNumber + 1; popup.secondIndex = 0; popup.chooseCurrent() }
                        }
                    }
                    Label { objectName: "FX Send Point"; text: popup.panel !== null ? popup.panel.sendPoint : ""; color: "#d0d8e0" }
                    Label { objectName: "FX Receive Point"; text: popup.panel !== null ? popup.panel.recievePoint : ""; color: "#d0d8e0" }
                }
            }
        }
        Row {
            spacing: 10
            Button {
                objectName: "Soft Rotary Selection Apply Button"
                width: 140; height: 48; text: "Apply"
                onClicked: { popup.panel.applyButtonPressed(); popup.close() }
            }
            Button {
                objectName: "Soft Rotary Selection Cancel Button"
                width: 140; height: 48; text: "Cancel"
                onClicked: { popup.rootIndex = 0; popup.panel.cancelButtonPressed(); popup.close() }
            }
        }
    }
}
