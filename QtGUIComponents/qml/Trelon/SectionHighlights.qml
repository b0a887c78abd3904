import QtQuick 2.12
import Trelon 1.0

// The copy/paste/reset target, listen and scene-safe overlays of one section of a channel's
// processing (an overview strip's section, or a processing page), chosen by the section (the
// overview's section geometry) and the channel: what a copy, paste or reset acts on there, where
// listening taps the channel, and the safes the section stands for. It covers its parent.
Item {
    id: highlights
    // The section's place in the widget's section geometry (MultiChannelWidgetParent.eSection).
    property int sectionNumber: -1
    property var channel: null
    property real drawScale: 1.0
    // A target of its own instead of the section's (0 keeps the section's).
    property int targetOverride: 0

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

    anchors.fill: parent
    z: 100

    TargetHighlight {
        channel: highlights.channel
        target: highlights.target
        drawScale: highlights.drawScale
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
