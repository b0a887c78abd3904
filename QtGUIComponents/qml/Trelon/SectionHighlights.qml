import QtQuick 2.12
import Trelon 1.0

// The copy/paste/reset target, listen and scene-safe overlays of one section of a channel's
// processing (an overview strip's section, or a processing page), chosen by the section (the
// overview's section geometry) and the channel: what a copy, paste or reset acts on there, where
// listening taps the channel, and the safes the section stands for. It covers its parent. A
// section that stands for several targets (the gate and its side chain, the PEQ and each band's
// gain) offers them in a sub-target list, unfolded over `listHost` by its "More" button while a
// task is pending; a touch in the list acts on that target and folds it.
StripSectionBase {
    id: highlights
    // The section's place in the widget's section geometry (MultiChannelWidgetParent.eSection).
    property int sectionNumber: -1
    property real drawScale: 1.0
    // A target of its own instead of the section's (0 keeps the section's).
    property int targetOverride: 0
    // Where the sub-target list lies, above the neighbouring sections: the strip, or the page.
    property Item listHost: highlights
    // The press feedback, told of the section's presses by the page.
    property alias selectHighlight: selectHighlight

    readonly property int stripType: channel !== null ? channel.channelType : 0
    readonly property bool isInput: stripType === 1
    readonly property bool isMix: stripType >= 2 && stripType <= 10
    readonly property bool isFXReturn: stripType === 11

    // By section: [target, listen point, input safe columns, mix safe columns]; the routing and
    // output sections' targets follow the strip's type.
    readonly property var sections: [
        [CopyPasteReset.PREAMP_TARGET, Monitor.SOURCE_POINT_PREAMP, [Safes.INPUT_PREAMP_LEFT, Safes.INPUT_PREAMP_RIGHT],
         [Safes.MIX_EXTERNAL_INPUT_PREAMP_LEFT, Safes.MIX_EXTERNAL_INPUT_PREAMP_RIGHT]],
        [CopyPasteReset.DIGITAL_ATTENUATOR_TARGET, Monitor.SOURCE_POINT_TRIM, [Safes.INPUT_TRIM],
         [Safes.MIX_EXTERNAL_INPUT_TRIM]],
        [CopyPasteReset.GATE_TARGET, Monitor.SOURCE_POINT_GATE, [Safes.INPUT_GATE], []],
        [CopyPasteReset.DYNAMICS_INSERT_A_TARGET, Monitor.SOURCE_POINT_NONE, [Safes.INPUT_INSERT], [Safes.MIX_INSERT]],
        [CopyPasteReset.HPF_LPF_TARGET, Monitor.SOURCE_POINT_HPF, [Safes.INPUT_HPF], []],
        [CopyPasteReset.CHANNEL_PEQ_TARGET, Monitor.SOURCE_POINT_PEQ, [Safes.INPUT_PEQ], [Safes.MIX_PEQ]],
        [CopyPasteReset.GEQ_TARGET, Monitor.SOURCE_POINT_NEQ, [], [Safes.MIX_GEQ]],
        [CopyPasteReset.COMPRESSOR_TARGET, Monitor.SOURCE_POINT_COMP, [Safes.INPUT_COMP], [Safes.MIX_COMP]],
        [CopyPasteReset.COMPRESSOR_TARGET, Monitor.SOURCE_POINT_COMP, [Safes.INPUT_COMP], [Safes.MIX_COMP]],
        [CopyPasteReset.DYNAMICS_INSERT_B_TARGET, Monitor.SOURCE_POINT_NONE, [Safes.INPUT_INSERT], [Safes.MIX_INSERT]],
        [-1, Monitor.SOURCE_POINT_NONE, [], []],
        [-2, Monitor.SOURCE_POINT_NONE, [Safes.INPUT_GAIN, Safes.INPUT_MUTE], [Safes.MIX_GAIN, Safes.MIX_MUTE]],
        [CopyPasteReset.FX_UNIT_PEQ_TARGET, Monitor.SOURCE_POINT_NONE, [], []]
    ]
    readonly property var entry: sectionNumber >= 0 && sectionNumber < sections.length ? sections[sectionNumber]
                                                                             : [0, Monitor.SOURCE_POINT_NONE, [], []]
    // Mix levels by the strip's type (0 to 12), and its whole processing.
    readonly property var mixLevelTargets: [
        0, CopyPasteReset.INPUT_FX_RETURN_MIX_ASSIGNMENTS_TARGET,
        CopyPasteReset.GROUP_MIX_ASSIGNMENTS_TARGET, CopyPasteReset.GROUP_MIX_ASSIGNMENTS_TARGET,
        CopyPasteReset.AUX_MIX_ASSIGNMENTS_TARGET, CopyPasteReset.AUX_MIX_ASSIGNMENTS_TARGET,
        CopyPasteReset.FX_SEND_MIX_ASSIGNMENTS_TARGET, CopyPasteReset.FX_SEND_MIX_ASSIGNMENTS_TARGET,
        CopyPasteReset.MAIN_MIX_ASSIGNMENTS_TARGET,
        CopyPasteReset.MATRIX_MIX_ASSIGNMENTS_TARGET, CopyPasteReset.MATRIX_MIX_ASSIGNMENTS_TARGET,
        CopyPasteReset.INPUT_FX_RETURN_MIX_ASSIGNMENTS_TARGET, CopyPasteReset.DCA_MIX_ASSIGNMENTS_TARGET
    ]
    function processingTarget() {
        if (isInput) return CopyPasteReset.INPUT_CHANNEL_PROCESSING_TARGET
        if (isMix) return CopyPasteReset.MIX_CHANNEL_PROCESSING_TARGET
        if (isFXReturn) return CopyPasteReset.FX_RETURN_CHANNEL_PROCESSING_TARGET
        return CopyPasteReset.NO_TARGET
    }
    readonly property int target: {
        if (targetOverride !== 0) return targetOverride
        if (entry[0] === -1) return stripType < mixLevelTargets.length ? mixLevelTargets[stripType] : 0
        if (entry[0] === -2) return processingTarget()
        // An FX return's EQ is its FX unit's.
        if (entry[0] === CopyPasteReset.CHANNEL_PEQ_TARGET && isFXReturn) return CopyPasteReset.FX_UNIT_PEQ_TARGET
        return entry[0]
    }
    // A mix's row in the mixes' grid, by its strip type.
    readonly property var mixRows: [0, 0, Safes.MIX_GROUP_CHANNEL, Safes.MIX_STEREO_GROUP_CHANNEL, Safes.MIX_AUX_CHANNEL,
                                    Safes.MIX_STEREO_AUX_CHANNEL, 0, 0, Safes.MIX_MAIN_CHANNEL, Safes.MIX_MATRIX_CHANNEL,
                                    Safes.MIX_STEREO_MATRIX_CHANNEL]
    readonly property int mixRow: isMix ? mixRows[stripType] : 0

    // The targets a section stands for, its own first: by section number, an FX return's EQ its unit's.
    readonly property var subTargets: {
        if (targetOverride !== 0) return []
        if (sectionNumber === 2) return [CopyPasteReset.GATE_TARGET, CopyPasteReset.GATE_SC_TARGET]
        if (sectionNumber !== 5) return []
        if (isFXReturn)
            return [CopyPasteReset.FX_UNIT_PEQ_TARGET, CopyPasteReset.FX_UNIT_PEQ_LF_GAIN_TARGET,
                    CopyPasteReset.FX_UNIT_PEQ_LM_GAIN_TARGET, CopyPasteReset.FX_UNIT_PEQ_HM_GAIN_TARGET,
                    CopyPasteReset.FX_UNIT_PEQ_HF_GAIN_TARGET]
        return [CopyPasteReset.CHANNEL_PEQ_TARGET, CopyPasteReset.CHANNEL_PEQ_LF_GAIN_TARGET,
                CopyPasteReset.CHANNEL_PEQ_LM_GAIN_TARGET, CopyPasteReset.CHANNEL_PEQ_HM_GAIN_TARGET,
                CopyPasteReset.CHANNEL_PEQ_HF_GAIN_TARGET]
    }
    readonly property bool taskPending: sectionTarget.backEnd.pendingTask !== CopyPasteReset.NO_TASK
    // The section's other targets that the pending task can act on.
    property int otherTargetsShown: 0

    anchors.fill: parent
    z: 100
    blockingParent: subTargetList
    onTaskPendingChanged: if (!taskPending) showSubTargets = false

    // While no overlay is active: a pressed section lights. Its visibility is the base's own.
    SelectHighlightBase {
        id: selectHighlight
        objectName: "selectHighlight"
        anchors.fill: parent
        stripSection: highlights
        z: 99
        Rectangle {
            objectName: "selectHighlightFill"
            anchors.fill: parent
            visible: selectHighlight.selected
            radius: 3 * highlights.drawScale
            color: Qt.rgba(1, 1, 1, 0.22)
            border.width: 2 * highlights.drawScale
            border.color: "white"
        }
    }
    TargetHighlight {
        id: sectionTarget
        channel: highlights.channel
        target: highlights.target
        drawScale: highlights.drawScale
        additionalOverrides: highlights.showSubTargets
    }
    Rectangle {
        objectName: "subTargetsButton"
        visible: highlights.taskPending && !highlights.showSubTargets && highlights.otherTargetsShown > 0
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 2
        width: Math.min(parent.width - 4, 44 * highlights.drawScale)
        height: Math.min(parent.height - 4, 18 * highlights.drawScale)
        z: 102
        radius: 3
        color: "#202020"
        border.color: "white"
        border.width: 1
        Text {
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.Fit
            minimumPixelSize: 7
            font.pixelSize: 12 * highlights.drawScale
            font.bold: true
            color: "white"
            text: "More"
        }
        MouseArea {
            anchors.fill: parent
            onPressed: highlights.openSubTargets()
        }
    }
    function openSubTargets() {
        var rows = highlights.otherTargetsShown + (sectionTarget.backEnd.visible ? 1 : 0)
        var rowHeight = Math.min(40 * drawScale, listHost.height / Math.max(1, rows))
        var place = highlights.mapToItem(listHost, 0, 0)
        subTargetList.width = highlights.width
        subTargetList.height = rows * rowHeight
        subTargetList.x = place.x
        subTargetList.y = Math.max(0, Math.min(place.y, listHost.height - subTargetList.height))
        showSubTargets = true
    }
    // Made only while a task is pending: a page lays many sections. Shown by the section's
    // showSubTargets; hidden (with its page) it folds.
    Loader {
        active: highlights.subTargets.length > 1 && highlights.taskPending
        sourceComponent: Repeater {
            model: highlights.subTargets.length - 1
            delegate: Item {
                TargetHighlightBackEnd {
                    id: probe
                    channel: highlights.channel
                    target: highlights.subTargets[index + 1]
                    onVisibleChanged: highlights.otherTargetsShown += probe.visible ? 1 : -1
                    // Connecting tells the first visibility as a change.
                    Component.onCompleted: connectToUICopyPasteResetManager()
                    Component.onDestruction: if (probe.visible) highlights.otherTargetsShown -= 1
                }
            }
        }
    }
    Rectangle {
        id: subTargetList
        objectName: "subTargetList"
        parent: highlights.listHost
        visible: false
        z: 200
        color: "black"
        border.color: "white"
        border.width: 1
        Column {
            anchors.fill: parent
            Repeater {
                model: subTargetList.visible ? highlights.subTargets : []
                delegate: Item {
                    width: subTargetList.width
                    height: entry.backEnd.visible ? subTargetList.height / Math.max(1, highlights.otherTargetsShown
                                                                                    + (sectionTarget.backEnd.visible ? 1 : 0)) : 0
                    visible: entry.backEnd.visible
                    TargetHighlight {
                        id: entry
                        objectName: "subTargetHighlight"
                        channel: highlights.channel
                        target: modelData
                        drawScale: highlights.drawScale
                        onTouched: highlights.showSubTargets = false
                    }
                }
            }
        }
    }
    ListenHighlight {
        channel: highlights.entry[1] !== Monitor.SOURCE_POINT_NONE ? highlights.channel : null
        sourcePoint: highlights.entry[1]
        drawScale: highlights.drawScale
    }
    // The safes of an input or of a mix in the mixes' grid; nothing for a strip without a channel.
    SafeHighlight {
        readonly property bool hasCells: highlights.isInput || highlights.mixRow !== 0
        channel: highlights.channel
        sceneSafeTab: highlights.isInput ? Safes.Inputs : Safes.Mix
        sceneSafeColumns: hasCells ? highlights.entry[highlights.isInput ? 2 : 3] : []
        sceneSafeRows: hasCells ? [highlights.isInput ? Safes.INPUT_CHANNEL_ROW : highlights.mixRow] : []
        drawScale: highlights.drawScale
    }
}
